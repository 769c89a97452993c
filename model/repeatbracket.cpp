// SPDX-License-Identifier: GPL-3.0-or-later
#include "repeatbracket.h"

namespace kovra {

std::optional<int> RepeatBracket::roundsOf(const RepeatMarker &end)
{
    // A count above 0 is the number of rounds; 0 or less means endless.
    if (const int count = end.numericValue(); count > 0)
        return count;
    return std::nullopt;
}

std::vector<RepeatBracket> RepeatBracket::pairMarkers(const std::array<ProgramStep, kStepCount> &steps)
{
    std::vector<RepeatBracket> brackets;
    constexpr int kNoneOpen = -1;
    int open = kNoneOpen;
    for (int i = 0; i < kStepCount; ++i) {
        const RepeatMarker &marker = steps[static_cast<std::size_t>(i)].marker;
        if (marker.isEmpty())
            continue;
        // A start while one is open is ignored, as is an end with none open. Starts at 2 and 4
        // with an end at 6 give the single bracket 2 to 6.
        if (marker.isStartText()) {
            if (open == kNoneOpen)
                open = i;
        } else if (open != kNoneOpen) {
            brackets.push_back({open, i, roundsOf(marker)});
            open = kNoneOpen;
        }
    }
    return brackets;
}

} // namespace kovra
