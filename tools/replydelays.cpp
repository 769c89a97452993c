// SPDX-License-Identifier: GPL-3.0-or-later
#include "replydelays.h"

namespace kovra {

void ReplyDelays::setFor(LightCommand command, std::chrono::milliseconds delay)
{
    // Setting a command again replaces its earlier delay.
    m_byCommand[command] = delay;
}

std::chrono::milliseconds ReplyDelays::forCommand(std::optional<LightCommand> command) const
{
    if (!command)
        return m_every;
    const auto own = m_byCommand.find(*command);
    // A command with no delay of its own waits the delay for every answer.
    return own == m_byCommand.end() ? m_every : own->second;
}

} // namespace kovra
