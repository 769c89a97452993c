// SPDX-License-Identifier: GPL-3.0-or-later
#include "emulatormode.h"

#include <array>
#include <utility>

namespace kovra {

namespace {

// One table serves parsing, naming and listing alike, so the order of its rows is the order
// emulatorModeList gives; a new mode needs only a row here, with the array's size raised to match.
constexpr std::array<std::pair<EmulatorMode, const char *>, 11> kModes{{
    {EmulatorMode::Normal, "normal"},
    {EmulatorMode::Silent, "silent"},
    {EmulatorMode::Refusing, "refusing"},
    {EmulatorMode::Garbled, "garbled"},
    {EmulatorMode::CutOff, "cut-off"},
    {EmulatorMode::Slow, "slow"},
    {EmulatorMode::HangUp, "hang-up"},
    {EmulatorMode::Chatty, "chatty"},
    {EmulatorMode::WrongFamily, "wrong-family"},
    {EmulatorMode::StrayByte, "stray-byte"},
    {EmulatorMode::Deaf, "deaf"},
}};

} // namespace

std::optional<EmulatorMode> parseEmulatorMode(const std::string &text)
{
    for (const auto &[mode, name] : kModes) {
        // The match is exact and case-sensitive: "Normal" or " normal" gives no mode.
        if (text == name)
            return mode;
    }
    return std::nullopt;
}

const char *emulatorModeName(EmulatorMode mode)
{
    for (const auto &[m, name] : kModes) {
        if (m == mode)
            return name;
    }
    // A mode with no row in the table gets this empty text, never a null pointer.
    return "";
}

std::string emulatorModeList()
{
    std::string list;
    for (const auto &[mode, name] : kModes) {
        if (!list.empty())
            list += ", ";
        list += name;
    }
    return list;
}

bool answersFrames(EmulatorMode mode)
{
    // Silent, Chatty and Deaf are the modes that never answer; every other mode answers, though
    // some answer wrongly, late or only in part.
    return mode != EmulatorMode::Silent && mode != EmulatorMode::Chatty && mode != EmulatorMode::Deaf;
}

} // namespace kovra
