// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Lays out one document on a printer in centimetres from the top-left corner of
// an A4 portrait page: texts at positions, lines, and paragraphs that wrap at
// the margins (justified when asked). Every text is set in one fixed-pitch
// font whose size and weight can change between texts. A paragraph whose first
// strong letter is right-to-left (Arabic, Hebrew) is set right-to-left.
//
// The same layout can run without drawing, measured as on a device, to learn
// where the texts would go and how many pages they would take.


#include <QFont>
#include <QPainter>
#include <QString>

#include "report/printedpage.h"

class QPaintDevice;
class QPrinter;

namespace kovra {

class PageLayout final {
public:
    enum class TextAlign { Left, Justify };

    static constexpr qreal kLeftMargin = PrintedPage::kLeftMargin;
    static constexpr qreal kRightMargin = PrintedPage::kRightMargin;
    static constexpr qreal kTopMargin = PrintedPage::kTopMargin;
    static constexpr qreal kBottomMargin = PrintedPage::kBottomMargin;

    PageLayout();
    ~PageLayout();
    PageLayout(const PageLayout &) = delete;
    PageLayout &operator=(const PageLayout &) = delete;

    // Forgets the last document; line spacing back to none.
    void clear();

    // Starts the document on printer (A4 portrait, whole page addressable).
    // False when the printer could not be started; nothing is drawn then.
    bool startDoc(QPrinter &printer);
    // Starts laying out without drawing, measured as on device (a PDF writer,
    // say); positions and page count follow as if the document were printed.
    void startMeasure(QPaintDevice &device);
    // Ends the page and hands the document over; false if it could not be finished.
    bool endDoc();
    bool active() const { return m_painter.isActive() || m_measuring; }

    void setTextAlign(TextAlign align) { m_align = align; }
    void setFontSize(qreal points);
    void setFontBold(bool bold);
    const QFont &font() const { return m_font; }

    void setCurrentX(qreal cm) { m_x = cm; }
    void setCurrentY(qreal cm) { m_y = cm; }
    qreal currentX() const { return m_x; }
    qreal currentY() const { return m_y; }

    // Extra space between lines in thirds of the text height.
    void setLineSpace(int thirds) { m_lineSpace = thirds; }

    // Draws text with its top-left corner at the current position; a text too
    // long for the line goes on at the left margin. Leaves the position at the
    // left margin below it.
    void text(const QString &text);
    // Starts at the current height and the left margin; lines split at line
    // ends and wrapped at the right margin, a new page where the page is full.
    // An empty text moves one line down.
    void paragraph(const QString &text);
    void drawLine(qreal x1, qreal y1, qreal x2, qreal y2);

    // Height of one line of text and the distance from one line to the next, in cm.
    qreal textHeight() const;
    qreal linePitch() const;
    qreal pageWidth() const;
    qreal pageHeight() const;
    int pageCount() const { return m_pages; }

private:
    qreal toPixels(qreal cm) const { return cm * m_pixelsPerCm; }
    const QFont &layoutFont() const { return m_measuring ? m_font : m_painter.font(); }
    qreal measure(const QString &text) const;
    void applyFont();
    void drawTextLine(const QString &line, qreal xCm, qreal yCm, bool justify, bool rightToLeft, bool paragraph);
    void drawRightToLeft(const QString &line, qreal leftCm, qreal rightCm, qreal baseline, bool justify);
    void wrappedText(const QString &text, qreal firstX, bool breakPages);

    QPainter m_painter;
    QPrinter *m_printer = nullptr;
    QPaintDevice *m_device = nullptr;   // what texts are measured on
    bool m_measuring = false;
    QFont m_font;
    qreal m_pixelsPerCm = 1.0;
    qreal m_x = 0;
    qreal m_y = 0;
    int m_lineSpace = 0;
    int m_pages = 0;
    TextAlign m_align = TextAlign::Left;
};

} // namespace kovra
