// SPDX-License-Identifier: GPL-3.0-or-later
#include "lightcommand.h"

#include <array>
#include <utility>

namespace kovra {

namespace {

// One table serves parsing, naming and listing alike: its order is the order lightCommandList
// gives, and the names must stay distinct so that parseLightCommand matches at most one command.
constexpr std::array<std::pair<LightCommand, const char *>, 4> kCommands{{
    {LightCommand::Probe, "probe"},
    {LightCommand::Start, "start"},
    {LightCommand::Stop, "stop"},
    {LightCommand::Program, "program"},
}};

} // namespace

std::optional<LightCommand> parseLightCommand(const std::string &text)
{
    for (const auto &[command, name] : kCommands) {
        // The match is exact and case-sensitive, so "Probe" or " probe" gives no command.
        if (text == name)
            return command;
    }
    return std::nullopt;
}

const char *lightCommandName(LightCommand command)
{
    for (const auto &[c, name] : kCommands) {
        if (c == command)
            return name;
    }
    // Only a value missing from the table, such as one cast from an integer, gets here; it yields
    // an empty name and never a null pointer.
    return "";
}

std::string lightCommandList()
{
    std::string list;
    for (const auto &[command, name] : kCommands) {
        // The separator goes before every name but the first, so no trailing comma is left.
        if (!list.empty())
            list += ", ";
        list += name;
    }
    return list;
}

} // namespace kovra
