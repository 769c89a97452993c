// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How long the emulator waits before each answer: one delay for every
// answer, which a command's own delay overrides for that command's answers.

#include <chrono>
#include <map>
#include <optional>

#include "tools/lightcommand.h"

namespace kovra {

class ReplyDelays final {
public:
    explicit ReplyDelays(std::chrono::milliseconds every = std::chrono::milliseconds::zero())
        : m_every(every)
    {
    }

    void setFor(LightCommand command, std::chrono::milliseconds delay);
    // The answer to an unknown frame waits the delay for every answer.
    std::chrono::milliseconds forCommand(std::optional<LightCommand> command) const;

private:
    std::chrono::milliseconds m_every;
    std::map<LightCommand, std::chrono::milliseconds> m_byCommand;
};

} // namespace kovra
