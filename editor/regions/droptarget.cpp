// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/regions/droptarget.h"

#include <QDropEvent>
#include <QWidget>

#include "editor/regions/palettedrag.h"

namespace kovra {

DropTarget::DropTarget(QWidget *widget, Handler onDrop)
    : QObject(widget), m_onDrop(std::move(onDrop))
{
    // Without this, Qt sends the widget no drag events for the filter to see.
    widget->setAcceptDrops(true);
    widget->installEventFilter(this);
}

DropTarget *DropTarget::install(QWidget *widget, Handler onDrop)
{
    return new DropTarget(widget, std::move(onDrop));
}

bool DropTarget::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (palettedrag::tile(drag->mimeData()))
            drag->acceptProposedAction();
        else
            drag->ignore();
        // Returning true keeps drag events away from the widget itself. A drag without a tile is
        // ignored, so it shows no drop.
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const auto tile = palettedrag::tile(drop->mimeData());
        if (!tile) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        // The drop is accepted even when there is no handler.
        if (m_onDrop)
            m_onDrop(*tile);
        return true;
    }
    default:
        // All other events reach the widget unchanged.
        return QObject::eventFilter(watched, event);
    }
}

} // namespace kovra
