// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/input/editorcommands.h"

#include "editor/dialogs/editorhooks.h"
#include "editor/document/programdocument.h"

namespace kovra {

// Parented to the window, so Qt deletes this object with it; the document and hooks are held by
// reference and must outlive it.
EditorCommands::EditorCommands(ProgramDocument &document, EditorHooks &hooks, const Popups &popups,
                               QWidget *window)
    : QObject(window), m_document(document), m_hooks(hooks), m_popups(popups), m_window(window)
{
    setObjectName(QStringLiteral("editorCommands"));
}

const LightProgram &EditorCommands::program() const
{
    return m_document.program();
}

void EditorCommands::edit(const ProgramEdit &edit)
{
    m_document.apply(edit);
}

bool EditorCommands::chooseRepeatCount(int column)
{
    const LightProgram &p = program();
    if (!p.hasRepeatCount(column)) {
        // Nothing to ask; the rules still see the gesture.
        m_document.apply({.kind = EditKind::SetRepeatCount, .at = column});
        return false;
    }
    // Only a step whose marker has a repeat count reaches here: the dialog is shown with that
    // marker's text, its answer goes into the edit as `chosen`, and true tells the caller a dialog
    // was asked.
    m_document.apply({.kind = EditKind::SetRepeatCount,
                      .at = column,
                      .chosen = m_hooks.askRepeatCount(m_window, p.step(column).marker.text())});
    return true;
}

void EditorCommands::pressStep(int step, Qt::MouseButton button, const QPoint &globalPos)
{
    if (button == Qt::RightButton) {
        // Stored before the popup opens, so popupStep() already names this step while the menu is
        // up.
        m_popupStep = step;
        QAction *chosen = m_hooks.popup(m_popups.step, globalPos);
        if (chosen == m_popups.deleteStep)
            edit({.kind = EditKind::ClearStep, .at = m_popupStep});
        else if (chosen == m_popups.deleteColumn)
            edit({.kind = EditKind::DeleteColumn, .at = m_popupStep});
        else if (chosen == m_popups.addColumn)
            edit({.kind = EditKind::InsertColumn, .at = m_popupStep});
    }
    // Applied for either button and after any popup edit, so a right press also counts as a press
    // on the step.
    edit({.kind = EditKind::PressStep, .at = step});
}

void EditorCommands::pressMarker(int column, Qt::MouseButton button, const QPoint &globalPos)
{
    if (button == Qt::RightButton) {
        // Cleared so that filterTarget is read as a marker column, not a condition slot.
        m_filterOnSensor = false;
        m_filterTarget = column;
        if (m_hooks.popup(m_popups.remove, globalPos) == m_popups.removeItem)
            edit({.kind = EditKind::RemoveMarker, .at = m_filterTarget});
    }
    edit({.kind = EditKind::PressMarkerPanel, .at = column});
}

void EditorCommands::pressSlot(int slot, Qt::MouseButton button, const QPoint &globalPos)
{
    if (button == Qt::RightButton) {
        m_filterTarget = slot;
        m_filterOnSensor = true;
        if (m_hooks.popup(m_popups.remove, globalPos) == m_popups.removeItem)
            edit({.kind = EditKind::ClearSensorPair, .at = m_filterTarget});
    } else {
        // A left press clears the flag too; only a right press on a slot leaves it set.
        m_filterOnSensor = false;
    }
    edit({.kind = EditKind::PressSensorSlot, .at = slot});
}

void EditorCommands::send()
{
    // Only announces the request; the window's device side does the sending.
    emit sendRequested();
}

void EditorCommands::report()
{
    m_hooks.showReport(m_window, program());
}

} // namespace kovra
