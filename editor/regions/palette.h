// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The palette at the top of the window: the eight colour tiles paletteTile(0..7)
// and the two marker tiles paletteTile(8) and paletteTile(9). Each tile is
// clicked or dragged through PaletteGesture.

#include <QWidget>

#include <array>

#include "model/palettetile.h"

class QFrame;
class QLabel;

namespace kovra {

class PictureBox;

class Palette final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTileCount = 10;

    explicit Palette(QWidget *parent = nullptr);

    // Start-up: every tile gets the Tag of what it places.
    void setStartupTags();

    PictureBox *paletteTile(int index) const { return m_tiles.at(static_cast<std::size_t>(index)); }
    static PaletteTile tileAt(int index) { return PaletteTile::led(index); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::array<PictureBox *, kTileCount> m_tiles{};
};

} // namespace kovra
