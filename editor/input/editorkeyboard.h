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
// The keys enter the window as the mouse's gestures do: Space or Enter picks
// up a palette tile (TilePicker) or places the carried one; 1 to 8 on a step
// drop that palette colour there; Delete is the popup's "&Delete"; the Menu
// key or Shift+F10 opens the popup through the same press signal a right
// button sends; Enter on a repeat end asks the count as a double-click does.
// The time spinners keep their own arrows, Home and End.

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

#include <optional>

#include "editor/regions/tilehalo.h"

class QKeyEvent;
class QWidget;

namespace kovra {

class MainWindow;
class TilePicker;

class EditorKeyboard final : public QObject {
    Q_OBJECT
public:
    enum class Kind { PaletteTile, SensorTile, Marker, Step, Time, Slot, Switch, Slider, Icon };
    struct Control {
        Kind kind;
        int index;   // tile, column, slot; Switch: 0/1 sound ON/OFF, 2/3 infrared; Slider: 0 sound, 1 light; Icon: 0 send, 1 report
    };

    EditorKeyboard(MainWindow &window, TilePicker &picker);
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

    // The focus frame, shown while a control of ours has the focus after a key.
    TileHalo *focusFrame() const { return m_frame; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Group {
        QList<QWidget *> members;
        int current = 0;
    };

    void take(QWidget *widget, Kind kind, int index);
    void buildTabOrder();
    void setCurrent(Group &group, int index);
    void setStripCurrent(int row, int column);
    bool handleKey(QWidget *widget, const Control &control, QKeyEvent *key);
    bool moveInGroup(Group &group, int index);
    bool moveInStrip(int row, int column);
    bool stepSlider(int which, int key);
    void focusArrived(QWidget *widget, Qt::FocusReason reason);
    void showFrame();
    void keepColumnInView(int column);
    Group *groupOf(const Control &control);
    QWidget *stripWidget(int row, int column) const;

    MainWindow &m_window;
    TilePicker &m_picker;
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
