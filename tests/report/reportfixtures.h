// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Programs for the report tests, built through the editor's own operations.

#include <string>

#include "model/lightprogram.h"

namespace kovra::reportfixtures {

inline std::string spaces(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

inline void setCount(LightProgram &p, int column, const std::string &count)
{
    p.setRepeatCount(column, count);
}

// Step 1 White 1.0 s with a repeat start, step 2 Red "on", step 3 Light Blue
// 9.5 s with a repeat end of 12, step 5 Purple 0.5 s with a Continuous end
// (after a start on step 4, left empty); light sensor "bc" at -3, sound shown
// and on at 5, infrared shown and off.
inline LightProgram sampleProgram()
{
    LightProgram p;
    p.placeColor(0, PaletteTile::forColor(LightColor::White));
    p.setTimeCode(0, 2);
    p.placeMarker(0, PaletteTile::repeatStart());
    p.placeColor(1, PaletteTile::forColor(LightColor::Red));
    p.setTimeCode(1, 20);
    p.placeColor(2, PaletteTile::forColor(LightColor::LightBlue));
    p.setTimeCode(2, 19);
    p.placeMarker(2, PaletteTile::repeatEnd());
    setCount(p, 2, "12");
    p.placeMarker(3, PaletteTile::repeatStart());
    p.placeColor(4, PaletteTile::forColor(LightColor::Purple));
    p.placeMarker(4, PaletteTile::repeatEnd());
    setCount(p, 4, "Continuous");
    p.placeSensorTile(0, PaletteTile::ledA(1));
    p.placeSensorTile(1, PaletteTile::ledA(2));
    p.setLightThreshold(-3);
    p.toggleSoundPanel();
    p.clickSound(true);
    p.setSoundThreshold(5);
    p.toggleInfraredPanel();
    return p;
}

} // namespace kovra::reportfixtures
