// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/input/tilepicker.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

#include <functional>

#include "editor/document/controlwords.h"
#include "controls/markerpanel.h"
#include "editor/input/editorcommands.h"
#include "editor/input/keystroke.h"
#include "editor/look/artwork.h"
#include "editor/regions/controlid.h"
#include "editor/input/palettegesture.h"
#include "editor/regions/tilehalo.h"
#include "model/accessiblewords.h"
#include "model/keymap.h"
#include "model/lightprogram.h"

namespace kovra {

namespace {

// Hands the events of whatever it watches to a function.
class EventHook final : public QObject {
public:
    EventHook(QObject *parent, std::function<bool(QObject *, QEvent *)> handler)
        : QObject(parent), m_handler(std::move(handler))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override { return m_handler(watched, event); }

private:
    std::function<bool(QObject *, QEvent *)> m_handler;
};

} // namespace

TilePicker::TilePicker(QMainWindow &window, const PaletteGesture &gesture, EditorCommands &commands)
    : QObject(&window), m_window(window), m_gesture(gesture), m_commands(commands)
{
    setObjectName(QStringLiteral("tilePicker"));
    connect(&gesture, &PaletteGesture::clicked, this, &TilePicker::toggle);

    // Watches the whole application only while a tile is carried.
    m_windowWatch = new EventHook(this, [this](QObject *watched, QEvent *event) {
        if (!m_carried || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        return widget->window() == &m_window && windowEvent(widget, event);
    });
}

TilePicker::~TilePicker()
{
    qApp->removeEventFilter(m_windowWatch);
    delete m_mark;
}

void TilePicker::toggle(QWidget *source)
{
    const auto tile = m_gesture.tileOf(source);
    if (!tile)
        return;
    if (m_carried && m_source == source) {
        putDown();
        return;
    }
    QWidget *before = m_source;
    if (!m_carried)
        qApp->installEventFilter(m_windowWatch);   // Esc and right-clicks anywhere in the window
    m_carried = tile;
    m_source = source;
    if (!m_mark)
        m_mark = new TileHalo(TileHalo::Kind::Carried);
    m_mark->setTarget(source);
    m_window.centralWidget()->setCursor(cursorFor(*tile, m_window.devicePixelRatioF()));
    if (before && before != source)
        announce(before);
    announce(source);
    emit carriedChanged();
}

void TilePicker::putDown()
{
    if (!m_carried)
        return;
    qApp->removeEventFilter(m_windowWatch);
    QWidget *before = m_source;
    m_carried.reset();
    m_source = nullptr;
    if (m_mark)
        m_mark->setTarget(nullptr);
    m_window.centralWidget()->unsetCursor();
    if (before)
        announce(before);
    emit carriedChanged();
}

QString TilePicker::carryingText() const
{
    if (!m_carried)
        return {};
    return ControlWords::text(AccessibleWords::carrying(*m_carried));
}

void TilePicker::announce(QWidget *source)
{
    // A palette tile reads as a checked button while it is carried, and the
    // window says in words what the pointer carries.
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(source, changed);
    QAccessible::updateAccessibility(&event);
    const QString words = carryingText();
    m_window.centralWidget()->setAccessibleDescription(words);
    m_window.centralWidget()->setToolTip(words);
    QAccessibleEvent said(source, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&said);
}

// Copied tiles below: a command may put the tile down while it runs.

bool TilePicker::placeOnStep(int step)
{
    return place(EditKind::PlaceColor, step);
}

bool TilePicker::placeOnMarker(int column)
{
    return place(EditKind::PlaceMarker, column);
}

bool TilePicker::placeOnSlot(int slot)
{
    return place(EditKind::PlaceSensorTile, slot);
}

bool TilePicker::place(EditKind kind, int at)
{
    if (!m_carried)
        return false;
    const PaletteTile tile = *m_carried;
    m_commands.edit({.kind = kind, .at = at, .tile = tile});
    return true;
}

bool TilePicker::windowEvent(QWidget *receiver, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (KeyMap::forWindow(keyStrokeOf(*static_cast<QKeyEvent *>(event))).command == KeyCommand::PutDown) {
            putDown();
            return true;
        }
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton) {
            putDown();
            return true;   // only puts down: no popup opens under it
        }
        if (mouse->button() != Qt::LeftButton)
            return false;
        // A palette tile's own click picks up or puts down (PaletteGesture);
        // the strip's scroll bar only brings the far steps into view.
        if (m_gesture.tileOf(receiver) || qobject_cast<QScrollBar *>(receiver))
            return false;
        const auto target = controlId(receiver);
        const bool takesTile = target
            && (target->kind == ControlId::Kind::Step || target->kind == ControlId::Kind::Slot
                || (target->kind == ControlId::Kind::Marker
                    && static_cast<MarkerPanel *>(receiver)->pictureRect().contains(mouse->position())));
        // Anywhere that takes no tile (the background, a label, a spinner, a
        // marker panel beside its picture) puts the tile down, and the click
        // does there what it always does.
        if (!takesTile) {
            putDown();
            return false;
        }
        // A double-click on a repeat end asks its count, whatever is carried:
        // the panel takes it as it takes any double-click.
        if (event->type() == QEvent::MouseButtonDblClick && target->kind == ControlId::Kind::Marker
            && m_commands.program().hasRepeatCount(target->index))
            return false;
        // In place of the press: a drop does not count as a press.
        switch (target->kind) {
        case ControlId::Kind::Step:
            return placeOnStep(target->index);
        case ControlId::Kind::Marker:
            return placeOnMarker(target->index);
        case ControlId::Kind::Slot:
            return placeOnSlot(target->index);
        default:
            return false;
        }
    }
    default:
        return false;
    }
}

QCursor TilePicker::cursorFor(const PaletteTile &tile, qreal devicePixelRatio)
{
    // The arrow keeps pointing where the click lands; the tile rides below it.
    constexpr int kSize = 36;
    constexpr int kTile = 22;
    QPixmap picture(QSize(kSize, kSize) * devicePixelRatio);
    picture.setDevicePixelRatio(devicePixelRatio);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect tileBox(kSize - kTile - 1, kSize - kTile - 1, kTile, kTile);
    p.setPen(QPen(QColor(255, 204, 51), 2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(tileBox).adjusted(-1, -1, 1, 1), 4, 4);
    p.drawPixmap(tileBox, art::pixmap(art::paletteTile(tile), tileBox.size(), devicePixelRatio));

    QPainterPath arrow;
    arrow.moveTo(1, 1);
    arrow.lineTo(1, 17);
    arrow.lineTo(5, 13);
    arrow.lineTo(8, 20);
    arrow.lineTo(10.5, 19);
    arrow.lineTo(7.5, 12);
    arrow.lineTo(12.5, 12);
    arrow.closeSubpath();
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(Qt::white);
    p.drawPath(arrow);
    p.end();
    return QCursor(picture, 1, 1);
}

} // namespace kovra
