// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The light's commands take turns, in the order they were given, one at a
// time: a command given while another runs waits for it instead of being
// lost. A command the same as one that runs or waits is refused: a pupil
// who presses F8 twice sends the program once. A check of the ports (the
// browser's plug-in check) asked for while one runs waits, since ports may
// have come since it began; one asked for while another waits is that one.
//
// The shell gives each command, runs what next() hands it once nothing
// runs (and whatever else it waits for has ended), and says when it ended.

#include <deque>
#include <optional>

namespace kovra::protocol {

enum class LightCommand { Check, Transfer, TransferToAll, Start, Stop };

class CommandTurns final {
public:
    // False when the command is refused.
    bool give(LightCommand command);
    // The command whose turn it is, which runs from now; none while one runs
    // or none waits.
    std::optional<LightCommand> next();
    // The command that ran has ended.
    void ended() { m_running.reset(); }
    // Forgets every command, run or waiting (the window closes).
    void clear();

    std::optional<LightCommand> running() const { return m_running; }
    std::size_t waiting() const { return m_waiting.size(); }
    // No command runs or waits.
    bool idle() const { return !m_running && m_waiting.empty(); }

private:
    std::optional<LightCommand> m_running;
    std::deque<LightCommand> m_waiting;
};

} // namespace kovra::protocol
