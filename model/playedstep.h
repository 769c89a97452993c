// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One step as the light plays it: when it comes on, which step and colour it
// is, how long it stays (none while it holds "on"), and which round of its
// repeat bracket this is. Times are milliseconds from the program's start.

#include <cstdint>
#include <optional>

#include "lightcolor.h"

namespace kovra {

// Round k of a bracket's n rounds, or of a bracket that repeats without end.
struct RepeatRound {
    std::int64_t round = 1;     // counted from 1
    std::optional<int> count;   // n; none for a "Continuous" bracket

    bool endless() const { return !count.has_value(); }
    bool operator==(const RepeatRound &) const = default;
};

struct PlayedStep {
    std::int64_t startMs = 0;
    int step = 0;                            // index 0..23, shown as column step + 1
    LightColor color = LightColor::LightsOff;
    std::optional<std::int64_t> durationMs;  // none: held "on" until stopped
    std::optional<RepeatRound> repeat;       // set inside a repeat bracket

    bool held() const { return !durationMs.has_value(); }
    // When the next step or the program's end comes; none while held.
    std::optional<std::int64_t> endMs() const
    {
        return durationMs ? std::optional<std::int64_t>(startMs + *durationMs) : std::nullopt;
    }

    bool operator==(const PlayedStep &) const = default;
};

} // namespace kovra
