/*
 * Keeps each edit gesture as one undo step that holds whole copies of the program from before and
 * after it. record() takes a snapshot, runs the gesture, and drops the step if the content did not
 * change. Otherwise it pushes a GestureCommand. That command puts one of its two snapshots back
 * into the live program on undo and redo, and it merges with the next step of the same key when
 * that step follows closely in time.
 */
#include "programhistory.h"

#include <QElapsedTimer>
#include <QUndoCommand>

namespace kovra {

namespace {

class GestureCommand final : public QUndoCommand {
public:
    GestureCommand(LightProgram &program, const QString &text, LightProgram before, LightProgram after,
                   bool setsModified, int mergeKey)
        : QUndoCommand(text)
        , m_program(program)
        , m_before(std::move(before))
        , m_after(std::move(after))
        , m_setsModified(setsModified)
        , m_mergeKey(mergeKey)
    {
        m_clock.start();
    }

    // The gesture has already run when the command is pushed.
    void redo() override
    {
        // QUndoStack::push calls redo() at once, and the gesture has already changed the program
        // by then, so the first call only marks the step done. Each later redo restores m_after.
        if (m_done)
            show(m_after);
        m_done = true;
    }
    void undo() override { show(m_before); }

    // QUndoStack offers a merge only between commands whose ids are equal and not -1, so a
    // mergeKey of 0 or less never merges.
    int id() const override { return m_mergeKey > 0 ? m_mergeKey : -1; }
    bool mergeWith(const QUndoCommand *other) override
    {
        const auto *next = static_cast<const GestureCommand *>(other);
        // The clock restarts on every merge, so a held drag keeps merging as long as each gap
        // stays within 1500 ms. For example, moves at 0, 1.2 and 2.4 s make a single step.
        if (m_clock.elapsed() > ProgramHistory::kMergeWithinMs)
            return false;
        m_after = next->m_after;
        m_setsModified = m_setsModified || next->m_setsModified;
        m_clock.start();
        // A drag that ends where it began becomes obsolete, and the stack removes it.
        if (m_after.sameContent(m_before))
            setObsolete(true);
        return true;
    }

private:
    void show(const LightProgram &content)
    {
        m_program.restoreContent(content);
        if (m_setsModified)
            m_program.setModified(true);
    }

    LightProgram &m_program;
    LightProgram m_before;
    LightProgram m_after;
    bool m_setsModified;
    int m_mergeKey;
    bool m_done = false;
    QElapsedTimer m_clock;
};

// A copy for keeping: the content and flags, without the window's listener.
LightProgram detached(const LightProgram &program)
{
    LightProgram copy = program;
    copy.setChangeListener(nullptr);
    return copy;
}

} // namespace

ProgramHistory::ProgramHistory(LightProgram &program)
    : m_program(program)
{
    // Past 200 steps, QUndoStack drops the oldest ones.
    m_stack.setUndoLimit(kLimit);
}

void ProgramHistory::record(const QString &text, const std::function<void()> &gesture, int mergeKey)
{
    LightProgram before = detached(m_program);
    // If the count is unchanged after the gesture, the gesture never marked the program modified,
    // so undoing or redoing it leaves the flag alone.
    const unsigned long marks = m_program.modifiedMarks();
    gesture();
    if (m_program.sameContent(before))
        return;
    const bool setsModified = m_program.modifiedMarks() != marks;
    m_stack.push(new GestureCommand(m_program, text, std::move(before), detached(m_program), setsModified, mergeKey));
}

} // namespace kovra
