// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/input/editorcommands.h"

#include "editor/dialogs/editorhooks.h"
#include "editor/document/programdocument.h"

namespace kovra {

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

void EditorCommands::placeOnStep(int step, const PaletteTile &tile)
{
    m_document.placeColor(step, tile);
}

void EditorCommands::placeOnMarker(int column, const PaletteTile &tile)
{
    m_document.placeMarker(column, tile);
}

void EditorCommands::placeOnSlot(int slot, const PaletteTile &tile)
{
    m_document.placeSensorTile(slot, tile);
}

void EditorCommands::clearStep(int step)
{
    m_document.clearStep(step);
}

void EditorCommands::removeMarker(int column)
{
    m_document.removeMarker(column);
}

void EditorCommands::clearSlot(int slot)
{
    m_document.clearSensorPair(slot);
}

void EditorCommands::deleteColumn(int column)
{
    m_document.deleteColumn(column);
}

void EditorCommands::addColumn(int column)
{
    m_document.insertColumn(column);
}

void EditorCommands::setTime(int step, int position)
{
    m_document.setTimeCode(step, position);
}

bool EditorCommands::chooseRepeatCount(int column)
{
    const LightProgram &p = program();
    if (!p.hasRepeatCount(column)) {
        // Nothing to ask; the rules still see the gesture.
        m_document.setRepeatCount(column, std::string());
        return false;
    }
    m_document.setRepeatCount(column, m_hooks.askRepeatCount(m_window, p.step(column).marker.text()));
    return true;
}

void EditorCommands::switchSound(bool on)
{
    m_document.clickSound(on);
}

void EditorCommands::switchInfrared(bool on)
{
    m_document.clickInfrared(on);
}

void EditorCommands::moveLightThreshold(int value)
{
    m_document.setLightThreshold(value);
}

void EditorCommands::moveSoundThreshold(int value)
{
    m_document.setSoundThreshold(value);
}

void EditorCommands::pressStep(int step, Qt::MouseButton button, const QPoint &globalPos)
{
    if (button == Qt::RightButton) {
        m_popupStep = step;
        QAction *chosen = m_hooks.popup(m_popups.step, globalPos);
        if (chosen == m_popups.deleteStep)
            clearStep(m_popupStep);
        else if (chosen == m_popups.deleteColumn)
            deleteColumn(m_popupStep);
        else if (chosen == m_popups.addColumn)
            addColumn(m_popupStep);
    }
    m_document.pressStep(step);
}

void EditorCommands::pressMarker(int column, Qt::MouseButton button, const QPoint &globalPos)
{
    if (button == Qt::RightButton) {
        m_filterOnSensor = false;
        m_filterTarget = column;
        if (m_hooks.popup(m_popups.remove, globalPos) == m_popups.removeItem)
            removeMarker(m_filterTarget);
    }
    m_document.pressMarkerPanel(column);
}

void EditorCommands::pressSlot(int slot, Qt::MouseButton button, const QPoint &globalPos)
{
    if (button == Qt::RightButton) {
        m_filterTarget = slot;
        m_filterOnSensor = true;
        if (m_hooks.popup(m_popups.remove, globalPos) == m_popups.removeItem)
            clearSlot(m_filterTarget);
    } else {
        m_filterOnSensor = false;
    }
    m_document.pressSensorSlot(slot);
}

void EditorCommands::send()
{
    emit sendRequested();
}

void EditorCommands::report()
{
    m_hooks.showReport(m_window, program());
}

} // namespace kovra
