// SPDX-License-Identifier: GPL-3.0-or-later
#include "sensorsettings.h"

namespace kovra {

namespace {
// Any level other than 'a', including an empty slot, maps to 'a'. In the same way, any response
// other than 'c' maps to 'c'.
char otherLevel(char level) { return level == 'a' ? 'b' : 'a'; }
char otherResponse(char response) { return response == 'c' ? 'd' : 'c'; }
} // namespace

std::string SensorSettings::conditionPair() const
{
    if (conditionSlots[0] == '\0' || conditionSlots[1] == '\0')
        return {};
    return std::string{conditionSlots[0], conditionSlots[1]};
}

void SensorSettings::setConditionPair(const std::string &pair)
{
    // A pair of any other length, including "", empties all four slots, so the light sensor reads
    // as not set.
    if (pair.size() != 2) {
        conditionSlots = {};
        return;
    }
    conditionSlots[0] = pair[0];
    conditionSlots[1] = pair[1];
    // For example, "ad" fills the slots with a, d, b, c.
    conditionSlots[2] = otherLevel(pair[0]);
    conditionSlots[3] = otherResponse(pair[1]);
}

} // namespace kovra
