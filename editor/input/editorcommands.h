// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every gesture of the editor, one named operation each. The mouse (through
// the regions' signals, which the window connects here), click-to-place, the
// keyboard and a screen reader's actions all call these, so a gesture does
// the same whichever way it comes in: the same document call, the same
// modified and the same undo step. The popups and the cycle dialog are asked
// through the window's EditorHooks.

#include <QObject>
#include <QPoint>

#include "model/programedit.h"

class QAction;
class QMenu;
class QWidget;

namespace kovra {

class EditorHooks;
class LightProgram;
class ProgramDocument;

class EditorCommands final : public QObject {
    Q_OBJECT
public:
    // The window's two popups and their items.
    struct Popups {
        QMenu *step = nullptr;            // a step: "&Delete", "Delete a column", "Add a column"
        QAction *deleteStep = nullptr;
        QAction *deleteColumn = nullptr;
        QAction *addColumn = nullptr;
        QMenu *remove = nullptr;          // a marker panel or a condition slot: "&Delete"
        QAction *removeItem = nullptr;
    };

    // window: the parent of the dialogs these open, and of this object.
    EditorCommands(ProgramDocument &document, EditorHooks &hooks, const Popups &popups, QWidget *window);

    const LightProgram &program() const;

    // An edit of the program (a tile placed, a step, marker or condition
    // deleted, a column deleted or added, a time, a switch, a slider moved).
    void edit(const ProgramEdit &edit);

    // The cycle dialog for a repeat end; false when the marker has no count.
    bool chooseRepeatCount(int column);
    // A press on a step, a marker panel or a condition slot: the right button
    // opens its popup at globalPos first and acts on the item chosen.
    void pressStep(int step, Qt::MouseButton button, const QPoint &globalPos);
    void pressMarker(int column, Qt::MouseButton button, const QPoint &globalPos);
    void pressSlot(int slot, Qt::MouseButton button, const QPoint &globalPos);

    // The send and report icons (and Run, Data transfer).
    void send();
    void report();

    // What the popups were last opened for.
    int popupStep() const { return m_popupStep; }
    int filterTarget() const { return m_filterTarget; }
    bool filterOnSensor() const { return m_filterOnSensor; }

signals:
    // The program should go to the light; the window's device side does it.
    void sendRequested();

private:
    ProgramDocument &m_document;
    EditorHooks &m_hooks;
    Popups m_popups;
    QWidget *m_window;

    int m_popupStep = 0;
    int m_filterTarget = 0;
    bool m_filterOnSensor = false;
};

} // namespace kovra
