// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings of the light's three sensors. The light sensor is held as the
// four condition slots the window shows (slot 0 and 1 are condition 1's level
// and response, slots 2 and 3 condition 2's), each holding a tile letter or nothing.

#include <array>
#include <string>

namespace kovra {

struct SensorSettings {
    static constexpr int kLightThresholdMin = -3;
    static constexpr int kLightThresholdMax = 3;
    static constexpr int kSoundThresholdMin = -5;
    static constexpr int kSoundThresholdMax = 5;

    // '\0' for an empty slot, else 'a' (Bright), 'b' (Dark), 'c' (Flash), 'd' (Lights-out).
    std::array<char, 4> conditionSlots{};
    int lightThreshold = 0;

    bool soundPanelShown = false;
    bool soundOn = false;
    int soundThreshold = 0;

    bool infraredPanelShown = false;
    bool infraredOn = false;

    char condition1Level() const { return conditionSlots[0]; }
    char condition1Response() const { return conditionSlots[1]; }

    // Condition 1's two letters together ("ac", "ad", "bc", "bd"), or "" while
    // either of them is empty: then the light sensor is not set.
    std::string conditionPair() const;
    bool lightSensorSet() const { return !conditionPair().empty(); }

    static bool isLevelSlot(int slot) { return slot == 0 || slot == 2; }
    static int partnerSlot(int slot) { return (slot + 2) % 4; }
    // Fills all four slots from a pair such as "ad": condition 2 gets the others.
    void setConditionPair(const std::string &pair);

    bool operator==(const SensorSettings &) const = default;
};

} // namespace kovra
