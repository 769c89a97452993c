// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How every line of the emulator behaves: they all share one mode, one set
// of refused commands and the same answer delays.

#include <set>

#include "tools/emulatormode.h"
#include "tools/lightcommand.h"
#include "tools/replydelays.h"

namespace kovra {

struct LightSettings {
    EmulatorMode mode = EmulatorMode::Normal;
    std::set<LightCommand> refused;
    ReplyDelays delays;
};

} // namespace kovra
