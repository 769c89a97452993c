// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The runs of steps that the repeat markers make the light play again. The
// markers are read left to right as the light reads them: a start opens a
// bracket unless one is open, an end closes the open one, and whatever does
// not pair is ignored. Only a marker's text counts, whatever its panel shows.

#include <array>
#include <optional>
#include <vector>

#include "programstep.h"

namespace kovra {

struct RepeatBracket {
    static constexpr int kStepCount = 24;

    int first = 0;              // index of the step that holds the start
    int last = 0;               // index of the step that holds the end
    std::optional<int> count;   // rounds in all; none repeats without end

    bool endless() const { return !count.has_value(); }
    bool operator==(const RepeatBracket &) const = default;

    // The brackets the markers of steps make, in step order; they never overlap.
    static std::vector<RepeatBracket> pairMarkers(const std::array<ProgramStep, kStepCount> &steps);

    // The rounds an end marker asks for: its count, or none for every end
    // the report lists as "Continuous" (that text, and a count of 0 or less).
    static std::optional<int> roundsOf(const RepeatMarker &end);
};

} // namespace kovra
