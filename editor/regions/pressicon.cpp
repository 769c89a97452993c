// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/regions/pressicon.h"

#include <QMouseEvent>

#include "controls/twips.h"

namespace kovra {

PressIcon::PressIcon(QWidget *parent) : PictureBox(parent)
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
}

void PressIcon::setHome(const QPoint &topLeft)
{
    m_home = topLeft;
    placeIcon();
}

void PressIcon::placeIcon()
{
    const int shift = m_held > 0 ? Twips::toPixelsX(kPressShiftTwips) : 0;
    move(m_home + QPoint(shift, shift));
}

void PressIcon::mousePressEvent(QMouseEvent *event)
{
    ++m_held;
    placeIcon();
    PictureBox::mousePressEvent(event);
}

void PressIcon::mouseReleaseEvent(QMouseEvent *event)
{
    // The release comes here even off the icon, so the icon always returns.
    if (m_held > 0)
        --m_held;
    placeIcon();
    PictureBox::mouseReleaseEvent(event);
}

} // namespace kovra
