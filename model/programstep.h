// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One of the 24 steps: its colour (none for an empty step), its time as a
// position in the time list, and the repeat marker shown above it.

#include <optional>

#include "lightcolor.h"
#include "repeatmarker.h"
#include "timelist.h"

namespace kovra {

struct ProgramStep {
    std::optional<LightColor> color;
    int timeCode = TimeList::kBlank;
    RepeatMarker marker;

    bool isEmpty() const { return !color.has_value(); }
    // The time spinner is usable exactly while the step has a colour.
    bool timeEnabled() const { return color.has_value(); }

    bool operator==(const ProgramStep &) const = default;
};

} // namespace kovra
