// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's undo history for the page: the core's ProgramHistory, with
// each gesture named by the operation that ran, so the core decides the
// step's name and whether it merges, and the page only shows and asks.

#include <emscripten/val.h>

#include <string>

#include "coreprogram.h"
#include "model/programhistory.h"

namespace kovra {

class CoreHistory final {
public:
    // The gesture operation (placeColor, setTimeCode, clickSound ...) turned
    // before into after at now; index: its step, column or slot; tileKey:
    // the tile placed; flag: the switch's new state, or whether the panel
    // was shown before its toggle. "nothing", "added", "merged" or "mergedAway".
    std::string record(const CoreProgram &before, const CoreProgram &after, bool setsModified,
                       const std::string &operation, int index, const std::string &tileKey, bool flag, double now);

    bool canUndo() const { return m_history.canUndo(); }
    bool canRedo() const { return m_history.canRedo(); }
    emscripten::val undoName() const;
    emscripten::val redoName() const;
    // Takes back (or repeats) a step in program; false when there is none.
    bool undoInto(CoreProgram &program);
    bool redoInto(CoreProgram &program);
    void clear() { m_history.clear(); }
    int count() const { return static_cast<int>(m_history.count()); }

private:
    ProgramHistory m_history;
};

} // namespace kovra
