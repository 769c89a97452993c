// SPDX-License-Identifier: GPL-3.0-or-later
#include "pagelayout.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPen>
#include <QPrinter>
#include <QStringList>

#include "report/textwrap.h"

namespace kovra {

namespace {

// Converts resolution to pixels per centimetre: a 600 dpi printer gives 600 / 2.54 ≈ 236.2 pixels
// per cm.
constexpr qreal kCmPerInch = 2.54;
// Turns a point size into device pixels: 10 pt at 600 dpi is 10 × 600 / 72 ≈ 83.3 pixels.
constexpr qreal kPointsPerInch = 72.0;

// The families are tried in the order PrintedPage lists them; the typewriter hint and fixed pitch
// steer Qt's fallback toward a monospaced face, and kerning is off so every letter keeps one
// advance.
QFont pageFont()
{
    QStringList families;
    for (const std::string &family : PrintedPage::fontFamilies())
        families.append(QString::fromStdString(family));
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(PrintedPage::kPoints);
    font.setKerning(false);
    return font;
}

} // namespace

PageLayout::PageLayout() : m_font(pageFont()) {}

PageLayout::~PageLayout()
{
    if (m_painter.isActive())
        m_painter.end();
}

// Also restores the page font, so a size or weight set for the last document does not carry into
// the next.
void PageLayout::clear()
{
    if (m_painter.isActive())
        m_painter.end();
    m_printer = nullptr;
    m_device = nullptr;
    m_measuring = false;
    m_font = pageFont();
    m_x = m_y = 0;
    m_lineSpace = 0;
    m_pages = 0;
    m_align = TextAlign::Left;
}

bool PageLayout::startDoc(QPrinter &printer)
{
    // A painter can be active on only one device at a time, so any earlier run is ended first.
    if (m_painter.isActive())
        m_painter.end();
    m_measuring = false;
    m_device = nullptr;
    // The margins are this layout's own; the printer is addressed from the paper's
    // corner (a real printer may refuse margins below its own, so none are set).
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setFullPage(true);
    m_printer = &printer;
    if (!m_painter.begin(&printer)) {
        // With no printer and an inactive painter, active() is false and every drawing call
        // returns at once.
        m_printer = nullptr;
        return false;
    }
    m_device = &printer;
    // With the full page addressable, painter coordinates start at the paper's corner.
    m_pixelsPerCm = printer.resolution() / kCmPerInch;
    m_x = m_y = 0;
    // Pages count from one; wrappedText adds one at each page break.
    m_pages = 1;
    applyFont();
    return true;
}

void PageLayout::startMeasure(QPaintDevice &device)
{
    if (m_painter.isActive())
        m_painter.end();
    // No printer means no new pages are requested, and m_measuring makes drawTextLine return
    // before painting.
    m_printer = nullptr;
    m_device = &device;
    m_measuring = true;
    m_pixelsPerCm = device.logicalDpiX() / kCmPerInch;
    m_x = m_y = 0;
    m_pages = 1;
    applyFont();
}

bool PageLayout::endDoc()
{
    // A measuring run has nothing to hand over, so it always ends successfully.
    if (m_measuring) {
        m_measuring = false;
        return true;
    }
    if (!m_painter.isActive())
        return false;
    return m_painter.end();
}

void PageLayout::setFontSize(qreal points)
{
    m_font.setPointSizeF(points);
    applyFont();
}

void PageLayout::setFontBold(bool bold)
{
    m_font.setBold(bold);
    applyFont();
}

void PageLayout::applyFont()
{
    if (!active())
        return;
    // The stretch is reset first, so the scale is worked out from the font's natural width of '0'.
    // If letterScale gives 0.9, the stretch becomes 90. A scale of 1 or more leaves the font
    // unstretched, so letters are only ever narrowed.
    m_font.setStretch(QFont::Unstretched);
    const QFontMetricsF metrics(m_font, m_device);
    // Same resolution source that m_pixelsPerCm was taken from in startDoc or startMeasure.
    const qreal dpi = m_printer ? m_printer->resolution() : m_device->logicalDpiX();
    const qreal em = m_font.pointSizeF() * dpi / kPointsPerInch;
    const qreal scale = PrintedPage::letterScale(metrics.horizontalAdvance(QLatin1Char('0')), em);
    if (scale < 1.0)
        m_font.setStretch(qRound(100.0 * scale));
    if (!m_measuring)
        m_painter.setFont(m_font);
}

qreal PageLayout::textHeight() const
{
    // One em: the height the page font gives a line.
    return PrintedPage::textHeight(m_font.pointSizeF());
}

qreal PageLayout::linePitch() const { return PrintedPage::linePitch(m_lineSpace, m_font.pointSizeF()); }

// A4 is 210 × 297 mm, so the page is 21.0 cm wide and 29.7 cm high.
qreal PageLayout::pageWidth() const { return QPageSize(QPageSize::A4).size(QPageSize::Millimeter).width() / 10; }

qreal PageLayout::pageHeight() const { return QPageSize(QPageSize::A4).size(QPageSize::Millimeter).height() / 10; }

qreal PageLayout::measure(const QString &text) const
{
    // Pixels are divided back into centimetres. While measuring, the painter holds no font, so
    // m_font is measured instead.
    return QFontMetricsF(layoutFont(), m_device).horizontalAdvance(text) / m_pixelsPerCm;
}

void PageLayout::drawTextLine(const QString &line, qreal xCm, qreal yCm, bool justify, bool rightToLeft,
                              bool paragraph)
{
    if (m_measuring)
        return;
    const QFontMetricsF metrics(m_painter.font(), m_printer);
    // yCm is the top of the line; the baseline lies the ascent's share of the text height below
    // it, for example 0.8 when the ascent is 8 and the descent 2.
    const qreal ascentShare = metrics.ascent() / (metrics.ascent() + metrics.descent());
    const qreal baseline = toPixels(yCm + textHeight() * ascentShare);
    const qreal room = pageWidth() - kRightMargin - xCm;
    qsizetype indent = 0;
    while (indent < line.size() && line.at(indent) == QLatin1Char(' '))
        ++indent;
    const qsizetype gaps = line.mid(indent).count(QLatin1Char(' '));
    // Lines with no gaps between words, and lines ending in a full stop, are set as they are.
    const bool stretch = justify && gaps > 0 && !line.endsWith(QLatin1Char('.'));
    // A right-to-left line is set as a whole, so that its words keep their order;
    // in a paragraph it starts at the right margin.
    if (rightToLeft && (stretch || paragraph)) {
        drawRightToLeft(line, xCm, pageWidth() - kRightMargin, baseline, stretch);
        return;
    }
    if (!stretch) {
        m_painter.drawText(QPointF(toPixels(xCm), baseline), line);
        return;
    }
    // Widen the spaces between words (not the indent) until the line fills the width.
    const qreal extra = (room - measure(line)) / static_cast<qreal>(gaps);
    qreal x = xCm + measure(line.left(indent));
    qsizetype i = indent;
    while (i < line.size()) {
        qsizetype end = line.indexOf(QLatin1Char(' '), i);
        if (end < 0)
            end = line.size();
        const QString word = line.mid(i, end - i);
        m_painter.drawText(QPointF(toPixels(x), baseline), word);
        x += measure(word);
        // Each space in a run of spaces gets the extra width.
        while (end < line.size() && line.at(end) == QLatin1Char(' ')) {
            x += measure(QStringLiteral(" ")) + (extra > 0 ? extra : 0);
            ++end;
        }
        i = end;
    }
}

void PageLayout::drawRightToLeft(const QString &line, qreal leftCm, qreal rightCm, qreal baseline, bool justify)
{
    // The leading spaces stay as they are, at the right; the spaces between the
    // words widen through the font's word spacing, so that the text engine still
    // orders the words (and any left-to-right run among them) itself.
    qsizetype indent = 0;
    while (indent < line.size() && line.at(indent) == QLatin1Char(' '))
        ++indent;
    const QString body = line.mid(indent);
    // The indent is kept at the right, so the body ends its width short of the right margin.
    const qreal right = rightCm - measure(line.left(indent));
    QFont font = m_painter.font();
    if (justify) {
        // justify is true only when the body has at least one space, so the division has a nonzero
        // divisor.
        const qreal extra = (right - leftCm - measure(body)) / static_cast<qreal>(body.count(QLatin1Char(' ')));
        if (extra > 0)
            font.setWordSpacing(toPixels(extra));
    }
    const qreal width = QFontMetricsF(font, m_printer).horizontalAdvance(body);
    const Qt::LayoutDirection direction = m_painter.layoutDirection();
    const QFont pageFont = m_painter.font();
    m_painter.setFont(font);
    m_painter.setLayoutDirection(Qt::RightToLeft);
    // The body is placed so that it ends exactly at right.
    m_painter.drawText(QPointF(toPixels(right) - width, baseline), body);
    // The direction and font are restored, so later lines are drawn in the painter's usual state.
    m_painter.setLayoutDirection(direction);
    m_painter.setFont(pageFont);
}

void PageLayout::wrappedText(const QString &text, qreal firstX, bool breakPages)
{
    qreal x = firstX;
    const auto measureFn = [this](const QString &piece) { return measure(piece); };
    for (const QString &line : splitLineEnds(text)) {
        const bool rightToLeft = line.isRightToLeft();
        // Each source line is wrapped to the room that is left from x; after the first line, x is
        // the left margin.
        const QList<WrappedLine> pieces = wrapLine(line, pageWidth() - kRightMargin - x, measureFn);
        for (const WrappedLine &piece : pieces) {
            // A page breaks before any line whose bottom would pass the bottom margin. The page
            // count also rises while measuring, so measured counts match printed ones.
            if (breakPages && m_y + textHeight() > pageHeight() - kBottomMargin) {
                if (m_printer)
                    m_printer->newPage();
                ++m_pages;
                m_y = kTopMargin;
            }
            drawTextLine(piece.text, x, m_y, m_align == TextAlign::Justify && piece.wrapped, rightToLeft,
                         breakPages);
            m_y += linePitch();
            x = kLeftMargin;
        }
    }
    // m_y already lies below the last line, so the position ends at the left margin of the next
    // line.
    m_x = kLeftMargin;
}

void PageLayout::text(const QString &text)
{
    if (!active())
        return;
    // Texts never break pages, so a long one can run past the bottom margin.
    wrappedText(text, m_x, false);
}

void PageLayout::paragraph(const QString &text)
{
    if (!active())
        return;
    wrappedText(text, kLeftMargin, true);
}

void PageLayout::drawLine(qreal x1, qreal y1, qreal x2, qreal y2)
{
    // Checks only the painter, so a measuring run draws no rules. The pen width is converted from
    // centimetres to pixels.
    if (!m_painter.isActive())
        return;
    QPen pen(Qt::black);
    pen.setWidthF(toPixels(PrintedPage::kRuleWidth));
    m_painter.setPen(pen);
    m_painter.drawLine(QPointF(toPixels(x1), toPixels(y1)), QPointF(toPixels(x2), toPixels(y2)));
}

} // namespace kovra
