// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/repeatcountchoices.h"

#include "model/repeatmarker.h"

namespace kovra {

std::vector<std::string> RepeatCountChoices::texts()
{
    std::vector<std::string> out;
    // The counts 1 to kMostCycles come first and the continuous text comes last, so position
    // kMostCycles is the continuous choice.
    for (int count = 1; count <= kMostCycles; ++count)
        out.push_back(std::to_string(count));
    out.push_back(RepeatMarker::kContinuousText);
    return out;
}

int RepeatCountChoices::positionOf(const std::string &markerText)
{
    const std::vector<std::string> choices = texts();
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (choices[i] == markerText)
            return static_cast<int>(i);
    }
    // Unknown text falls back to position 0, the "1" choice.
    return 0;
}

std::string RepeatCountChoices::textAt(int position)
{
    if (position >= kMostCycles)
        return RepeatMarker::kContinuousText;
    // Position p gives p + 1 and a negative position gives "1", mirroring the order of texts().
    return std::to_string(position < 0 ? 1 : position + 1);
}

} // namespace kovra
