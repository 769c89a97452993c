// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The six sensor texts that the screen summary and the printed page show.

#include <string>

namespace kovra {

struct SensorSummary {
    std::string condition1Text;
    std::string condition2Text;
    std::string lightThresholdText = "0";
    std::string soundText = "OFF";
    std::string soundThresholdText = "0";
    std::string infraredText = "OFF";

    bool operator==(const SensorSummary &) const = default;
};

} // namespace kovra
