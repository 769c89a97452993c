// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A tile the user can drag from the palette: the ten tiles of the top row
// (picLed 0..9: eight colours, repeat start, repeat end) and the four
// light-sensor tiles (picLedA 0..3). Drop targets learn what was dropped from this.

#include <optional>
#include <string>

#include "lightcolor.h"

namespace kovra {

struct PaletteTile {
    enum class Group { Led, LedA };

    Group group = Group::Led;
    int index = 0;

    static PaletteTile led(int index) { return {Group::Led, index}; }
    static PaletteTile ledA(int index) { return {Group::LedA, index}; }
    static PaletteTile forColor(LightColor color) { return led(paletteIndex(color)); }
    static PaletteTile repeatStart() { return led(8); }
    static PaletteTile repeatEnd() { return led(9); }

    bool isValid() const;
    std::optional<LightColor> color() const;   // set for picLed(0..7)
    std::optional<char> sensorLetter() const;  // 'a'..'d' for picLedA(0..3)
    std::string tag() const;                   // the tile's Tag text

    // A compact text form, "led:3" or "ledA:1", for drag data and the command line.
    std::string key() const;
    static std::optional<PaletteTile> fromKey(const std::string &key);

    bool operator==(const PaletteTile &) const = default;
};

} // namespace kovra
