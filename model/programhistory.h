// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The undo history of the program, for every shell: what makes one step
// (a gesture that changed the program's content; one that changed nothing,
// a press or a refused drop, makes none, though it may set modified), when
// two gestures merge (slider moves and time changes of one control that
// follow each other within kMergeWithinMs: one drag, one run of key
// presses), when a merged step is dropped (back where it started: no step at
// all), how many are kept, and each step's name. A shell keeps only its menu
// and shortcuts, and shows what undo and redo give back.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/lightprogram.h"
#include "model/phrase.h"

namespace kovra {

class ProgramHistory final {
public:
    using Millis = std::int64_t;

    static constexpr std::size_t kLimit = 200;
    static constexpr Millis kMergeWithinMs = 1500;
    // Merge keys: gestures with the same key > 0 may merge; 0 never merges.
    static constexpr int kMergeLightThreshold = 1;
    static constexpr int kMergeSoundThreshold = 2;
    static constexpr int mergeTimeOf(int step) { return 100 + step; }

    enum class Recorded {
        Nothing,    // the content did not change: no step
        Added,      // a new step
        Merged,     // folded into the step before
        MergedAway, // folded into the step before, which then changed nothing: gone
    };

    // The gesture named name has turned before into after at now; setsModified:
    // it set the modified flag (undo and redo set it again).
    Recorded record(const LightProgram &before, const LightProgram &after, bool setsModified, int mergeKey,
                    Phrase name, Millis now);

    bool canUndo() const { return m_done > 0; }
    bool canRedo() const { return m_done < m_steps.size(); }
    // The name of the step undo or redo would take back or repeat; empty when none.
    Phrase undoName() const;
    Phrase redoName() const;

    // What undo or redo gives back: the content to show, and whether modified is set.
    struct Restore {
        LightProgram content;
        bool setsModified = false;
    };
    std::optional<Restore> undo();
    std::optional<Restore> redo();

    // Open starts a new history.
    void clear();
    // Steps kept, done and undone.
    std::size_t count() const { return m_steps.size(); }

private:
    struct Step {
        LightProgram before;
        LightProgram after;
        bool setsModified;
        int mergeKey;
        Phrase name;
        Millis at;
    };

    std::vector<Step> m_steps;
    std::size_t m_done = 0; // m_steps[0, m_done) are done, the rest can be redone
};

} // namespace kovra
