// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Click to place: the one palette tile the pointer carries, for pupils who
// cannot hold a button down while moving. A click on a palette tile (or Space
// or Enter on it) picks it up: the tile shows the carried ring and the pointer
// a small copy of it. A click on a step tile, a marker panel or a condition
// slot then places it there with the editor command a drop there calls, so
// the same document call and the same modified, and the tile stays carried.
// Esc, a right-click anywhere in the window, a click on the carried tile, or
// a click anywhere that takes no tile (the background, a label) puts it down;
// a double-click on a repeat end asks its count whatever is carried. While a
// tile is carried the window says so in words (carryingText). Dragging is
// untouched: PaletteGesture tells a click on a palette tile from a drag.

#include <QCursor>
#include <QObject>
#include <QPointer>

#include <optional>

#include "model/palettetile.h"
#include "model/programedit.h"

class QMainWindow;

namespace kovra {

class EditorCommands;
class PaletteGesture;
class TileHalo;

class TilePicker final : public QObject {
    Q_OBJECT
public:
    // window: the main window the regions are on; this object is its child.
    // A click that gesture tells on a palette tile picks it up or puts it down.
    TilePicker(QMainWindow &window, const PaletteGesture &gesture, EditorCommands &commands);
    ~TilePicker() override;

    bool isCarrying() const { return m_carried.has_value(); }
    // What a screen reader is told while a tile is carried: "Carrying Red –
    // Esc puts it down"; "" while nothing is.
    QString carryingText() const;
    std::optional<PaletteTile> carried() const { return m_carried; }
    // The palette tile (paletteTile(i) or sensorTile(i)) that was picked up.
    QWidget *source() const { return m_source; }
    // Picks the tile up, or puts it down when it is the one carried.
    void toggle(QWidget *source);
    void putDown();

    // Places the carried tile as a drop on that control would. False, and
    // nothing happens, while nothing is carried.
    bool placeOnStep(int step);
    bool placeOnMarker(int column);
    bool placeOnSlot(int slot);

    // The pointer while carrying tile: an arrow with a small copy of the tile.
    static QCursor cursorFor(const PaletteTile &tile, qreal devicePixelRatio = 1.0);

signals:
    void carriedChanged();

private:
    // Places the carried tile with edit kind at at; false when none is carried.
    bool place(EditKind kind, int at);
    bool windowEvent(QWidget *receiver, QEvent *event);
    void announce(QWidget *source);

    QMainWindow &m_window;
    const PaletteGesture &m_gesture;
    EditorCommands &m_commands;

    QObject *m_windowWatch = nullptr;
    std::optional<PaletteTile> m_carried;
    QPointer<QWidget> m_source;
    QPointer<TileHalo> m_mark;
};

} // namespace kovra
