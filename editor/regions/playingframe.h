// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bright frame the step strip puts around the step the preview is
// playing. It lies over the strip's sheet without taking a press or a drop,
// so editing goes on underneath it.

#include <QWidget>

namespace kovra {

class PlayingFrame final : public QWidget {
public:
    // Room around the framed tile, pixels.
    static constexpr int kMargin = 5;

    explicit PlayingFrame(QWidget *parent = nullptr);

    // Frames tile, a rectangle in the parent's pixels, and shows on top.
    void frame(const QRect &tile);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace kovra
