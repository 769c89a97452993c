// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/input/accessibility.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>

#include <algorithm>
#include <optional>

#include "controls/markerpanel.h"
#include "controls/progressbar.h"
#include "controls/slider.h"
#include "controls/spinbutton.h"
#include "editor/input/editorkeyboard.h"
#include "editor/regions/lightsensorpanel.h"
#include "editor/regions/controlid.h"
#include "editor/regions/picturebox.h"
#include "editor/regions/repeatcountspinner.h"
#include "model/accessiblewords.h"
#include "model/lightprogram.h"
#include "editor/document/programdocument.h"
#include "editor/regions/sensorswitchpanel.h"
#include "editor/regions/stepstrip.h"
#include "editor/regions/tilehalo.h"
#include "editor/input/tilepicker.h"
#include "editor/regions/timespinner.h"
#include "editor/device/transferdialog.h"

namespace kovra {

namespace {

// ---- Which control a widget is ---------------------------------------------------

enum class Kind {
    // A widget's kind comes from its class or its ControlId; Unknown falls back to Qt's own
    // reading in every method below.
    Unknown, PaletteTile, SensorTile, Step, Marker, Time, Slot, Switch, Slider, Icon,
    Region, Picture, CycleCount, Progress, Decoration,
};

// What classify returns: the kind, an index within it (a column, slot or switch number), and the
// ControlId when the widget has one.
struct What {
    Kind kind = Kind::Unknown;
    int index = 0;
    std::optional<ControlId> id;   // an editor control's: the core says its words
};

// The index of a Picture that is the transfer strip's warning.
constexpr int kWarningPicture = 1;

// Asked afresh each time, so a control marked after its interface was made
// still counts. The window's own controls say what they are (ControlId).
What classify(const QWidget *w)
{
    // Checked before the ControlId lookup, so a halo always reads as decoration.
    if (qobject_cast<const TileHalo *>(w))
        return {Kind::Decoration, 0, std::nullopt};
    // Only the direct parent is taken, so an arrow button reads as whatever kind its spinner
    // classifies as.
    if (qobject_cast<const SpinButton *>(w) && w->parentWidget())
        w = w->parentWidget();   // a spinner's arrows read as the spinner
    // Repeat-count spinners and the progress bar are known by their class, not by a ControlId.
    if (qobject_cast<const RepeatCountSpinner *>(w))
        return {Kind::CycleCount, 0, std::nullopt};
    if (qobject_cast<const ProgressBar *>(w))
        return {Kind::Progress, 0, std::nullopt};
    if (const auto id = controlId(w)) {
        switch (id->kind) {
        case ControlId::Kind::PaletteTile: return {Kind::PaletteTile, id->index, id};
        case ControlId::Kind::SensorTile: return {Kind::SensorTile, id->index, id};
        case ControlId::Kind::Step: return {Kind::Step, id->index, id};
        case ControlId::Kind::Marker: return {Kind::Marker, id->index, id};
        case ControlId::Kind::Time: return {Kind::Time, id->index, id};
        case ControlId::Kind::Slot: return {Kind::Slot, id->index, id};
        case ControlId::Kind::Switch: return {Kind::Switch, id->index, id};
        case ControlId::Kind::Slider: return {Kind::Slider, id->index, id};
        case ControlId::Kind::Icon: return {Kind::Icon, id->index, id};
        case ControlId::Kind::Region: return {Kind::Region, id->index, id};
        // A Warning id reads as a Picture with index kWarningPicture and keeps its id, so name can
        // fall back on the core's words.
        case ControlId::Kind::Warning: return {Kind::Picture, kWarningPicture, id};
        }
    }
    // A time spinner without a ControlId stays Unknown, as any other unlisted widget does.
    if (qobject_cast<const TimeSpinner *>(w))
        return {};
    if (qobject_cast<const PictureBox *>(w))
        return {Kind::Picture, 0, std::nullopt};
    return {};
}

// The helpers of the window a control is on (its direct children).
template <typename Helper>
Helper *helperOf(const QWidget *w)
{
    // Looks only among the top-level window's direct children and returns the first helper of that
    // type, or null, which every caller checks.
    return w->window()->findChild<Helper *>(QString(), Qt::FindDirectChildrenOnly);
}

// ---- The interface ------------------------------------------------------------------

class ControlInterface final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit ControlInterface(QWidget *w) : QAccessibleWidget(w) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The kind is asked on each call, so a widget gains or loses the value interface as its
        // ControlId changes.
        const Kind kind = classify(widget()).kind;
        if (type == QAccessible::ValueInterface
            && (kind == Kind::Slider || kind == Kind::Progress || kind == Kind::Time || kind == Kind::CycleCount))
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::Role role() const override
    {
        switch (classify(widget()).kind) {
        case Kind::PaletteTile:
        case Kind::SensorTile:
        case Kind::Step:
        case Kind::Marker:
        case Kind::Slot:
        case Kind::Icon: return QAccessible::Button;
        case Kind::Time:
        case Kind::CycleCount: return QAccessible::SpinBox;
        case Kind::Switch: return QAccessible::RadioButton;
        case Kind::Slider: return QAccessible::Slider;
        case Kind::Progress: return QAccessible::ProgressBar;
        case Kind::Region: return QAccessible::Grouping;
        case Kind::Picture:
        case Kind::Decoration: return QAccessible::Graphic;
        case Kind::Unknown: break;
        }
        // Unknown keeps the role Qt gives the widget.
        return QAccessibleWidget::role();
    }

