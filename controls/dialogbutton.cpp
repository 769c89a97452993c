// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/dialogbutton.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace kovra {

DialogButton::DialogButton(const QString &caption, QWidget *parent) : QPushButton(caption, parent)
{
    // With WA_Hover, entering and leaving the button repaints it, so the hot face and edge follow
    // the mouse.
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
}

void DialogButton::setButtonStyle(int style)
{
    m_buttonStyle = style;
    update();
}

void DialogButton::setBackColor(ColorValue color)
{
    m_backColor = color;
    update();
}

QSize DialogButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    // The & access-key markers don't take up width, so they are removed before measuring. The
    // width is at least 75 px and the height is the text height plus 12.
    const QString plain = QString(text()).remove(QLatin1Char('&'));
    return {std::max(75, metrics.horizontalAdvance(plain) + 24), metrics.height() + 12};
}

void DialogButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette &pal = palette();
    // Only style 13 draws the soft, rounder face; any other value draws like style 2.
    const bool soft = m_buttonStyle == 13;
    const double radius = soft ? 5.0 : 2.5;
    const bool hot = underMouse() && isEnabled();
    const bool pressed = isDown();

    QColor face = m_backColor.resolve(pal);
    // A pressed face wins over a hot one: darker by 12% when pressed, or lighter by 4% when the
    // mouse is over an enabled button.
    if (pressed)
        face = face.darker(112);
    else if (hot)
        face = face.lighter(104);
    QColor edge = face.darker(soft ? 135 : 165);
    // When hovered or focused, the edge takes the palette's highlight colour in place of the
    // darkened face.
    if (hot || hasFocus())
        edge = pal.color(QPalette::Highlight);

    // The half-pixel inset puts the 1 px pen on pixel centres, so the antialiased edge stays
    // sharp.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(edge, 1.0));
    if (soft) {
        QLinearGradient gradient(box.topLeft(), box.bottomLeft());
        gradient.setColorAt(0.0, face.lighter(108));
        gradient.setColorAt(1.0, face.darker(104));
        painter.setBrush(gradient);
    } else {
        painter.setBrush(face);
    }
    painter.drawRoundedRect(box, radius, radius);

    if (hasFocus()) {
        // Antialiasing is turned off so the dotted focus rectangle stays crisp. The inset is 3 on
        // the left and top but 4 on the right and bottom, because drawRect's outline reaches one
        // pixel past the rectangle's width.
        painter.setRenderHint(QPainter::Antialiasing, false);
        QPen dotted(pal.color(QPalette::ButtonText));
        dotted.setStyle(Qt::DotLine);
        painter.setPen(dotted);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(3, 3, -4, -4));
    }

    // A pressed button shifts its caption one pixel down and right.
    const QRect textRect = rect().translated(pressed ? QPoint(1, 1) : QPoint());
    style()->drawItemText(&painter, textRect, Qt::AlignCenter | Qt::TextShowMnemonic, pal, isEnabled(), text(),
                          QPalette::ButtonText);
}

void DialogButton::keyPressEvent(QKeyEvent *event)
{
    // Only an unmodified Return or Enter clicks here; with any modifier, the key goes to
    // QPushButton.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

} // namespace kovra
