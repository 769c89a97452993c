// SPDX-License-Identifier: GPL-3.0-or-later
#include "lightcolor.h"

namespace kovra {

std::string_view colorName(LightColor color)
{
    // "Light Blue" and "Lights off" hold a space, and colorFromName must match these texts
    // exactly.
    switch (color) {
    case LightColor::White: return "White";
    case LightColor::Red: return "Red";
    case LightColor::Yellow: return "Yellow";
    case LightColor::Green: return "Green";
    case LightColor::LightBlue: return "Light Blue";
    case LightColor::Blue: return "Blue";
    case LightColor::Purple: return "Purple";
    case LightColor::LightsOff: return "Lights off";
    }
    return {};
}

int paletteIndex(LightColor color)
{
    // Every enumerator is in kPaletteColors, so -1 comes only for a value outside the enum.
    for (std::size_t i = 0; i < kPaletteColors.size(); ++i) {
        if (kPaletteColors[i] == color)
            return static_cast<int>(i);
    }
    return -1;
}

std::optional<LightColor> colorFromName(std::string_view name)
{
    for (LightColor c : kPaletteColors) {
        if (colorName(c) == name)
            return c;
    }
    return std::nullopt;
}

} // namespace kovra
