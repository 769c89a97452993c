// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/programhistory.h"

namespace kovra {

ProgramHistory::Recorded ProgramHistory::record(const LightProgram &before, const LightProgram &after,
                                                bool setsModified, int mergeKey, Phrase name, Millis now)
{
    if (after.sameContent(before))
        return Recorded::Nothing;
    m_steps.erase(m_steps.begin() + static_cast<std::ptrdiff_t>(m_done), m_steps.end());
    if (mergeKey > 0 && m_done > 0) {
        Step &last = m_steps.back();
        if (last.mergeKey == mergeKey && now - last.at <= kMergeWithinMs) {
            last.after = after;
            last.setsModified = last.setsModified || setsModified;
            last.at = now;
            // Up and down again: back where it started, no step at all.
            if (last.after.sameContent(last.before)) {
                m_steps.pop_back();
                --m_done;
                return Recorded::MergedAway;
            }
            return Recorded::Merged;
        }
    }
    m_steps.push_back({before, after, setsModified, mergeKey, std::move(name), now});
    if (m_steps.size() > kLimit)
        m_steps.erase(m_steps.begin());
    m_done = m_steps.size();
    return Recorded::Added;
}

Phrase ProgramHistory::undoName() const
{
    return canUndo() ? m_steps[m_done - 1].name : Phrase{};
}

Phrase ProgramHistory::redoName() const
{
    return canRedo() ? m_steps[m_done].name : Phrase{};
}

std::optional<ProgramHistory::Restore> ProgramHistory::undo()
{
    if (!canUndo())
        return std::nullopt;
    const Step &step = m_steps[--m_done];
    return Restore{step.before, step.setsModified};
}

std::optional<ProgramHistory::Restore> ProgramHistory::redo()
{
    if (!canRedo())
        return std::nullopt;
    const Step &step = m_steps[m_done++];
    return Restore{step.after, step.setsModified};
}

void ProgramHistory::clear()
{
    m_steps.clear();
    m_done = 0;
}

} // namespace kovra
