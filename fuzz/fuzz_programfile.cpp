// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target for the program-file reader. Arbitrary bytes go through
// checkProgramImage and loadProgramImage; a refused file must leave the program
// untouched, and an accepted one must save to the bytes the decode rules
// predict and then survive any number of save-and-reload rounds unchanged.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "fuzz/fuzzcheck.h"
#include "model/fieldcodecs.h"
#include "model/lightprogram.h"
#include "model/palettetile.h"
#include "model/programfile.h"
#include "model/timelist.h"

namespace {

using kovra::fuzz::require;
using Bytes = std::span<const std::uint8_t>;

bool sameProgram(const kovra::LightProgram &a, const kovra::LightProgram &b)
{
    return a.steps() == b.steps() && a.sensors() == b.sensors() && a.modified() == b.modified();
}

// A program with something in every part, so a load has plenty to replace.
kovra::LightProgram busyProgram()
{
    using kovra::PaletteTile;
    kovra::LightProgram p;
    p.placeColor(0, PaletteTile::forColor(kovra::LightColor::Red));
    p.setTimeCode(0, 7);
    p.placeColor(5, PaletteTile::forColor(kovra::LightColor::LightsOff));
    p.placeMarker(1, PaletteTile::repeatStart());
    p.placeMarker(4, PaletteTile::repeatEnd());
    p.placeSensorTile(0, PaletteTile::ledA(1));
    p.placeSensorTile(1, PaletteTile::ledA(2));
    p.setLightThreshold(2);
    p.toggleSoundPanel();
    p.clickSound(true);
    p.setSoundThreshold(-4);
    p.toggleInfraredPanel();
    p.setModified(true);
    return p;
}

// What a save writes back at each offset, given the byte the file held there.
std::uint8_t expectedRepeatByte(std::uint8_t b)
{
    if (b == 0 || b == 64)
        return b;
    return static_cast<std::uint8_t>(192 | (b & 63));   // any other byte is an end marker
}

std::uint8_t expectedLightByte(std::uint8_t b)
{
    if (b == 0)
        return 0;
    const int x = b & 63;
    return static_cast<std::uint8_t>((b & 0xC0) | (x >= 1 && x <= 7 ? x : 4));
}

void checkSavedBytes(Bytes file, const kovra::ProgramFileImage &saved)
{
    require(saved[0] == 2, "a saved file starts with 2");
    for (std::size_t k = 1; k <= 24; ++k) {
        const std::uint8_t code = file[k];
        if (code < 8) {
            require(saved[k] == code, "a colour code 0..7 is kept");
            require(saved[24 + k] == kovra::TimeList::settle(file[24 + k]), "a coloured step keeps its settled time");
        } else {
            require(saved[k] == 255, "a colour code 8..255 saves as an empty step");
            require(saved[24 + k] == 0, "an empty step saves time 0");
        }
        require(saved[48 + k] == expectedRepeatByte(file[48 + k]), "a repeat byte saves as its marker");
    }
    require(saved[73] == expectedLightByte(file[73]), "the light-sensor byte keeps its pair");
    const std::uint8_t sound = file[74];
    require(saved[74] == (sound ? 134 + kovra::soundThresholdFromByte(sound) : 0), "the sound byte keeps its threshold");
    require(saved[75] == (file[75] ? 128 : 0), "the infrared byte keeps on/off");
}

void checkReloaded(const kovra::LightProgram &first, const kovra::ProgramFileImage &saved)
{
    kovra::LightProgram again;
    require(!kovra::loadProgramImage(again, saved), "a saved program loads again");
    require(kovra::buildProgramFileImage(again) == saved, "a reloaded program saves the same bytes");
    require(again.sensors() == first.sensors(), "the sensors survive a reload");
    for (int i = 0; i < kovra::LightProgram::kStepCount; ++i) {
        const kovra::ProgramStep &a = first.step(i);
        const kovra::ProgramStep &b = again.step(i);
        require(a.color == b.color && a.timeCode == b.timeCode, "a step survives a reload");
        require(a.marker.look() == b.marker.look(), "a marker's picture survives a reload");
        // Count 63 has the bits of "Continuous", so it is the one text that changes.
        require(a.marker.text() == b.marker.text()
                    || (a.marker.text() == "63" && b.marker.isContinuous()),
                "a marker's text survives a reload");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const Bytes file(data, size);
    const auto problem = kovra::checkProgramImage(file);

    kovra::LightProgram program = busyProgram();
    const kovra::LightProgram before = program;
    const auto loadProblem = kovra::loadProgramImage(program, file);
    require(problem == loadProblem, "load refuses exactly what the check refuses");
    if (problem) {
        require(!problem->empty(), "a refusal gives a reason");
        require(sameProgram(program, before), "a refused file leaves the program as it was");
        return 0;
    }
    require(!program.modified(), "a loaded program is not modified");

    kovra::LightProgram fresh;
    require(!kovra::loadProgramImage(fresh, file), "a file loads into any program");
    require(sameProgram(fresh, program), "a load does not depend on the program before it");

    // Offset 0 and everything after the 76th byte are never looked at.
    std::vector<std::uint8_t> trimmed(data, data + kovra::kProgramFileSize);
    trimmed[0] ^= 0xFF;
    kovra::LightProgram fromTrimmed;
    require(!kovra::loadProgramImage(fromTrimmed, trimmed), "the first 76 bytes load on their own");
    require(sameProgram(fromTrimmed, program), "bytes outside 1..75 do not matter");

    const kovra::ProgramFileImage saved = kovra::buildProgramFileImage(program);
    checkSavedBytes(file, saved);
    checkReloaded(program, saved);
    return 0;
}
