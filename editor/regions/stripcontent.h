// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// picContent, the step strip's sliding sheet: its blue, with a soft rounded
// lane behind each column so a step, its marker and its time read as one.
// Drawn here in one pass rather than by a widget per lane.

#include <QList>
#include <QRect>
#include <QWidget>

namespace kovra {

class StripContent final : public QWidget {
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
