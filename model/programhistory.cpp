// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/programhistory.h"

#include <string>

#include "model/accessiblewords.h"

namespace kovra {

// Returns Nothing when the content is unchanged; otherwise it drops the redo tail, then either
// folds the gesture into the last step or appends a new one.
ProgramHistory::Recorded ProgramHistory::record(const LightProgram &before, const LightProgram &after,
                                                bool setsModified, int mergeKey, Phrase name, Millis now)
{
    // This check comes before the erase, so a gesture that changed nothing also keeps every undone
    // step available to redo.
    if (after.sameContent(before))
        return Recorded::Nothing;
    // A new gesture after undo makes the undone steps unreachable. For example, with 5 steps and
    // m_done 3, steps 3 and 4 are erased and back() becomes the last done step.
    m_steps.erase(m_steps.begin() + static_cast<std::ptrdiff_t>(m_done), m_steps.end());
    // After the erase, m_done > 0 means back() is the most recently done step; merge key 0 never
    // merges.
    if (mergeKey > 0 && m_done > 0) {
        Step &last = m_steps.back();
        // The window runs from the last merged gesture because at moves forward below, so a long
        // drag keeps merging as long as no gap reaches 1500 ms.
        if (last.mergeKey == mergeKey && now - last.at <= kMergeWithinMs) {
            // before stays that of the first gesture in the run; only after follows the latest
            // gesture.
            last.after = after;
            last.setsModified = last.setsModified || setsModified;
            last.at = now;
            // Up and down again: back where it started, no step at all.
            if (last.after.sameContent(last.before)) {
                // m_done equalled the size after the erase, so it drops by one with the step.
                m_steps.pop_back();
                --m_done;
                return Recorded::MergedAway;
            }
            return Recorded::Merged;
        }
    }
    m_steps.push_back({before, after, setsModified, mergeKey, std::move(name), now});
    // At 201 steps the oldest is dropped; m_done is set from the size afterwards, so it stays in
    // range.
    if (m_steps.size() > kLimit)
        m_steps.erase(m_steps.begin());
    m_done = m_steps.size();
    return Recorded::Added;
}

Phrase ProgramHistory::undoName() const
{
    // The step at m_done - 1 is the one undo would take back.
    return canUndo() ? m_steps[m_done - 1].name : Phrase{};
}

Phrase ProgramHistory::redoName() const
{
    // m_done indexes the first undone step, which redo would repeat.
    return canRedo() ? m_steps[m_done].name : Phrase{};
}

std::optional<ProgramHistory::Restore> ProgramHistory::undo()
{
    if (!canUndo())
        return std::nullopt;
    // Undo moves m_done back first and returns that step's before, while redo returns after and
    // then moves forward, so an undo followed by a redo goes through the same step.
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

namespace stepname {

namespace {

const char *const kDocument = "kovra::ProgramDocument";

Phrase number(int n)
{
    return Phrase::literally(std::to_string(n));
}

Phrase named(const char *text, std::vector<Phrase> args = {})
{
    return Phrase::words(text, std::move(args), kDocument);
}

// Conditions are numbered by their pair of slots: 0 and 1 are condition 1.
int condition(int slot)
{
    // For example, slots 2 and 3 give condition 2.
    return slot / 2 + 1;
}

} // namespace

// The tiles and switches by the words a screen reader hears for them.
Phrase tile(const PaletteTile &tile)
{
    return AccessibleWords::tile(tile);
}

// Steps and columns count from 0 in code and from 1 in names, so step 0 is heard as "step 1".
Phrase placeTile(int step, const PaletteTile &placed) { return named("%1 on step %2", {tile(placed), number(step + 1)}); }
Phrase placeSensorTile(int slot) { return named("Sensor tile in condition %1", {number(condition(slot))}); }
Phrase clearStep(int step) { return named("Delete step %1", {number(step + 1)}); }
Phrase insertColumn(int column) { return named("Add a column at %1", {number(column + 1)}); }
Phrase deleteColumn(int column) { return named("Delete column %1", {number(column + 1)}); }
Phrase timeOfStep(int step) { return named("Time of step %1", {number(step + 1)}); }
Phrase removeMarker(int column) { return named("Delete the marker on step %1", {number(column + 1)}); }
Phrase repeatCount(int column) { return named("Repeat count on step %1", {number(column + 1)}); }
Phrase clearCondition(int slot) { return named("Delete condition %1", {number(condition(slot))}); }
Phrase soundPanel(bool shownNow) { return named(shownNow ? "Hide sensor control B" : "Show sensor control B"); }
Phrase infraredPanel(bool shownNow) { return named(shownNow ? "Hide sensor control C" : "Show sensor control C"); }

Phrase sensorSwitch(bool sound, bool on)
{
    return AccessibleWords::switchName(sound, on);
}

Phrase threshold(bool light) { return named(light ? "Light sensor threshold" : "Sound sensor threshold"); }
Phrase reset() { return named("Reset"); }

} // namespace stepname

} // namespace kovra
