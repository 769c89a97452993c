// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/gesturecommand.h"

#include "editor/document/programdocument.h"

namespace kovra {

// Both snapshots come from the caller, which has already run the gesture; the clock started here
// is what mergeWith measures from.
GestureCommand::GestureCommand(ProgramDocument &document, const QString &text, LightProgram before,
                               LightProgram after, bool setsModified, int mergeKey)
    : QUndoCommand(text)
    , m_document(document)
    , m_before(std::move(before))
    , m_after(std::move(after))
    , m_setsModified(setsModified)
    , m_mergeKey(mergeKey)
{
    m_clock.start();
}

void GestureCommand::redo()
{
    // QUndoStack::push calls redo at once, while the program already holds m_after, so that first
    // call only sets m_done and each later redo restores m_after.
    if (m_done)
        m_document.restore(m_after, m_setsModified);
    m_done = true;
}

void GestureCommand::undo()
{
    m_document.restore(m_before, m_setsModified);
}

bool GestureCommand::mergeWith(const QUndoCommand *other)
{
    const auto *next = static_cast<const GestureCommand *>(other);
    // The clock restarts on each merge, so a run of gestures keeps merging while each follows the
    // one before within the window.
    if (m_clock.elapsed() > ProgramDocument::kMergeWithinMs)
        return false;
    m_after = next->m_after;
    m_setsModified = m_setsModified || next->m_setsModified;
    m_clock.start();
    // Back where it started (up and down again): no step at all.
    if (m_after.sameContent(m_before))
        setObsolete(true);
    return true;
}

} // namespace kovra
