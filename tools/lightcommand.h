// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The four commands the light carries out, by the names the emulator's
// options give them: probe, start, stop, program.

#include <array>
#include <optional>
#include <string>

namespace kovra {

enum class LightCommand {
    Probe,
    Start,
    Stop,
    Program,
};

inline constexpr std::array<LightCommand, 4> kLightCommands{
    LightCommand::Probe, LightCommand::Start, LightCommand::Stop, LightCommand::Program};

std::optional<LightCommand> parseLightCommand(const std::string &text);
const char *lightCommandName(LightCommand command);
// "probe, start, stop, program"
std::string lightCommandList();

} // namespace kovra
