// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/programdocument.h"


namespace kovra {

namespace {

// The edits' step names (model/programedit.cpp), listed for lupdate.
[[maybe_unused]] const char *const kStepNames[] = {
    QT_TRANSLATE_NOOP("kovra::ProgramDocument", "%1 on step %2"),
    QT_TRANSLATE_NOOP("kovra::ProgramDocument", "Sensor tile in condition %1"),
    QT_TRANSLATE_NOOP("kovra::ProgramDocument", "Delete step %1"),
    QT_TRANSLATE_NOOP("kovra::ProgramDocument", "Add a column at %1"),
    QT_TRANSLATE_NOOP("kovra::ProgramDocument", "Delete column %1"),
    QT_TRANSLATE_NOOP("kovra::ProgramDocument", "Time of step %1"),
    QT_TRANSLATE_NOOP("kovra::ProgramDocument", "Delete the marker on step %1"),
    QT_TRANSLATE_NOOP("kovra::ProgramDocument", "Repeat count on step %1"),
    QT_TRANSLATE_NOOP("kovra::ProgramDocument", "Delete condition %1"),
    QT_TRANSLATE_NOOP("kovra::ProgramDocument", "Hide sensor control B"),
    QT_TRANSLATE_NOOP("kovra::ProgramDocument", "Show sensor control B"),
    QT_TRANSLATE_NOOP("kovra::ProgramDocument", "Hide sensor control C"),
    QT_TRANSLATE_NOOP("kovra::ProgramDocument", "Show sensor control C"),
    QT_TRANSLATE_NOOP("kovra::ProgramDocument", "Light sensor threshold"),
    QT_TRANSLATE_NOOP("kovra::ProgramDocument", "Sound sensor threshold"),
    QT_TRANSLATE_NOOP("kovra::ProgramDocument", "Reset"),
};

// The first and last index where two step arrays differ in what the test says.
template <typename Differs>
void changedRange(const LightProgram &a, const LightProgram &b, Differs differs, int &first, int &last)
{
    // -1 for both means no step differs. The range is inclusive and may span unchanged steps: if
    // only steps 3 and 7 differ, first is 3 and last is 7.
    first = -1;
    last = -1;
    for (int i = 0; i < LightProgram::kStepCount; ++i) {
        if (differs(a.step(i), b.step(i))) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
}

} // namespace

// The history hands what undo and redo give back to restore, so they announce their changes as any
// edit does.
ProgramDocument::ProgramDocument(QObject *parent)
    : QObject(parent)
    , m_history([this](const LightProgram &content, bool setsModified) { restore(content, setsModified); }, this)
{
}

EditAnswer ProgramDocument::apply(const ProgramEdit &edit)
{
    const LightProgram before = m_program;
    // The step sets modified only when the edit changed these marks, compared after the edit.
    const unsigned long marks = m_program.modifiedMarks();
    const EditAnswer answer = applyEdit(m_program, edit);
    // The signals go out before the step is recorded, so the window has redrawn before the
    // history's changed signal updates the menu items.
    announce(before);
    EditStep step = editStep(edit, before);
    // Whether this adds a step, merges it into the last one or adds nothing is left to the
    // history.
    m_history.record(before, m_program, m_program.modifiedMarks() != marks, step.mergeKey, std::move(step.name));
    return answer;
}

void ProgramDocument::announce(const LightProgram &before)
{
    int first = 0;
    int last = 0;
    // Colour and time changes are reported apart from marker changes, so each signal names only
    // its own range.
    changedRange(before, m_program,
                 [](const ProgramStep &a, const ProgramStep &b) { return a.color != b.color || a.timeCode != b.timeCode; },
                 first, last);
    if (first >= 0)
        emit stepsChanged(first, last);
    changedRange(before, m_program, [](const ProgramStep &a, const ProgramStep &b) { return a.marker != b.marker; },
                 first, last);
    if (first >= 0)
        emit markersChanged(first, last);
    if (!(before.sensors() == m_program.sensors()))
        emit sensorsChanged();
    // modifiedChanged fires only when the flag really differs, including a change made by restore,
    // setModified or transferFrame.
    if (before.modified() != m_program.modified())
        emit modifiedChanged(m_program.modified());
}

void ProgramDocument::restore(const LightProgram &content, bool setsModified)
{
    const LightProgram before = m_program;
    m_program.restoreContent(content);
    // Only a true setsModified touches the flag here, and then only to raise it, never to clear
    // it.
    if (setsModified)
        m_program.setModified(true);
    announce(before);
}

void ProgramDocument::replace(const LightProgram &opened)
{
    // No announce here: replaced is the only signal, and listeners redraw everything on it.
    // Clearing the history keeps any step from restoring content of the previous program.
    m_program.replaceWith(opened);
    m_history.clear();
    emit replaced();
}

void ProgramDocument::setModified(bool modified)
{
    const LightProgram before = m_program;
    m_program.setModified(modified);
    announce(before);
}

DeviceFrame ProgramDocument::transferFrame()
{
    const LightProgram before = m_program;
    // Building the frame may change the program (hidden sensors switched off); announce reports
    // that, and no undo step is recorded for it.
    const DeviceFrame frame = buildTransferFrame(m_program);
    announce(before);
    return frame;
}

} // namespace kovra
