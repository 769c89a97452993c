// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The eight colours a step can show, with the names and device codes the light
// and the program files use. The names double as palette tags and report words.

#include <array>
#include <optional>
#include <string_view>

namespace kovra {

enum class LightColor {
    White,
    Red,
    Yellow,
    Green,
    LightBlue,
    Blue,
    Purple,
    LightsOff,
};

// Palette order, left to right: picLed(0) .. picLed(7).
inline constexpr std::array<LightColor, 8> kPaletteColors = {
    LightColor::White, LightColor::Red,  LightColor::Yellow, LightColor::Green,
    LightColor::LightBlue, LightColor::Blue, LightColor::Purple, LightColor::LightsOff,
};

std::string_view colorName(LightColor color);
int paletteIndex(LightColor color);
std::optional<LightColor> colorFromName(std::string_view name);

} // namespace kovra
