// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocol/commandturns.h"

#include <algorithm>

namespace kovra::protocol {

bool CommandTurns::give(LightCommand command)
{
    // A command already waiting is always refused. A command already running is refused too,
    // except Check, which may wait behind a running Check.
    if (std::find(m_waiting.begin(), m_waiting.end(), command) != m_waiting.end())
        return false;
    if (command != LightCommand::Check && m_running == command)
        return false;
    m_waiting.push_back(command);
    return true;
}

std::optional<LightCommand> CommandTurns::next()
{
    // Hands out a command only once nothing runs, so the shell must call ended() before the next
    // one can start. The front of the queue goes first.
    if (m_running || m_waiting.empty())
        return std::nullopt;
    m_running = m_waiting.front();
    m_waiting.pop_front();
    return m_running;
}

void CommandTurns::clear()
{
    m_running.reset();
    m_waiting.clear();
}

} // namespace kovra::protocol
