// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small programs built through the editor's own operations, shared by the model tests.

#include <QByteArray>
#include <algorithm>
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

// Filled in place: GCC 12 warns falsely about out-of-bounds writes when the
// same frame is put together by repeated inserts.
inline std::vector<int> resetFrame()
{
    std::vector<int> f(79, 0);
    f[0] = 2;
    std::fill(f.begin() + 1, f.begin() + 25, 255);
    f[76] = 255;  // before the checksum
    f[77] = 255;  // checksum
    f[78] = 3;
    return f;
}

} // namespace kovra::fixtures
