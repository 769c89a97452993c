// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/regions/tiledroparea.h"

#include <QDropEvent>

#include "editor/regions/palettedrag.h"

namespace kovra {

TileDropArea::TileDropArea(QList<ControlId::Kind> takes, QWidget *parent)
    : QWidget(parent), m_takes(std::move(takes))
{
    setAcceptDrops(true);
}

std::optional<ControlId> TileDropArea::targetAt(const QPoint &pos) const
{
    const auto id = controlId(childAt(pos));
    if (id && m_takes.contains(id->kind))
        return id;
    return std::nullopt;
}

void TileDropArea::dragEnterEvent(QDragEnterEvent *event)
{
    // Welcomed wherever it enters, or no move would follow (see the header);
    // the move Qt sends straight after the enter gives the real answer.
    if (palettedrag::tile(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TileDropArea::dragMoveEvent(QDragMoveEvent *event)
{
    if (palettedrag::tile(event->mimeData()) && targetAt(event->position().toPoint()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TileDropArea::dropEvent(QDropEvent *event)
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

} // namespace kovra
