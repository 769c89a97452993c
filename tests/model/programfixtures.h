#pragma once
// Small programs built through the editor's own operations, shared by the model tests.

#include <QByteArray>
#include <vector>

#include "model/lightprogram.h"

namespace kovra::fixtures {

// Step 1 Red at 1.0 s with a repeat start; step 2 Blue at "on" with an end of
// count 3; light sensor "ac" at 0; sound on at 0; infrared off.
inline LightProgram workedExample()
{
    LightProgram p;
    p.placeColor(0, PaletteTile::forColor(LightColor::Red));
    p.setTimeCode(0, 2);
    p.placeColor(1, PaletteTile::forColor(LightColor::Blue));
    p.setTimeCode(1, 20);
    p.placeMarker(0, PaletteTile::repeatStart());
    p.placeMarker(1, PaletteTile::repeatEnd());
    p.setRepeatCount(1, "3");
    p.placeSensorTile(0, PaletteTile::ledA(0));
    p.placeSensorTile(1, PaletteTile::ledA(2));
    p.toggleSoundPanel();
    p.clickSound(true);
    return p;
}

inline std::vector<int> bytesOf(const auto &array)
{
    return std::vector<int>(array.begin(), array.end());
}

inline std::vector<int> resetFrame()
{
    std::vector<int> f{2};
    f.insert(f.end(), 24, 255);
    f.insert(f.end(), 48, 0);
    f.insert(f.end(), {0, 0, 0, 255, 255, 3});
    return f;
}

} // namespace kovra::fixtures
