// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An edit as the page hands it over: the model's ProgramEdit with the tile
// named by its text key ("led:3", "ledA:1").

#include <optional>
#include <string>

#include "model/programedit.h"

namespace kovra {

struct CoreEdit {
    EditKind kind = EditKind::PressStep;
    int at = 0;
    int value = 0;
    std::string tile;
    bool on = false;
    std::string chosen;
};

// The model's edit; none when it names a tile that does not exist.
std::optional<ProgramEdit> programEditOf(const CoreEdit &edit);

} // namespace kovra
