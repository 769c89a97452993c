// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How every line of the emulator behaves: they all share one mode, one set
// of refused and garbled commands and the same answer delays.

#include <chrono>
#include <set>

#include "tools/emulatormode.h"
#include "tools/lightcommand.h"
#include "tools/replydelays.h"

namespace kovra {

struct LightSettings {
    EmulatorMode mode = EmulatorMode::Normal;
    std::set<LightCommand> refused;
    // Commands whose answers go out with a wrong check byte, whatever the mode.
    std::set<LightCommand> garbled;
    ReplyDelays delays;
    // Switched off for this long after the emulator starts: it reads and
    // logs what arrives, answers and does nothing, then behaves as the mode says.
    std::chrono::milliseconds offFor{0};
};

} // namespace kovra
