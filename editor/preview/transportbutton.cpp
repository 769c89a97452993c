// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/preview/transportbutton.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyle>

namespace kovra {

namespace {

constexpr int kGap = 7;          // between the symbol and the caption
constexpr int kPadding = 14;     // at either end
constexpr qreal kShadow = 3.0;   // the darker rim below the face

} // namespace

// WA_Hover repaints on hover, which paintFace needs for its lighter top under the mouse. The bold
// font is also what sizeHint and paintEvent measure with.
TransportButton::TransportButton(Symbol symbol, const QColor &face, QWidget *parent)
    : QPushButton(parent)
    , m_symbol(symbol)
    , m_face(face)
{
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
}

void TransportButton::setSymbol(Symbol symbol, const QColor &face)
{
    if (symbol == m_symbol && face == m_face)
        return;
    m_symbol = symbol;
    m_face = face;
    update();
}

QSize TransportButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    // Mnemonic ampersands are not drawn, so they are left out of the width; the rest is 14 +
    // symbol + 7 + caption + 14, at least 96 px wide.
    const QString plain = QString(text()).remove(QLatin1Char('&'));
    const int width = kPadding + kSymbolSize + kGap + metrics.horizontalAdvance(plain) + kPadding;
    return {std::max(width, 96), std::max(metrics.height(), kSymbolSize) + 18};
}

void TransportButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Leaves 1 px all round and kShadow at the bottom for the rim that paintFace draws below the
    // face.
    QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1 - kShadow);
    // When pressed, the face drops 1.5 px and paintFace draws the rim only 1.5 px below it, so the
    // rim looks half hidden.
    if (isDown())
        box.translate(0, kShadow / 2);
    paintFace(painter, box);

    const QFontMetrics metrics(font());
    const QString plain = QString(text()).remove(QLatin1Char('&'));
    // Symbol, gap and caption are measured together, so they can be centred as one group.
    const int content = kSymbolSize + kGap + metrics.horizontalAdvance(plain);
    const qreal left = box.center().x() - content / 2.0;
    paintSymbol(painter, QRectF(left, box.center().y() - kSymbolSize / 2.0, kSymbolSize, kSymbolSize));

    const QRectF textBox(left + kSymbolSize + kGap, box.top(), box.right() - left, box.height());
    // A faint dark copy of the caption 1 px lower is drawn first, as a shadow under the white one.
    painter.setPen(QColor(0, 0, 0, 90));
    style()->drawItemText(&painter, textBox.translated(0, 1).toRect(), Qt::AlignLeft | Qt::AlignVCenter
                          | Qt::TextShowMnemonic, palette(), true, text());
    painter.setPen(isEnabled() ? Qt::white : QColor(255, 255, 255, 140));
    style()->drawItemText(&painter, textBox.toRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                          palette(), true, text());
}

void TransportButton::paintFace(QPainter &painter, const QRectF &box) const
{
    // A disabled button uses a fixed grey face instead of its own colour.
    const QColor face = isEnabled() ? m_face : QColor(0x8a, 0x93, 0xa6);
    const QColor rim = face.darker(190);
    // A radius of half the height makes the ends fully round.
    const qreal radius = box.height() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(rim);
    painter.drawRoundedRect(box.translated(0, isDown() ? kShadow / 2 : kShadow), radius, radius);

    QLinearGradient gradient(box.topLeft(), box.bottomLeft());
    gradient.setColorAt(0.0, face.lighter(underMouse() && isEnabled() ? 160 : 145));
    gradient.setColorAt(0.5, face);
    gradient.setColorAt(1.0, face.darker(125));
    // Keyboard focus shows as a thicker white outline in place of the darker rim.
    painter.setPen(QPen(hasFocus() ? QColor(Qt::white) : rim, hasFocus() ? 2.0 : 1.5));
    painter.setBrush(gradient);
    painter.drawRoundedRect(box, radius, radius);

    // The gloss across the upper half.
    QLinearGradient gloss(box.topLeft(), QPointF(box.left(), box.center().y()));
    gloss.setColorAt(0.0, QColor(255, 255, 255, 150));
    gloss.setColorAt(1.0, QColor(255, 255, 255, 10));
    painter.setPen(Qt::NoPen);
    painter.setBrush(gloss);
    // The shine is inset by half the radius at the sides and 2 px at the top, and keeps only the
    // upper half.
    const QRectF shine = box.adjusted(radius / 2, 2, -radius / 2, -box.height() / 2);
    painter.drawRoundedRect(shine, shine.height() / 2, shine.height() / 2);
}

void TransportButton::paintSymbol(QPainter &painter, const QRectF &box) const
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(isEnabled() ? QColor(Qt::white) : QColor(255, 255, 255, 140));
    const qreal w = box.width();
    switch (m_symbol) {
    case Symbol::Play: {
        QPainterPath triangle;
        triangle.moveTo(box.left() + w * 0.12, box.top());
        triangle.lineTo(box.right(), box.center().y());
        triangle.lineTo(box.left() + w * 0.12, box.bottom());
        triangle.closeSubpath();
        painter.drawPath(triangle);
        break;
    }
    case Symbol::Pause:
        // Two bars, each 30% of the width, at 10% and 60%, with a 20% gap between them.
        painter.drawRoundedRect(QRectF(box.left() + w * 0.1, box.top(), w * 0.3, w), 1.5, 1.5);
        painter.drawRoundedRect(QRectF(box.left() + w * 0.6, box.top(), w * 0.3, w), 1.5, 1.5);
        break;
    case Symbol::Stop:
        painter.drawRoundedRect(box.adjusted(w * 0.06, w * 0.06, -w * 0.06, -w * 0.06), 2, 2);
        break;
    case Symbol::Restart: {
        // Most of a circle, with an arrowhead at its open end.
        const QRectF ring = box.adjusted(w * 0.12, w * 0.12, -w * 0.12, -w * 0.12);
        // The arc's pen takes the brush colour set above, so it is dimmed when disabled like the
        // other symbols.
        painter.setPen(QPen(painter.brush().color(), w * 0.17, Qt::SolidLine, Qt::FlatCap));
        painter.setBrush(Qt::NoBrush);
        // Angles are in sixteenths of a degree. The arc starts at 100° and runs 280°
        // anticlockwise, ending at 20°, which leaves the upper right open.
        painter.drawArc(ring, 100 * 16, 280 * 16);
        painter.setPen(Qt::NoPen);
        // The brush was cleared for the arc, so it is set again for the filled arrowhead.
        painter.setBrush(isEnabled() ? QColor(Qt::white) : QColor(255, 255, 255, 140));
        QPainterPath head;
        // The arrowhead points right from just left of centre, and its top starts 0.14 width above
        // the box.
        head.moveTo(box.center().x() - w * 0.02, box.top() - w * 0.14);
        head.lineTo(box.center().x() + w * 0.38, box.top() + w * 0.12);
        head.lineTo(box.center().x() - w * 0.02, box.top() + w * 0.38);
        head.closeSubpath();
        painter.drawPath(head);
        break;
    }
    }
}

} // namespace kovra
