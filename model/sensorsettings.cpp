#include "sensorsettings.h"

namespace kovra {

namespace {
char otherLevel(char level) { return level == 'a' ? 'b' : 'a'; }
char otherResponse(char response) { return response == 'c' ? 'd' : 'c'; }
} // namespace

std::string SensorSettings::conditionPair() const
{
    if (slots[0] == '\0' || slots[1] == '\0')
        return {};
    return std::string{slots[0], slots[1]};
}

void SensorSettings::setConditionPair(const std::string &pair)
{
    if (pair.size() != 2) {
        slots = {};
        return;
    }
    slots[0] = pair[0];
    slots[1] = pair[1];
    slots[2] = otherLevel(pair[0]);
    slots[3] = otherResponse(pair[1]);
}

} // namespace kovra
