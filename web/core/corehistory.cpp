// SPDX-License-Identifier: GPL-3.0-or-later
#include "corehistory.h"

#include "model/programedit.h"

using emscripten::val;

namespace kovra {

// Reused so that undo and redo names reach the page as the same phrase objects the protocol
// bindings hand out.
val phraseValue(const Phrase &phrase); // protocolbindings.cpp

ProgramHistory::Recorded CoreHistory::record(const CoreProgram &before, const CoreProgram &after, bool setsModified,
                                             const CoreEdit &edit, double now)
{
    // An edit naming an unknown tile is still recorded, but with a default EditStep, so its merge
    // key and name are the defaults.
    const std::optional<ProgramEdit> known = programEditOf(edit);
    // The step is named from before, the program the edit ran on, not from its result.
    EditStep step = known ? editStep(*known, before.program()) : EditStep{};
    // The cast truncates now to whole milliseconds for the history's merge timing.
    return m_history.record(before.program(), after.program(), setsModified, step.mergeKey, std::move(step.name),
                            static_cast<ProgramHistory::Millis>(now));
}

val CoreHistory::undoName() const
{
    return phraseValue(m_history.undoName());
}

val CoreHistory::redoName() const
{
    return phraseValue(m_history.redoName());
}

bool CoreHistory::undoInto(CoreProgram &program)
{
    // An empty result means there is nothing to take back, and program is left as it was.
    const auto back = m_history.undo();
    if (!back)
        return false;
    program.restoreFrom(back->content, back->setsModified);
    return true;
}

bool CoreHistory::redoInto(CoreProgram &program)
{
    // As with undo, an empty result leaves program untouched and returns false.
    const auto again = m_history.redo();
    if (!again)
        return false;
    program.restoreFrom(again->content, again->setsModified);
    return true;
}

} // namespace kovra
