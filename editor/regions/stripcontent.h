// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// picContent, the step strip's sliding sheet: its blue, with a soft rounded
// lane behind each column so a step, its marker and its time read as one.
// Drawn here in one pass rather than by a widget per lane. It holds the step
// tiles and marker panels, and takes the palette tiles dropped on them.

#include <QList>
#include <QRect>

#include "editor/regions/tiledroparea.h"

namespace kovra {

class StripContent final : public TileDropArea {
    Q_OBJECT
public:
    explicit StripContent(QWidget *parent = nullptr);

    // Lanes in this widget's pixels.
    void addLane(const QRect &lane) { m_lanes.append(lane); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<QRect> m_lanes;
};

} // namespace kovra
