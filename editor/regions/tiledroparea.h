// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A region that takes palette tiles dropped on some of its children (the
// step strip's steps and marker panels, sensor control A's slots). The
// children take no drops themselves: the region asks childAt() where a drag
// is, so one place decides for all of them.
//
// A drag that carries a tile is welcomed as soon as it enters the region,
// wherever it enters (a gap between lanes, the edge): Qt sends no further
// moves to a widget that turned the entering drag away, so a region that
// judged the entry point would never see the drag reach a step. Each move
// then says whether the place under the pointer takes the tile.

#include <QList>
#include <QWidget>

#include <optional>

#include "editor/regions/controlid.h"
#include "model/palettetile.h"

namespace kovra {

class TileDropArea : public QWidget {
    Q_OBJECT
public:
    // takes: the kinds of child that take a dropped tile.
    TileDropArea(QList<ControlId::Kind> takes, QWidget *parent);

signals:
    // A palette tile dropped on a child of a kind the region takes.
    void tileDropped(const kovra::ControlId &target, const kovra::PaletteTile &tile);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // The child at pos that takes a tile, if any.
    std::optional<ControlId> targetAt(const QPoint &pos) const;

    QList<ControlId::Kind> m_takes;
};

} // namespace kovra
