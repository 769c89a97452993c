// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The send and report icons: a picture under the hand cursor that sinks 20
// twips down and right while a button is held on it, and comes back on release
// wherever the pointer is then. A left release over the icon is a click.

#include "editor/regions/picturebox.h"

namespace kovra {

class PressIcon final : public PictureBox {
    Q_OBJECT
public:
    static constexpr int kPressShiftTwips = 20;

    explicit PressIcon(QWidget *parent = nullptr);

    // The icon's place when not pressed.
    void setHome(const QPoint &topLeft);
    QPoint home() const { return m_home; }
    bool isSunk() const { return m_held > 0; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void placeIcon();

    QPoint m_home;
    int m_held = 0;   // buttons held down on the icon
};

} // namespace kovra
