// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's undo history for the page: the core's ProgramHistory, with
// each step named by the edit that ran, so the core decides the step's name
// and whether it merges, and the page only shows and asks.

#include <emscripten/val.h>

#include <string>

#include "coreprogram.h"
#include "model/programhistory.h"

namespace kovra {

class CoreHistory final {
public:
    // edit turned before into after at now; the core names the step and
    // decides whether it merges.
    ProgramHistory::Recorded record(const CoreProgram &before, const CoreProgram &after, bool setsModified,
                                    const CoreEdit &edit, double now);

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
