// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/valuetip.h"

#include <QLabel>
#include <QPainter>

#include "controls/colorvalue.h"
#include "controls/controlfont.h"
#include "controls/twips.h"

namespace kovra {

// The tool-tip window flags keep it frameless, on top and out of the focus chain;
// WA_ShowWithoutActivating keeps show() from activating it.
ValueTip::ValueTip(QWidget *parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus | Qt::WindowStaysOnTopHint),
      m_label(new QLabel(this))
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFont(namedFont(QStringLiteral("Arial"), 9));

    m_label->setObjectName(QStringLiteral("lblTip"));
    m_label->setFont(namedFont(QStringLiteral("Tahoma"), 8.25));
    // The label is translucent so the info background that paintEvent fills shows behind the text.
    m_label->setAttribute(Qt::WA_TranslucentBackground);
    QPalette labelPalette = m_label->palette();
    // The text colour is resolved from the tip's own palette once, at construction.
    labelPalette.setColor(QPalette::WindowText, ColorValue(ColorValue::WindowText).resolve(palette()));
    m_label->setPalette(labelPalette);
    // The offset of (2, 1) keeps the text clear of the one-pixel frame.
    m_label->move(2, 1);
    // The starting size is 600 by 345 twips, which is 40 by 23 pixels at 96 DPI; showAt replaces
    // it.
    resize(Twips::toPixelsX(600, this), Twips::toPixelsY(345, this));
}

void ValueTip::setTipText(const QString &text)
{
    m_label->setText(text);
    m_label->adjustSize();  // the label sizes itself to its text
}

QString ValueTip::tipText() const { return m_label->text(); }

void ValueTip::showAt(const QRect &screenRect)
{
    setGeometry(screenRect);
    show();
    raise();
    update();
}

void ValueTip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPalette &pal = palette();
    const int w = width();
    const int h = height();
    // The background is filled first and the dark edges are drawn last, so they cover the light
    // lines at the top-right and bottom-left corners.
    painter.fillRect(rect(), ColorValue(ColorValue::InfoBackground).resolve(pal));
    const QColor light = ColorValue(ColorValue::Light3D).resolve(pal);
    const QColor dark = ColorValue(ColorValue::DarkShadow3D).resolve(pal);
    painter.fillRect(QRect(0, 0, w, 1), light);
    painter.fillRect(QRect(0, 0, 1, h), light);
    painter.fillRect(QRect(w - 1, 0, 1, h), dark);
    painter.fillRect(QRect(0, h - 1, w, 1), dark);
}

} // namespace kovra
