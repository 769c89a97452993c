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
// untouched.
//
// A palette press still starts a drag at once; a press and release on the
// same tile without moving (a drag that ends where it began) is the click.

#include <QCursor>
#include <QHash>
#include <QObject>
#include <QPointF>
#include <QPointer>

#include <optional>

#include "editor/regions/editorregions.h"
#include "model/palettetile.h"

class QMainWindow;

namespace kovra {

class EditorCommands;
class TileHalo;

class TilePicker final : public QObject {
    Q_OBJECT
public:
    // window: the main window the regions are on; this object is its child.
    TilePicker(QMainWindow &window, const EditorRegions &regions, EditorCommands &commands);
    ~TilePicker() override;

    bool isCarrying() const { return m_carried.has_value(); }
    // What a screen reader is told while a tile is carried: "Carrying Red –
    // Esc puts it down"; "" while nothing is.
    QString carryingText() const;
    std::optional<PaletteTile> carried() const { return m_carried; }
    // The palette tile (paletteTile(i) or sensorTile(i)) that was picked up.
    QWidget *source() const { return m_source; }
    // The tile a palette or sensor tile widget stands for.
    std::optional<PaletteTile> tileOf(const QWidget *source) const;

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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void sourceEvent(QWidget *source, QEvent *event);
    void dragEnded(QWidget *source);
    bool windowEvent(QWidget *receiver, QEvent *event);
    void announce(QWidget *source);

    QMainWindow &m_window;
    EditorCommands &m_commands;
    QHash<const QWidget *, PaletteTile> m_sources;

    QObject *m_windowWatch = nullptr;
    std::optional<PaletteTile> m_carried;
    QPointer<QWidget> m_source;
    QPointer<TileHalo> m_mark;

    // The press that may become a click.
    QPointer<QWidget> m_pressed;
    QPointF m_pressedAt;
};

} // namespace kovra
