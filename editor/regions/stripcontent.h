// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// picContent, the step strip's sliding sheet: its blue, with a soft rounded
// lane behind each column so a step, its marker and its time read as one.
// Drawn here in one pass rather than by a widget per lane. It holds the step
// tiles and marker panels, and takes the palette tiles dropped on them.

#include <QList>
#include <QRect>
#include <QWidget>

#include <optional>

#include "editor/regions/controlid.h"
#include "model/palettetile.h"

namespace kovra {

class StripContent final : public QWidget {
    Q_OBJECT
public:
    explicit StripContent(QWidget *parent = nullptr);

    // Lanes in this widget's pixels.
    void addLane(const QRect &lane) { m_lanes.append(lane); }

signals:
    // A palette tile dropped on a step tile or a marker panel.
    void tileDropped(const kovra::ControlId &target, const kovra::PaletteTile &tile);

protected:
    void paintEvent(QPaintEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // The step tile or marker panel at pos, if any.
    std::optional<ControlId> targetAt(const QPoint &pos) const;

    QList<QRect> m_lanes;
};

} // namespace kovra
