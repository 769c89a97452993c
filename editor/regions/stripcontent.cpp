// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/regions/stripcontent.h"

#include <QDropEvent>
#include <QPaintEvent>
#include <QPainter>

#include "editor/look/editorstyle.h"
#include "editor/regions/palettedrag.h"

namespace kovra {

StripContent::StripContent(QWidget *parent)
    : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, style::kStripBack);
    setPalette(pal);
    setAcceptDrops(true);
}

std::optional<ControlId> StripContent::targetAt(const QPoint &pos) const
{
    const auto id = controlId(childAt(pos));
    if (id && (id->kind == ControlId::Kind::Step || id->kind == ControlId::Kind::Marker))
        return id;
    return std::nullopt;
}

void StripContent::dragEnterEvent(QDragEnterEvent *event)
{
    dragMoveEvent(event);
}

void StripContent::dragMoveEvent(QDragMoveEvent *event)
{
    if (palettedrag::tile(event->mimeData()) && targetAt(event->position().toPoint()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void StripContent::dropEvent(QDropEvent *event)
{
    const auto tile = palettedrag::tile(event->mimeData());
    const auto target = targetAt(event->position().toPoint());
    if (!tile || !target) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    emit tileDropped(*target, *tile);
}

void StripContent::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 34));
    for (const QRect &lane : m_lanes) {
        if (lane.intersects(event->rect()))
            painter.drawRoundedRect(lane, 7, 7);
    }
}

} // namespace kovra