    QString text(QAccessible::Text t) const override
    {
        const What what = classify(widget());
        switch (t) {
        // Name, Value and Description come from this control's own rules below; every other text
        // is Qt's.
        case QAccessible::Name: return name(what);
        case QAccessible::Value: return value(what);
        case QAccessible::Description: {
            const QString own = description(what);
            // An empty description of ours leaves Qt's, such as a tool tip, in place.
            return own.isEmpty() ? QAccessibleWidget::text(t) : own;
        }
        default: return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        const What what = classify(widget());
        const LightProgram *p = program();
        switch (what.kind) {
        case Kind::PaletteTile:
        case Kind::SensorTile: {
            s.checkable = true;
            // A palette or sensor tile is checked while it is the tile picker's source; without a
            // picker in the window, none is checked.
            const TilePicker *picker = helperOf<TilePicker>(widget());
            s.checked = picker && picker->source() == widget();
            break;
        }
        case Kind::Step:
        case Kind::Marker:
        case Kind::Slot:
            // These three open a menu through EditorKeyboard::openMenu (see doAction).
            s.hasPopup = true;
            break;
        case Kind::Switch:
            s.checkable = true;
            if (p) {
                const SensorSettings &sensors = p->sensors();
                // Indices 0 and 1 read the sound setting and 2 and 3 the infrared one; an even
                // index is checked while its sensor is on, an odd one while it is off, so index 3
                // is checked when infraredOn is false. Without a document, Qt's checked state
                // stays.
                const bool on = what.index < 2 ? sensors.soundOn : sensors.infraredOn;
                s.checked = on == (what.index % 2 == 0);
            }
            break;
        case Kind::Time:
        case Kind::CycleCount:
            if (const auto *spinner = spinnerOf())
                s.focused = spinner->spinButton()->hasFocus();
            break;
        case Kind::Progress:
            s.readOnly = true;
            break;
        case Kind::Decoration:
            // The focus frame and the carried ring: what they show is in
            // the focused and checked states already.
            s.invisible = true;
            break;
        default:
            break;
        }
        return s;
    }

    // The spinners and the progress bar read as one control: their inner
    // text box, arrows and platform bar are theirs, not children to visit.
    int childCount() const override { return isLeaf() ? 0 : QAccessibleWidget::childCount(); }
    QAccessibleInterface *child(int index) const override
    {
        return isLeaf() ? nullptr : QAccessibleWidget::child(index);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return isLeaf() ? -1 : QAccessibleWidget::indexOfChild(child);
    }

    QStringList actionNames() const override
    {
        QStringList names;
        switch (classify(widget()).kind) {
        case Kind::PaletteTile:
        case Kind::SensorTile:
        case Kind::Switch:
        case Kind::Icon:
            names << pressAction();
            break;
        case Kind::Step:
        case Kind::Marker:
        case Kind::Slot:
            names << pressAction() << showMenuAction();
            break;
        case Kind::Slider:
        case Kind::Time:
            names << increaseAction() << decreaseAction();
            break;
        default:
            break;
        }
        // Our actions come first, and Qt's own follow without repeating any name.
        for (const QString &own : QAccessibleWidget::actionNames())
            if (!names.contains(own))
                names << own;
        return names;
    }

    void doAction(const QString &action) override
    {
        const What what = classify(widget());
        EditorKeyboard *keyboard = helperOf<EditorKeyboard>(widget());
        // Press and the menu go through the window's EditorKeyboard, so they act as the keys do;
        // without one, the action drops through to the checks below and then to Qt.
        if (keyboard && action == pressAction()) {
            keyboard->activate(widget());
        } else if (keyboard && action == showMenuAction()) {
            keyboard->openMenu(widget());
        } else if (what.kind == Kind::Slider && (action == increaseAction() || action == decreaseAction())) {
            auto *slider = static_cast<Slider *>(widget());
            const int step = action == increaseAction() ? 1 : -1;
            // One unit per action, kept within the slider's range: increasing at max leaves the
            // value at max.
            slider->setValue(std::clamp(slider->value() + step, slider->min(), slider->max()));
        } else if (what.kind == Kind::Time && (action == increaseAction() || action == decreaseAction())) {
            // As the spinner's own arrow keys do.
            if (TimeSpinner *spinner = spinnerOf()) {
                // The arrow key goes to the inner spin button, so the spinner's own stepping and
                // limits apply.
                QKeyEvent key(QEvent::KeyPress, action == increaseAction() ? Qt::Key_Up : Qt::Key_Down, Qt::NoModifier);
                QCoreApplication::sendEvent(spinner->spinButton(), &key);
            }
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

    // QAccessibleValueInterface: the sliders, the progress bar and the
    // spinners. A spinner's value is what it shows: a number of seconds or
    // of repeats, or its word ("on", "Continuous") where there is no number.
    QVariant currentValue() const override
    {
        if (auto *slider = qobject_cast<Slider *>(widget()))
            return slider->value();
        if (auto *bar = qobject_cast<ProgressBar *>(widget()))
            return bar->value();
        if (const TimeSpinner *spinner = spinnerOf()) {
            const QString shown = spinner->text();
            bool number = false;
            // The shown text is parsed in the current locale first, then in the C form: "1,5" in a
            // locale with a decimal comma and "1.5" both give 1.5, and a word such as "Continuous"
            // comes back as text.
            const double value = QLocale().toDouble(shown, &number);
            if (number)
                return value;
            const double plain = shown.toDouble(&number);
            return number ? QVariant(plain) : QVariant(shown);
        }
        return {};
    }
    void setCurrentValue(const QVariant &value) override
    {
        // Only sliders take a value; setting one on a spinner or the progress bar does nothing.
        if (auto *slider = qobject_cast<Slider *>(widget()))
            slider->setValue(std::clamp(value.toInt(), slider->min(), slider->max()));
    }
    QVariant maximumValue() const override
    {
        if (auto *slider = qobject_cast<Slider *>(widget()))
            return slider->max();
        if (auto *bar = qobject_cast<ProgressBar *>(widget()))
            return bar->max();
        const Kind kind = classify(widget()).kind;
        // The time spinner reads as 0.5 to 9.5 in steps of 0.5 (see minimumStepSize), the cycle
        // count as 1 to 20.
        if (kind == Kind::Time)
            return 9.5;
        if (kind == Kind::CycleCount)
            return 20;
        return {};
    }
    QVariant minimumValue() const override
    {
        if (auto *slider = qobject_cast<Slider *>(widget()))
            return slider->min();
        if (auto *bar = qobject_cast<ProgressBar *>(widget()))
            return bar->min();
        const Kind kind = classify(widget()).kind;
        if (kind == Kind::Time)
            return 0.5;
        if (kind == Kind::CycleCount)
            return 1;
        return {};
    }
    QVariant minimumStepSize() const override
    {
        // Every kind but Time steps by 1, including those without a value interface.
        return classify(widget()).kind == Kind::Time ? QVariant(0.5) : QVariant(1);
    }

private:
    bool isLeaf() const
    {
        const Kind kind = classify(widget()).kind;
        // For these kinds childCount is 0 and child gives null, so clients never visit their inner
        // widgets.
        return kind == Kind::Time || kind == Kind::CycleCount || kind == Kind::Progress;
    }

    TimeSpinner *spinnerOf() const
    {
        QWidget *w = widget();
        if (auto *spinner = qobject_cast<TimeSpinner *>(w))
            return spinner;
        // The widget itself when it is a TimeSpinner, else its parent when that is one; null
        // otherwise.
        return qobject_cast<TimeSpinner *>(w->parentWidget());
    }

    const LightProgram *program() const
    {
        const ProgramDocument *document = helperOf<ProgramDocument>(widget());
        // The program is found through the window's ProgramDocument child, so a control in a
        // window without one has no program.
        return document ? &document->program() : nullptr;
    }

    // The core's words for an editor control, which the browser says too.
    AccessibleText words(const What &what) const
    {
        if (!what.id)
            return {};
        const LightProgram *p = program();
        // Without a program only the name can be given; value and description stay empty.
        if (!p)
            return {AccessibleWords::name(*what.id), {}, {}};
        const TilePicker *picker = helperOf<TilePicker>(widget());
        // The carried tile goes into the situation, so the words can take click-to-place into
        // account.
        return AccessibleWords::of(*p, *what.id, ControlWords::situation(picker ? picker->carried() : std::nullopt));
    }

    QString name(const What &what) const
    {
        switch (what.kind) {
        case Kind::CycleCount: return ControlWords::tr("Cycle setting");
        case Kind::Progress:
            if (!widget()->accessibleName().isEmpty())
                return widget()->accessibleName();
            // A progress bar with no accessible name of its own reads as the core's region name
            // inside the transfer dialog and as "Progress" anywhere else.
            return qobject_cast<TransferDialog *>(widget()->window())
                ? ControlWords::text(AccessibleWords::regionName(5))
                : ControlWords::tr("Progress");
        case Kind::Decoration: return {};
        case Kind::Picture:
            if (!widget()->accessibleName().isEmpty())
                return widget()->accessibleName();
            // A picture's own accessible name wins; otherwise it reads as the core's name for its
            // id, or as nothing.
            return what.id ? ControlWords::text(AccessibleWords::name(*what.id)) : QString();
        case Kind::Unknown: return QAccessibleWidget::text(QAccessible::Name);
        default: return ControlWords::text(words(what).name);
        }
    }

    QString value(const What &what) const
    {
        switch (what.kind) {
        case Kind::CycleCount:
            if (const TimeSpinner *spinner = spinnerOf())
                return spinner->text();
            return {};
        case Kind::Progress: {
            const auto *bar = static_cast<ProgressBar *>(widget());
            const int span = std::max(1, bar->max() - bar->min());
            // The value as a share of the range, truncated: min 0, max 200 and value 50 give
            // "25%". span is at least 1, so a range with min equal to max never divides by zero.
            return QStringLiteral("%1%").arg((bar->value() - bar->min()) * 100 / span);
        }
        default: return ControlWords::text(words(what).value);
        }
    }

    QString description(const What &what) const
    {
        if (what.kind == Kind::Progress) {
            // In the transfer dialog the bar's description is the status label's current text;
            // elsewhere it has none.
            if (auto *dialog = qobject_cast<TransferDialog *>(widget()->window()))
                return dialog->statusLabel()->text();
            return {};
        }
        return ControlWords::text(words(what).description);
    }
};

QAccessibleInterface *editorFactory(const QString &key, QObject *object)
{
    // Qt asks each factory with a class name from the object's meta-object; only these names get
    // our interface, and any other key gets null, so Qt reads that object its own way.
    static const QStringList ours = {
        QStringLiteral("kovra::PictureBox"), QStringLiteral("kovra::PressIcon"), QStringLiteral("kovra::MarkerPanel"),
        QStringLiteral("kovra::TimeSpinner"), QStringLiteral("kovra::RepeatCountSpinner"),
        QStringLiteral("kovra::SpinButton"), QStringLiteral("kovra::CycleSpinButton"), QStringLiteral("kovra::Slider"),
        QStringLiteral("kovra::ProgressBar"), QStringLiteral("kovra::Palette"), QStringLiteral("kovra::StepStrip"),
        QStringLiteral("kovra::LightSensorPanel"), QStringLiteral("kovra::SensorSwitchPanel"),
        QStringLiteral("kovra::TransferStrip"), QStringLiteral("kovra::ReportStrip"), QStringLiteral("kovra::TileHalo")};
    if (!object || !object->isWidgetType() || !ours.contains(key))
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    // Spin buttons of other spinners (the controls' own tests) keep Qt's reading.
    if (qobject_cast<SpinButton *>(widget) && !qobject_cast<TimeSpinner *>(widget->parentWidget()))
        return nullptr;
    // Qt takes ownership of the interface returned here.
    return new ControlInterface(widget);
}

void announce(QObject *object, QAccessible::Event type)
{
    QAccessibleEvent event(object, type);
    QAccessible::updateAccessibility(&event);
}

void announceValue(QObject *object, const QVariant &value)
{
    QAccessibleValueChangeEvent changed(object, value);
    QAccessible::updateAccessibility(&changed);
    // Screen readers speak a button's description; ours carries the value.
    announce(object, QAccessible::DescriptionChanged);
}

} // namespace

namespace accessibility {

void installFactory()
{
    // The static initialiser runs once, so the factory is installed once however often this is
    // called.
    static const bool installed = [] {
        QAccessible::installFactory(&editorFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void attach(QWidget &window, const EditorRegions &regions, ProgramDocument &document)
{
    // Has no further effect when the startup function below has already installed the factory.
    installFactory();
    StepStrip *strip = regions.strip;
    const LightProgram &program = document.program();
    const auto steps = [&program, strip](int first, int last) {
        // The range is clamped to the strip's columns, so no index past them is used. Each step
        // tile announces the core's words for its value, and its time spinner the text it shows.
        for (int i = std::max(first, 0); i <= std::min(last, StepStrip::kColumns - 1); ++i) {
            announceValue(strip->stepTile(i), ControlWords::stepValue(program, i));
            TimeSpinner *spinner = strip->timeSpinner(i);
            announceValue(spinner, spinner->text());
            // The state passed names which states changed, not their new values: here the disabled
            // state, which clients then read again.
            QAccessible::State enabled;
            enabled.disabled = true;
            QAccessibleStateChangeEvent changed(spinner, enabled);
            QAccessible::updateAccessibility(&changed);
        }
    };
    // Each marker panel in the range announces the core's words for its marker.
    const auto markers = [&program, strip](int first, int last) {
        for (int i = std::max(first, 0); i <= std::min(last, StepStrip::kColumns - 1); ++i)
            announceValue(strip->markerPanel(i), ControlWords::markerValue(program.step(i).marker));
    };
    // regions is copied into the lambda, while program is held by reference, so the document must
    // outlive these connections.
    const auto sensors = [&program, regions] {
        const SensorSettings &settings = program.sensors();
        // Each of the four condition slots announces the word for its sensor letter.
        for (int slot = 0; slot < 4; ++slot)
            announceValue(regions.light->conditionSlot(slot),
                          ControlWords::sensorLetter(settings.conditionSlots[std::size_t(slot)]));
        QAccessible::State checked;
        // As above, only the checked state is named as changed; each on and off button of both
        // switch panels then reports its own.
        checked.checked = true;
        for (SensorSwitchPanel *panel : {regions.sound, regions.infrared}) {
            for (PictureBox *button : {panel->onButton(), panel->offButton()}) {
                QAccessibleStateChangeEvent changed(button, checked);
                QAccessible::updateAccessibility(&changed);
            }
        }
    };
    // The window is the context of each connection, so they end when the window is destroyed.
    QObject::connect(&document, &ProgramDocument::stepsChanged, &window, steps);
    QObject::connect(&document, &ProgramDocument::markersChanged, &window, markers);
    QObject::connect(&document, &ProgramDocument::sensorsChanged, &window, sensors);
    // replaced comes with no other signal, so every column, every marker and the sensors are
    // announced here.
    QObject::connect(&document, &ProgramDocument::replaced, &window, [steps, markers, sensors] {
        steps(0, StepStrip::kColumns - 1);
        markers(0, StepStrip::kColumns - 1);
        sensors();
    });
    for (Slider *slider : {regions.light->thresholdSlider(), regions.sound->slider()}) {
        // The sliders' values are announced as they change, apart from the document's signals.
        QObject::connect(slider, &Slider::valueChanged, &window, [slider](int value) { announceValue(slider, value); });
    }
}

} // namespace accessibility

} // namespace kovra

// Ready before the first window is built, so no control is ever read the
// generic way and remembered so.
static void installEditorAccessibility()
{
    kovra::accessibility::installFactory();
}
// Qt runs this function when the QCoreApplication is constructed.
Q_COREAPP_STARTUP_FUNCTION(installEditorAccessibility)
