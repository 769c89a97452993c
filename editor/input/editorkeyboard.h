// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The whole editor from the keyboard. Every control that takes part in
// editing takes the focus and shows it with a focus frame (after a key, not
// after a click, so the mouse sees the window as it always was). Tab and
// Shift+Tab stop once per group, in reading order: the palette, the step
// strip, the focused column's time, sensor control A's tiles, its slots and
// threshold, B's ON/OFF pair and threshold, C's pair, the send and report
// icons. Inside a group the arrow keys move, and the group remembers where.
//
// What a key means is the core's key map (model/keymap.h), which the browser
// asks too; this class carries it out with the same editor commands as the
// mouse's gestures: Space or Enter picks up a palette tile (TilePicker) or
// places the carried one; 1 to 8 on a step place that palette colour there;
// Delete is the popup's "&Delete"; the Menu key or Shift+F10 opens the popup
// a right button opens; Enter on a repeat end asks the count as a
// double-click does; a time spinner's arrows, Home and End move its spin
// button. A control is known by its ControlId.
//
// The keys reach this class through the window, which keeps every control:
// a control ignores the keys it has no use for and Qt passes them up to the
// window. The controls are watched only for what Qt tells no container: where
// the focus came from and whether the mouse or the keys are in use, which
// decide whether the focus frame shows.

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

#include <optional>

#include "editor/regions/controlid.h"
#include "editor/regions/editorregions.h"
#include "editor/regions/tilehalo.h"
#include "model/keymap.h"

class QKeyEvent;
class QWidget;

namespace kovra {

class EditorCommands;
class TilePicker;

class EditorKeyboard final : public QObject {
    Q_OBJECT
public:
    using Kind = ControlId::Kind;
    using Control = ControlId;

    // window: the main window the regions are on; this object is its child.
    EditorKeyboard(QWidget &window, const EditorRegions &regions, TilePicker &picker, EditorCommands &commands);
    ~EditorKeyboard() override;

    // What a control is, for the controls this class looks after.
    std::optional<Control> controlOf(const QWidget *widget) const;

    // The control's main gesture, as Space or Enter gives it: pick up, place,
    // click, ask the repeat count. False when it has none just now.
    bool activate(QWidget *widget);
    // Opens the control's popup as a right-click does. False when it has none.
    bool openMenu(QWidget *widget);
    // The popup's "&Delete" for a step, marker or slot. False for other controls.
    bool clear(QWidget *widget);

    // A key that the focused control left to its window, as Qt hands a key
    // on to the containers of the control that ignored it. False when the
    // key means nothing to the control.
    bool keyPressed(QWidget *focus, QKeyEvent *key);

    // The focus frame, shown while a control of ours has the focus after a key.
    TileHalo *focusFrame() const { return m_frame; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Group {
        QList<QWidget *> members;
        int current = 0;
    };

    void take(QWidget *widget);
    void buildTabOrder();
    void setCurrent(Group &group, int index);
    void setStripCurrent(int row, int column);
    bool handleKey(QWidget *widget, const Control &control, QKeyEvent *key);
    bool perform(QWidget *widget, const Control &control, const KeyAction &action);
    bool move(QWidget *widget, const Control &control, const KeyAction &action);
    bool moveInGroup(Group &group, int index);
    bool moveInStrip(int row, int column);
    bool change(const Control &control, const KeyAction &action);
    static int rowOf(const Control &control);
    void focusArrived(QWidget *widget, Qt::FocusReason reason);
    void showFrame();
    void keepColumnInView(int column);
    Group *groupOf(const Control &control);
    QWidget *stripWidget(int row, int column) const;

    QWidget &m_window;
    EditorRegions m_regions;
    QPointer<QWidget> m_client;   // gone once the window is closing
    TilePicker &m_picker;
    EditorCommands &m_commands;
    QHash<const QWidget *, Control> m_controls;
    Group m_palette;
    Group m_sensorTiles;
    Group m_slots;
    Group m_soundSwitch;
    Group m_infraredSwitch;
    int m_stripRow = 1;   // 0 marker panels, 1 step tiles
    int m_stripColumn = 0;
    bool m_keyboardMode = false;
    QPointer<TileHalo> m_frame;
};

} // namespace kovra
