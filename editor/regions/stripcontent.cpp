// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/regions/stripcontent.h"

#include <QPaintEvent>
#include <QPainter>

#include "editor/look/editorstyle.h"

namespace kovra {

StripContent::StripContent(QWidget *parent)
    : TileDropArea({ControlId::Kind::Step, ControlId::Kind::Marker}, parent)
{
    // The strip's blue fills the whole sheet, and paintEvent then draws the lanes over it.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, style::kStripBack);
    setPalette(pal);
}

void StripContent::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 34));
    // Only lanes that cross the repainted area are drawn, each as a translucent white rounded
    // rectangle over the blue.
    for (const QRect &lane : m_lanes) {
        if (lane.intersects(event->rect()))
            painter.drawRoundedRect(lane, 7, 7);
    }
}

} // namespace kovra
