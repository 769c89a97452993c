// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/input/editorkeyboard.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>

#include "controls/markerpanel.h"
#include "controls/slider.h"
#include "controls/spinbutton.h"
#include "editor/input/editorcommands.h"
#include "editor/input/keystroke.h"
#include "editor/regions/lightsensorpanel.h"
#include "editor/regions/palette.h"
#include "editor/regions/picturebox.h"
#include "editor/regions/pressicon.h"
#include "editor/regions/reportstrip.h"
#include "editor/regions/sensorswitchpanel.h"
#include "editor/regions/stepstrip.h"
#include "editor/input/tilepicker.h"
#include "editor/regions/tilehalo.h"
#include "editor/regions/timespinner.h"
#include "editor/regions/transferstrip.h"

namespace kovra {

namespace {

// Strip rows, top to bottom; MoveRow adds its amount to these, so their order is the up/down order
// moveInStrip walks.
constexpr int kMarkerRow = 0;
constexpr int kTileRow = 1;
constexpr int kTimeRow = 2;
// Room kept beside a column scrolled into view, so its focus frame shows whole.
constexpr int kViewMarginTwips = 120;
// Twips measures used only by keepColumnInView, added to StepStrip::tileLeft to give a column's
// extent on the scroll bar's scale.
constexpr int kLaneOutsideTwips = 45;
constexpr int kTileSizeTwips = 675;

// Global coordinates, as the popup hooks place menus at a global point.
QPoint popupPlace(const QWidget *widget)
{
    // Where a right-click would have been: on the control itself.
    return widget->mapToGlobal(widget->rect().center());
}

} // namespace

// m_client is the strip's parent, held in a QPointer so showFrame can tell when the regions are
// gone.
EditorKeyboard::EditorKeyboard(QWidget &window, const EditorRegions &regions, TilePicker &picker,
                               EditorCommands &commands)
    : QObject(&window), m_window(window), m_regions(regions), m_client(regions.strip->parentWidget()),
      m_picker(picker), m_commands(commands)
{
    setObjectName(QStringLiteral("editorKeyboard"));
    // Every control is registered first (id, focus policy, filter); only then do the setCurrent
    // calls narrow Tab to one member per group.
    for (int i = 0; i < Palette::kTileCount; ++i) {
        take(regions.palette->paletteTile(i));
        m_palette.members << regions.palette->paletteTile(i);
    }
    StepStrip *strip = regions.strip;
    for (int i = 0; i < StepStrip::kColumns; ++i) {
        take(strip->markerPanel(i));
        take(strip->stepTile(i));
        // A time spinner is registered by its spin button, the widget that actually takes the
        // focus.
        take(strip->timeSpinner(i)->spinButton());
    }
    LightSensorPanel *a = regions.light;
    for (int i = 0; i < 4; ++i) {
        take(a->sensorTile(i));
        m_sensorTiles.members << a->sensorTile(i);
        take(a->conditionSlot(i));
        m_slots.members << a->conditionSlot(i);
    }
    take(a->thresholdSlider());
    take(regions.sound->onButton());
    take(regions.sound->offButton());
    // Member order is on, then off; groupOf and activate rely on switch indices 0 and 1 being
    // sound and the rest infrared.
    m_soundSwitch.members = {regions.sound->onButton(), regions.sound->offButton()};
    take(regions.sound->slider());
    take(regions.infrared->onButton());
    take(regions.infrared->offButton());
    m_infraredSwitch.members = {regions.infrared->onButton(), regions.infrared->offButton()};
    take(regions.transfer->sendIcon());
    take(regions.report->reportIcon());

    // Starting at member 0 gives each group one Tab stop before any focus has arrived.
    for (Group *group : {&m_palette, &m_sensorTiles, &m_slots, &m_soundSwitch, &m_infraredSwitch})
        setCurrent(*group, 0);
    setStripCurrent(kTileRow, 0);
    buildTabOrder();

    // Focus changes among unwatched widgets, or to another window, reach no filter; this lets
    // showFrame hide or move the frame then too.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *) { showFrame(); });
}

EditorKeyboard::~EditorKeyboard()
{
    // The frame is created without a parent, so it is deleted here; deleting the null QPointer
    // when no key was ever pressed does nothing.
    delete m_frame;
}

void EditorKeyboard::take(QWidget *widget)
{
    // Each control says what it is; the regions told it when they made it.
    m_controls.insert(widget, *controlId(widget));
    // StrongFocus for now; setCurrent and setStripCurrent later turn every non-current member to
    // ClickFocus.
    widget->setFocusPolicy(Qt::StrongFocus);
    widget->installEventFilter(this);
}

std::optional<EditorKeyboard::Control> EditorKeyboard::controlOf(const QWidget *widget) const
{
    const auto it = m_controls.constFind(widget);
    if (it == m_controls.cend())
        return std::nullopt;
    return *it;
}

void EditorKeyboard::buildTabOrder()
{
    // Reading order. Only each group's current member takes Tab (the others
    // take clicks only), so Tab stops once per group.
    QList<QWidget *> order = m_palette.members;
    StepStrip *strip = m_regions.strip;
    for (int i = 0; i < StepStrip::kColumns; ++i)
        order << strip->markerPanel(i) << strip->stepTile(i);
    for (int i = 0; i < StepStrip::kColumns; ++i)
        order << strip->timeSpinner(i)->spinButton();
    order << m_sensorTiles.members << m_slots.members << m_regions.light->thresholdSlider();
    order << m_soundSwitch.members << m_regions.sound->slider();
    order << m_infraredSwitch.members;
    order << m_regions.transfer->sendIcon() << m_regions.report->reportIcon();
    // Chaining neighbours pairwise sets the whole Tab sequence; Shift+Tab follows it backwards.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
}

void EditorKeyboard::setCurrent(Group &group, int index)
{
    // Out-of-range indices are pulled to the ends, e.g. -1 becomes 0.
    group.current = std::clamp(index, 0, int(group.members.size()) - 1);
    for (int i = 0; i < group.members.size(); ++i)
        group.members.at(i)->setFocusPolicy(i == group.current ? Qt::StrongFocus : Qt::ClickFocus);
}

void EditorKeyboard::setStripCurrent(int row, int column)
{
    m_stripRow = row;
    // Only the column is clamped; callers pass a valid row.
    m_stripColumn = std::clamp(column, 0, StepStrip::kColumns - 1);
    StepStrip *strip = m_regions.strip;
    for (int i = 0; i < StepStrip::kColumns; ++i) {
        const bool here = i == m_stripColumn;
        strip->markerPanel(i)->setFocusPolicy(here && row == kMarkerRow ? Qt::StrongFocus : Qt::ClickFocus);
        strip->stepTile(i)->setFocusPolicy(here && row == kTileRow ? Qt::StrongFocus : Qt::ClickFocus);
        // The current column's time button stays Tab-reachable whatever the row, as the times are
        // a Tab stop of their own.
        strip->timeSpinner(i)->spinButton()->setFocusPolicy(here ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

QWidget *EditorKeyboard::stripWidget(int row, int column) const
{
    StepStrip *strip = m_regions.strip;
    if (row == kMarkerRow)
        return strip->markerPanel(column);
    if (row == kTileRow)
        return strip->stepTile(column);
    // Any row other than the first two yields the time spin button.
    return strip->timeSpinner(column)->spinButton();
}

EditorKeyboard::Group *EditorKeyboard::groupOf(const Control &control)
{
    switch (control.kind) {
    case Kind::PaletteTile: return &m_palette;
    case Kind::SensorTile: return &m_sensorTiles;
    case Kind::Slot: return &m_slots;
    // Switch indices 0 and 1 are sound's ON/OFF pair; the higher ones are infrared's.
    case Kind::Switch: return control.index < 2 ? &m_soundSwitch : &m_infraredSwitch;
    // Strip controls, sliders and icons have no group: the strip keeps its own row and column, and
    // the others stand alone.
    default: return nullptr;
    }
}

bool EditorKeyboard::eventFilter(QObject *watched, QEvent *event)
{
    // The filter is installed only through take(); any other object finds no control and is passed
    // straight on.
    auto *widget = static_cast<QWidget *>(watched);
    const auto control = controlOf(widget);
    if (!control)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        // A key the control keeps for itself (a time spinner's arrows) also
        // turns the frame on.
        if (!m_keyboardMode) {
            m_keyboardMode = true;
            showFrame();
        }
        // A time spinner's keys are the map's, not its spin button's: the
        // spin button sees only the keys the map leaves to it (Tab).
        auto *key = static_cast<QKeyEvent *>(event);
        // Only time spinners are handled here, before the spin button sees the key; other controls
        // get their keys through keyPressed once they ignore them.
        if (control->kind == Kind::Time && handleKey(widget, *control, key)) {
            key->accept();
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
        focusArrived(widget, static_cast<QFocusEvent *>(event)->reason());
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // Any press on a control leaves keyboard mode, so the frame hides.
        if (m_keyboardMode) {
            m_keyboardMode = false;
            showFrame();
        }
        break;
    default:
        break;
    }
    // Events are never swallowed here except the handled time keys above.
    return QObject::eventFilter(watched, event);
}

bool EditorKeyboard::keyPressed(QWidget *focus, QKeyEvent *key)
{
    // A null focus or a widget of no group yields no control, and the key is left unhandled.
    const auto control = focus ? controlOf(focus) : std::nullopt;
    if (!control || !handleKey(focus, *control, key))
        return false;
    key->accept();
    return true;
}

void EditorKeyboard::focusArrived(QWidget *widget, Qt::FocusReason reason)
{
    // Other reasons (the arrow moves' OtherFocusReason, a popup closing) leave the mode as it was.
    if (reason == Qt::MouseFocusReason)
        m_keyboardMode = false;
    else if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
        m_keyboardMode = true;
    // Only called from eventFilter after controlOf found the widget, so the id is present.
    const Control control = *controlOf(widget);
    // Wherever the focus comes from, the group remembers it for the next Tab.
    if (Group *group = groupOf(control))
        setCurrent(*group, int(group->members.indexOf(widget)));
    else if (control.kind == Kind::Marker)
        setStripCurrent(kMarkerRow, control.index);
    else if (control.kind == Kind::Step)
        setStripCurrent(kTileRow, control.index);
    else if (control.kind == Kind::Time)
        setStripCurrent(m_stripRow, control.index);
    // Scrolling only in keyboard mode keeps a click from shifting the strip under the mouse.
    if (m_keyboardMode && (control.kind == Kind::Marker || control.kind == Kind::Step || control.kind == Kind::Time))
        keepColumnInView(control.index);
    showFrame();
}

void EditorKeyboard::showFrame()
{
    QWidget *focus = QApplication::focusWidget();
    const auto control = focus ? controlOf(focus) : std::nullopt;
    // (No central widget: the window is closing, and its regions are going.)
    if (!m_keyboardMode || !control || focus->window() != &m_window || !m_client) {
        if (m_frame)
            m_frame->setTarget(nullptr);
        return;
    }
    if (!m_frame)
        m_frame = new TileHalo(TileHalo::Kind::Focus);
    // A time spinner's focus sits in its small spin button; frame the whole spinner.
    m_frame->setTarget(control->kind == Kind::Time ? focus->parentWidget() : focus);
}

void EditorKeyboard::keepColumnInView(int column)
{
    QScrollBar *bar = m_regions.strip->scrollBar();
    // The first and last columns take the strip to its ends, as at the start.
    const int left = column == 0 ? 0 : StepStrip::tileLeft(column) - kLaneOutsideTwips - kViewMarginTwips;
    const int right = column == StepStrip::kColumns - 1
        ? StepStrip::kContentWidth
        : StepStrip::tileLeft(column) + kTileSizeTwips + kLaneOutsideTwips + kViewMarginTwips;
    int value = bar->value();
    // The view moves the least it can: to the left edge when that is hidden, else far enough that
    // the right edge just fits; with value 0, a holder width of 2000 and right 2840, value becomes
    // 840.
    if (left < value)
        value = left;
    else if (right > value + StepStrip::kHolderWidth)
        value = right - StepStrip::kHolderWidth;
    // Clamped so the ends requested for the first and last columns never pass the bar's range.
    bar->setValue(std::clamp(value, bar->minimum(), bar->maximum()));
}

bool EditorKeyboard::moveInGroup(Group &group, int index)
{
    index = std::clamp(index, 0, int(group.members.size()) - 1);
    QWidget *next = group.members.at(index);
    // A hidden or disabled target still consumes the key, so the focus stays where it is.
    if (!next->isVisible() || !next->isEnabled())
        return true;
    setCurrent(group, index);
    next->setFocus(Qt::OtherFocusReason);
    return true;
}

bool EditorKeyboard::moveInStrip(int row, int column)
{
    // Moving up from the markers or down from the times is consumed and does nothing.
    if (row < kMarkerRow || row > kTimeRow)
        return true;
    column = std::clamp(column, 0, StepStrip::kColumns - 1);
    QWidget *next = stripWidget(row, column);
    if (!next->isEnabled())
        return true;   // a step without colour has no time to go to
    // The time row is never made current, so the strip remembers whether markers or tiles were
    // last in use.
    if (row != kTimeRow)
        setStripCurrent(row, column);
    // setFocus raises FocusIn, so focusArrived then updates current members, scrolling and the
    // frame.
    next->setFocus(Qt::OtherFocusReason);
    return true;
}

bool EditorKeyboard::move(QWidget *widget, const Control &control, const KeyAction &action)
{
    // Where in its row or group the control is, and how many are there.
    const auto target = [&action](int at, int count) {
        switch (action.command) {
        case KeyCommand::MoveToFirst: return 0;
        case KeyCommand::MoveToLast: return count - 1;
        default: return at + action.amount;
        }
    };
    if (Group *group = groupOf(control))
        return moveInGroup(*group, target(int(group->members.indexOf(widget)), int(group->members.size())));
    if (control.kind == Kind::Marker || control.kind == Kind::Step)
        return moveInStrip(rowOf(control), target(control.index, StepStrip::kColumns));
    // Time and other ungrouped kinds return false, so the key goes on unhandled.
    return false;
}

int EditorKeyboard::rowOf(const Control &control)
{
    switch (control.kind) {
    case Kind::Marker: return kMarkerRow;
    case Kind::Step: return kTileRow;
    // Only Marker, Step and Time reach here, so the default is the time row.
    default: return kTimeRow;
    }
}

bool EditorKeyboard::change(const Control &control, const KeyAction &action)
{
    if (control.kind == Kind::Time) {
        // As the spin button's own keys do, as the user's gesture.
        SpinButton *spin = m_regions.strip->timeSpinner(control.index)->spinButton();
        if (action.command == KeyCommand::ChangeBy)
            spin->stepByUser(action.amount);
        else
            spin->goToEndByUser(action.command == KeyCommand::ChangeToMaximum);
        return true;
    }
    if (control.kind != Kind::Slider)
        return false;
    // Index 0 is the sound slider; any other is the light threshold.
    Slider *slider = control.index == 0 ? m_regions.sound->slider() : m_regions.light->thresholdSlider();
    // ChangeBy adds its amount; the two end commands replace the sum, e.g. value 10, amount -20,
    // min 0 gives -10, clamped to 0.
    int value = slider->value() + action.amount;
    if (action.command == KeyCommand::ChangeToMinimum)
        value = slider->min();
    else if (action.command == KeyCommand::ChangeToMaximum)
        value = slider->max();
    // As a drag does: the slider reports the new value and the window keeps it.
    slider->setValue(std::clamp(value, slider->min(), slider->max()));
    return true;
}

bool EditorKeyboard::handleKey(QWidget *widget, const Control &control, QKeyEvent *key)
{
    return perform(widget, control, KeyMap::forControl(control.kind, keyStrokeOf(*key)));
}

bool EditorKeyboard::perform(QWidget *widget, const Control &control, const KeyAction &action)
{
    switch (action.command) {
    // None returns false so Qt handles the key normally; Absorb consumes a key that should do
    // nothing.
    case KeyCommand::None: return false;
    case KeyCommand::Absorb: return true;
    case KeyCommand::MoveBy:
    case KeyCommand::MoveToFirst:
    case KeyCommand::MoveToLast: return move(widget, control, action);
    // The same column one row up or down, by the action's signed amount.
    case KeyCommand::MoveRow: return moveInStrip(rowOf(control) + action.amount, control.index);
    case KeyCommand::Activate:
        activate(widget);
        return true;
    case KeyCommand::Clear: return clear(widget);
    case KeyCommand::OpenPopup: return openMenu(widget);
    case KeyCommand::PlaceColour:
        // The palette's colours in its order, placed straight on the step.
        m_commands.edit({.kind = EditKind::PlaceColor, .at = control.index, .tile = Palette::tileAt(action.amount)});
        return true;
    case KeyCommand::PutDown:
        // Without a carried tile the key is not taken, so it can mean something else.
        if (!m_picker.isCarrying())
            return false;
        m_picker.putDown();
        return true;
    case KeyCommand::ChangeBy:
    case KeyCommand::ChangeToMinimum:
    case KeyCommand::ChangeToMaximum: return change(control, action);
    }
    return false;
}

bool EditorKeyboard::activate(QWidget *widget)
{
    const auto control = controlOf(widget);
    if (!control)
        return false;
    switch (control->kind) {
    case Kind::PaletteTile:
    case Kind::SensorTile:
        m_picker.toggle(widget);
        return true;
    case Kind::Step:
        return m_picker.placeOnStep(control->index);
    case Kind::Slot:
        return m_picker.placeOnSlot(control->index);
    case Kind::Marker:
        // A carried tile is placed first; only when nothing is placed is the repeat count asked,
        // and a marker without a count reports no gesture.
        if (m_picker.placeOnMarker(control->index))
            return true;
        if (!m_commands.program().hasRepeatCount(control->index))
            return false;
        return m_commands.chooseRepeatCount(control->index);
    case Kind::Switch:
        // Index 0 is sound ON and 2 infrared ON; the other indices click OFF.
        if (control->index < 2)
            m_commands.edit({.kind = EditKind::ClickSound, .on = control->index == 0});
        else
            m_commands.edit({.kind = EditKind::ClickInfrared, .on = control->index == 2});
        return true;
    case Kind::Icon:
        // Index 0 is the send icon; any other is the report icon.
        if (control->index == 0)
            m_commands.send();
        else
            m_commands.report();
        return true;
    default:
        return false;
    }
    return false;
}

bool EditorKeyboard::openMenu(QWidget *widget)
{
    const auto control = controlOf(widget);
    if (!control)
        return false;
    // The popups open as the right button's press opens them.
    switch (control->kind) {
    case Kind::Step:
        m_commands.pressStep(control->index, Qt::RightButton, popupPlace(widget));
        return true;
    case Kind::Time: {
        // A time spinner opens its column's step popup, placed on the step tile rather than on the
        // small spin button.
        QWidget *tile = m_regions.strip->stepTile(control->index);
        m_commands.pressStep(control->index, Qt::RightButton, popupPlace(tile));
        return true;
    }
    case Kind::Marker:
        m_commands.pressMarker(control->index, Qt::RightButton, popupPlace(widget));
        return true;
    case Kind::Slot:
        m_commands.pressSlot(control->index, Qt::RightButton, popupPlace(widget));
        return true;
    default:
        return false;
    }
}

bool EditorKeyboard::clear(QWidget *widget)
{
    const auto control = controlOf(widget);
    if (!control)
        return false;
    switch (control->kind) {
    case Kind::Step:
        // The same edits as the popups' "&Delete" item, applied without opening a popup.
        m_commands.edit({.kind = EditKind::ClearStep, .at = control->index});
        return true;
    case Kind::Marker:
        m_commands.edit({.kind = EditKind::RemoveMarker, .at = control->index});
        return true;
    case Kind::Slot:
        m_commands.edit({.kind = EditKind::ClearSensorPair, .at = control->index});
        return true;
    default:
        return false;
    }
}

} // namespace kovra
