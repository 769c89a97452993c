// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/input/palettegesture.h"

#include <QApplication>
#include <QDrag>
#include <QMouseEvent>

#include "controls/twips.h"
#include "editor/dialogs/editorhooks.h"
#include "editor/look/artwork.h"
#include "editor/regions/lightsensorpanel.h"
#include "editor/regions/palette.h"
#include "editor/regions/palettedrag.h"
#include "editor/regions/picturebox.h"

namespace kovra {

// Registers every palette tile widget with the tile Palette::tileAt gives for its index, then the
// four sensor tile widgets with ledA(0..3).
PaletteGesture::PaletteGesture(const EditorRegions &regions, EditorHooks &hooks, QObject *parent)
    : QObject(parent), m_hooks(hooks)
{
    setObjectName(QStringLiteral("paletteGesture"));
    for (int i = 0; i < Palette::kTileCount; ++i)
        addSource(regions.palette->paletteTile(i), Palette::tileAt(i));
    for (int i = 0; i < 4; ++i)
        addSource(regions.light->sensorTile(i), PaletteTile::ledA(i));
}

void PaletteGesture::addSource(QWidget *source, const PaletteTile &tile)
{
    // Inserting a widget that is already registered replaces its tile.
    m_sources.insert(source, tile);
    source->installEventFilter(this);
}

std::optional<PaletteTile> PaletteGesture::tileOf(const QWidget *source) const
{
    const auto it = m_sources.constFind(source);
    if (it == m_sources.cend())
        return std::nullopt;
    return *it;
}

bool PaletteGesture::eventFilter(QObject *watched, QEvent *event)
{
    // Installed on the sources only; the tiles still see every event.
    auto *source = static_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        pressed(source, *static_cast<QMouseEvent *>(event), true);
        break;
    // mayClick is false here, so the matching release fails the click test in released().
    case QEvent::MouseButtonDblClick:
        pressed(source, *static_cast<QMouseEvent *>(event), false);
        break;
    case QEvent::MouseMove:
        moved(source, *static_cast<QMouseEvent *>(event));
        break;
    case QEvent::MouseButtonRelease:
        released(source, *static_cast<QMouseEvent *>(event));
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

// Only a left press starts a gesture. It replaces any press still undecided and records where it
// happened in global coordinates.
void PaletteGesture::pressed(QWidget *source, const QMouseEvent &mouse, bool mayClick)
{
    if (mouse.button() != Qt::LeftButton)
        return;
    m_pressed = source;
    m_pressedAt = mouse.globalPosition();
    m_mayClick = mayClick;
}

void PaletteGesture::moved(QWidget *source, const QMouseEvent &mouse)
{
    // A drag starts only for the widget that took the press, with the left button still down, once
    // the pointer is at least the start distance away.
    if (m_pressed != source || !(mouse.buttons() & Qt::LeftButton) || !movedFarFromPress(mouse))
        return;
    // Decided: whatever happens to the button now is the drag's.
    m_pressed = nullptr;
    drag(source);
}

void PaletteGesture::released(QWidget *source, const QMouseEvent &mouse)
{
    if (mouse.button() != Qt::LeftButton)
        return;
    // The release position is local to source, so it must fall inside its rect. With a start
    // distance of 10, a press at global (100,100) and a release at (104,105) are 9 apart, so this
    // is still a click.
    const bool click = m_pressed == source && m_mayClick && source->rect().contains(mouse.position().toPoint())
        && !movedFarFromPress(mouse);
    // Cleared on every left release, so a later release is never paired with this press.
    m_pressed = nullptr;
    if (click)
        emit clicked(source);
}

bool PaletteGesture::movedFarFromPress(const QMouseEvent &mouse) const
{
    // The Manhattan length is |dx| + |dy|.
    return (mouse.globalPosition() - m_pressedAt).manhattanLength() >= QApplication::startDragDistance();
}

void PaletteGesture::drag(QWidget *source)
{
    const auto tile = tileOf(source);
    if (!tile)
        return;
    // QPointer turns null if the drag is deleted during runDrag, which the check below relies on.
    QPointer<QDrag> drag = new QDrag(source);
    drag->setMimeData(palettedrag::mimeData(*tile));
    const QSize pictureSize = Twips::size(480, 480);
    drag->setPixmap(art::pixmap(art::kDragIcon, pictureSize, source->devicePixelRatioF()));
    // Puts the hot spot at the picture's centre, so the pointer sits in the middle of the dragged
    // icon.
    drag->setHotSpot(QPoint(pictureSize.width() / 2, pictureSize.height() / 2));
    m_hooks.runDrag(*drag, Qt::CopyAction);
    // A drag Qt has run deletes itself; one the hooks did not run goes here.
    if (drag)
        drag->deleteLater();
}

} // namespace kovra
