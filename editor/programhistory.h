#pragma once
// Undo and redo for the program on screen. Every gesture that edits the
// program runs through record(): the program before and after is kept, so
// one gesture is one step, and a gesture that changes nothing (a press, a
// refused drop) leaves no step. Undo and redo set `modified` as the gesture
// they take back or repeat does: undoing a drop sets it, undoing a time
// change or Reset (which leave it alone) leaves it alone.
//
// Slider moves and time changes of the same control that follow each other
// closely (one drag, one run of key presses or of a held arrow) merge into
// one step.

#include <QString>
#include <QUndoStack>
#include <functional>

#include "model/lightprogram.h"

namespace kovra {

class ProgramHistory final {
public:
    static constexpr int kLimit = 200;
    static constexpr int kMergeWithinMs = 1500;

    explicit ProgramHistory(LightProgram &program);

    // Runs the gesture and keeps it as one step named text ("Red on step 3").
    // mergeKey > 0 lets the step merge with the one before of the same key.
    void record(const QString &text, const std::function<void()> &gesture, int mergeKey = 0);
    // Opening a file starts a new history.
    void clear() { m_stack.clear(); }

    QUndoStack &stack() { return m_stack; }

private:
    LightProgram &m_program;
    QUndoStack m_stack;
};

} // namespace kovra
