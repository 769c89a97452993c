// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a control of the window is: its kind and its index. The region that
// makes a control says what it is, once; the keyboard, click-to-place and the
// screen reader's view ask the control rather than guess from its name.

#include <optional>

class QWidget;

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

    friend bool operator==(const ControlId &, const ControlId &) = default;
};

// Marks widget as the control id; asked by controlId().
void setControlId(QWidget *widget, ControlId id);
std::optional<ControlId> controlId(const QWidget *widget);

} // namespace kovra
