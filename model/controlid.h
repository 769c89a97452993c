// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a control of the editor is: its kind and its index. Both shells know
// their controls by it, and the core's key map and screen-reader words are
// given it; its name ("paletteTile", "step" ...) is how the browser and the
// test tables spell a kind.

#include <optional>
#include <string>

namespace kovra {

struct ControlId {
    enum class Kind {
        PaletteTile,   // index: the palette's tile, 0..9
        SensorTile,    // sensor control A's tiles "a".."d", 0..3
        Step,          // the step tile of a column, 0..23
        Marker,        // the marker panel of a column
        Time,          // the time spinner of a column (and its spin button)
        Slot,          // sensor control A's condition slots, 0..3
        Switch,        // 0/1 sound ON/OFF, 2/3 infrared ON/OFF
        Slider,        // 0 the sound threshold, 1 the light threshold
        Icon,          // 0 the send icon, 1 the report icon
        Region,        // 0 palette, 1 step strip, 2..4 sensor controls A..C, 5 transfer, 6 report
        Warning,       // the transfer strip's warning picture
    };
    Kind kind;
    int index = 0;

    static std::string kindName(Kind kind);
    static std::optional<Kind> kindNamed(const std::string &name);

    friend bool operator==(const ControlId &, const ControlId &) = default;
};

} // namespace kovra
