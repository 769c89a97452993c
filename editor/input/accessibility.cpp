// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/input/accessibility.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>

#include <algorithm>
#include <optional>

#include "controls/decimalseparator.h"
#include "controls/markerpanel.h"
#include "controls/progressbar.h"
#include "controls/slider.h"
#include "controls/spinbutton.h"
#include "editor/input/editorkeyboard.h"
#include "editor/regions/lightsensorpanel.h"
#include "editor/window/mainwindow.h"
#include "editor/regions/picturebox.h"
#include "model/lightprogram.h"
#include "model/timelist.h"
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
    Unknown, PaletteTile, SensorTile, Step, Marker, Time, Slot, Switch, Slider, Icon,
    Region, Picture, CycleCount, Progress, Decoration,
};

struct What {
    Kind kind = Kind::Unknown;
    int index = 0;
};

// "picLed(3)" with prefix "picLed": 3.
std::optional<int> indexIn(const QString &name, const char *prefix)
{
    static const QRegularExpression indexed(QStringLiteral("^([A-Za-z0-9]+)\\((\\d+)\\)$"));
    const auto match = indexed.match(name);
    if (!match.hasMatch() || match.captured(1) != QLatin1String(prefix))
        return std::nullopt;
    return match.captured(2).toInt();
}

// By the object names the window gives its controls, asked afresh each time
// so a name given after the interface was made still counts.
What classify(const QWidget *w)
{
    const QString name = w->objectName();
    if (qobject_cast<const TileHalo *>(w))
        return {Kind::Decoration, 0};
    if (qobject_cast<const SpinButton *>(w) && w->parentWidget())
        w = w->parentWidget();   // a spinner's arrows read as the spinner
    if (w->inherits("kovra::RepeatCountSpinner"))
        return {Kind::CycleCount, 0};
    if (qobject_cast<const TimeSpinner *>(w)) {
        if (const auto i = indexIn(w->objectName(), "UpDown1"))
            return {Kind::Time, *i};
        return {};
    }
    if (qobject_cast<const ProgressBar *>(w))
        return {Kind::Progress, 0};
    if (const auto i = indexIn(name, "picLed"); i && *i < 10)
        return {Kind::PaletteTile, *i};
    if (const auto i = indexIn(name, "picLedA"); i && *i < 4)
        return {Kind::SensorTile, *i};
    if (const auto i = indexIn(name, "picAction"); i && *i < StepStrip::kColumns)
        return {Kind::Step, *i};
    if (const auto i = indexIn(name, "picActionA"); i && *i < 4)
        return {Kind::Slot, *i};
    if (const auto i = indexIn(name, "pnlCycle"))
        return {Kind::Marker, *i};
    if (const auto i = indexIn(name, "Slider1"))
        return {Kind::Slider, *i};
    static const QStringList switches = {QStringLiteral("PicSound0"), QStringLiteral("PicSound1"),
                                         QStringLiteral("PicRay0"), QStringLiteral("PicRay1")};
    if (const auto i = switches.indexOf(name); i >= 0)
        return {Kind::Switch, int(i)};
    if (name == QLatin1String("PicSendicon"))
        return {Kind::Icon, 0};
    if (name == QLatin1String("PicReporticon"))
        return {Kind::Icon, 1};
    static const QStringList regions = {
        QStringLiteral("Palette"), QStringLiteral("ProgramControl"), QStringLiteral("LightSensorPanel"),
        QStringLiteral("picB"), QStringLiteral("picC"), QStringLiteral("PicSend"), QStringLiteral("PicReport")};
    if (const auto i = regions.indexOf(name); i >= 0)
        return {Kind::Region, int(i)};
    if (w->inherits("kovra::PictureBox"))
        return {Kind::Picture, 0};
    return {};
}

QString regionName(int region)
{
    switch (region) {
    case 0: return ControlWords::tr("Palette");
    case 1: return ControlWords::tr("Program control");
    case 2: return ControlWords::tr("Sensor control A");
    case 3: return ControlWords::tr("Sensor control B");
    case 4: return ControlWords::tr("Sensor control C");
    case 5: return ControlWords::tr("Data transfer");
    default: return ControlWords::tr("Text display & report");
    }
}

MainWindow *windowOf(const QWidget *w)
{
    return qobject_cast<MainWindow *>(w->window());
}

QString signedNumber(int value)
{
    return value > 0 ? QStringLiteral("+%1").arg(value) : QString::number(value);
}

// ---- The interface ------------------------------------------------------------------

class ControlInterface final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit ControlInterface(QWidget *w) : QAccessibleWidget(w) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        const Kind kind = classify(widget()).kind;
        if (type == QAccessible::ValueInterface && (kind == Kind::Slider || kind == Kind::Progress))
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
        return QAccessibleWidget::role();
    }

    QString text(QAccessible::Text t) const override
    {
        const What what = classify(widget());
        switch (t) {
        case QAccessible::Name: return name(what);
        case QAccessible::Value: return value(what);
        case QAccessible::Description: {
            const QString own = description(what);
            return own.isEmpty() ? QAccessibleWidget::text(t) : own;
        }
        default: return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        const What what = classify(widget());
        const MainWindow *window = windowOf(widget());
        switch (what.kind) {
        case Kind::PaletteTile:
        case Kind::SensorTile:
            s.checkable = true;
            s.checked = window && window->tilePicker() && window->tilePicker()->source() == widget();
            break;
        case Kind::Step:
        case Kind::Marker:
        case Kind::Slot:
            s.hasPopup = true;
            break;
        case Kind::Switch:
            s.checkable = true;
            if (window) {
                const SensorSettings &sensors = window->program().sensors();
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
        for (const QString &own : QAccessibleWidget::actionNames())
            if (!names.contains(own))
                names << own;
        return names;
    }

    void doAction(const QString &action) override
    {
        const What what = classify(widget());
        MainWindow *window = windowOf(widget());
        EditorKeyboard *keyboard = window ? window->keyboard() : nullptr;
        if (keyboard && action == pressAction()) {
            keyboard->activate(widget());
        } else if (keyboard && action == showMenuAction()) {
            keyboard->openMenu(widget());
        } else if (what.kind == Kind::Slider && (action == increaseAction() || action == decreaseAction())) {
            auto *slider = static_cast<Slider *>(widget());
            const int step = action == increaseAction() ? 1 : -1;
            slider->trySetValue(std::clamp(slider->value() + step, slider->min(), slider->max()));
        } else if (what.kind == Kind::Time && (action == increaseAction() || action == decreaseAction())) {
            // As the spinner's own arrow keys do.
            if (TimeSpinner *spinner = spinnerOf()) {
                QKeyEvent key(QEvent::KeyPress, action == increaseAction() ? Qt::Key_Up : Qt::Key_Down, Qt::NoModifier);
                QCoreApplication::sendEvent(spinner->spinButton(), &key);
            }
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

    // QAccessibleValueInterface: the sliders and the progress bar.
    QVariant currentValue() const override
    {
        if (auto *slider = qobject_cast<Slider *>(widget()))
            return slider->value();
        if (auto *bar = qobject_cast<ProgressBar *>(widget()))
            return bar->value();
        return {};
    }
    void setCurrentValue(const QVariant &value) override
    {
        if (auto *slider = qobject_cast<Slider *>(widget()))
            slider->trySetValue(std::clamp(value.toInt(), slider->min(), slider->max()));
    }
    QVariant maximumValue() const override
    {
        if (auto *slider = qobject_cast<Slider *>(widget()))
            return slider->max();
        if (auto *bar = qobject_cast<ProgressBar *>(widget()))
            return bar->max();
        return {};
    }
    QVariant minimumValue() const override
    {
        if (auto *slider = qobject_cast<Slider *>(widget()))
            return slider->min();
        if (auto *bar = qobject_cast<ProgressBar *>(widget()))
            return bar->min();
        return {};
    }
    QVariant minimumStepSize() const override { return 1; }

private:
    bool isLeaf() const
    {
        const Kind kind = classify(widget()).kind;
        return kind == Kind::Time || kind == Kind::CycleCount || kind == Kind::Progress;
    }

    TimeSpinner *spinnerOf() const
    {
        QWidget *w = widget();
        if (auto *spinner = qobject_cast<TimeSpinner *>(w))
            return spinner;
        return qobject_cast<TimeSpinner *>(w->parentWidget());
    }

    const LightProgram *program() const
    {
        const MainWindow *window = windowOf(widget());
        return window ? &window->program() : nullptr;
    }

    QString name(const What &what) const
    {
        switch (what.kind) {
        case Kind::PaletteTile: return ControlWords::tile(PaletteTile::led(what.index));
        case Kind::SensorTile: return ControlWords::tile(PaletteTile::ledA(what.index));
        case Kind::Step: return ControlWords::stepName(what.index);
        case Kind::Marker: return ControlWords::markerName(what.index);
        case Kind::Time: return ControlWords::timeName(what.index);
        case Kind::Slot: return ControlWords::slotName(what.index);
        case Kind::Switch: return ControlWords::switchName(what.index < 2, what.index % 2 == 0);
        case Kind::Slider: return ControlWords::sliderName(what.index == 1);
        case Kind::Icon: return regionName(what.index == 0 ? 5 : 6);
        case Kind::Region: return regionName(what.index);
        case Kind::CycleCount: return ControlWords::tr("Cycle setting");
        case Kind::Progress:
            if (!widget()->accessibleName().isEmpty())
                return widget()->accessibleName();
            return qobject_cast<TransferDialog *>(widget()->window()) ? regionName(5) : ControlWords::tr("Progress");
        case Kind::Decoration: return {};
        case Kind::Picture:
            if (!widget()->accessibleName().isEmpty())
                return widget()->accessibleName();
            return widget()->objectName() == QLatin1String("PicWarning") ? ControlWords::tr("Warning") : QString();
        case Kind::Unknown: break;
        }
        return QAccessibleWidget::text(QAccessible::Name);
    }

    QString value(const What &what) const
    {
        const LightProgram *p = program();
        switch (what.kind) {
        case Kind::Step: return p ? ControlWords::stepValue(*p, what.index) : QString();
        case Kind::Marker:
            return p && what.index < StepStrip::kColumns ? ControlWords::markerValue(p->step(what.index).marker) : QString();
        case Kind::Slot:
            return p ? ControlWords::sensorLetter(p->sensors().conditionSlots[std::size_t(what.index % 4)]) : QString();
        case Kind::Time:
        case Kind::CycleCount:
            if (const TimeSpinner *spinner = spinnerOf())
                return spinner->text();
            return {};
        case Kind::Slider: return signedNumber(static_cast<Slider *>(widget())->value());
        case Kind::Progress: {
            const auto *bar = static_cast<ProgressBar *>(widget());
            const int span = std::max(1, bar->max() - bar->min());
            return QStringLiteral("%1%").arg((bar->value() - bar->min()) * 100 / span);
        }
        default: return {};
        }
    }

    QString description(const What &what) const
    {
        const LightProgram *p = program();
        switch (what.kind) {
        case Kind::PaletteTile: return ControlWords::tileGroup(PaletteTile::led(what.index));
        case Kind::SensorTile: return ControlWords::tileGroup(PaletteTile::ledA(what.index));
        // The value again: most screen readers speak a button's description, not its value.
        case Kind::Step:
        case Kind::Marker:
        case Kind::Slot: return value(what);
        case Kind::Time:
            return p && what.index < StepStrip::kColumns ? ControlWords::timeValue(p->step(what.index).timeCode) : QString();
        case Kind::Progress:
            if (auto *dialog = qobject_cast<TransferDialog *>(widget()->window()))
                return dialog->statusLabel()->text();
            return {};
        default: return {};
        }
    }
};

QAccessibleInterface *editorFactory(const QString &key, QObject *object)
{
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
    static const bool installed = [] {
        QAccessible::installFactory(&editorFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void attach(MainWindow &window)
{
    installFactory();
    StepStrip *strip = window.stepStrip();
    const auto steps = [&window, strip](int first, int last) {
        for (int i = std::max(first, 0); i <= std::min(last, StepStrip::kColumns - 1); ++i) {
            announceValue(strip->stepTile(i), ControlWords::stepValue(window.program(), i));
            TimeSpinner *spinner = strip->timeSpinner(i);
            announceValue(spinner, spinner->text());
            QAccessible::State enabled;
            enabled.disabled = true;
            QAccessibleStateChangeEvent changed(spinner, enabled);
            QAccessible::updateAccessibility(&changed);
        }
    };
    const auto markers = [&window, strip](int first, int last) {
        for (int i = std::max(first, 0); i <= std::min(last, StepStrip::kColumns - 1); ++i)
            announceValue(strip->markerPanel(i), ControlWords::markerValue(window.program().step(i).marker));
    };
    const auto sensors = [&window] {
        const SensorSettings &settings = window.program().sensors();
        for (int slot = 0; slot < 4; ++slot)
            announceValue(window.lightSensorPanel()->conditionSlot(slot),
                          ControlWords::sensorLetter(settings.conditionSlots[std::size_t(slot)]));
        QAccessible::State checked;
        checked.checked = true;
        for (SensorSwitchPanel *panel : {window.soundPanel(), window.infraredPanel()}) {
            for (PictureBox *button : {panel->onButton(), panel->offButton()}) {
                QAccessibleStateChangeEvent changed(button, checked);
                QAccessible::updateAccessibility(&changed);
            }
        }
    };
    ProgramDocument *document = &window.document();
    QObject::connect(document, &ProgramDocument::stepsChanged, &window, steps);
    QObject::connect(document, &ProgramDocument::markersChanged, &window, markers);
    QObject::connect(document, &ProgramDocument::sensorsChanged, &window, sensors);
    QObject::connect(document, &ProgramDocument::replaced, &window, [steps, markers, sensors] {
        steps(0, StepStrip::kColumns - 1);
        markers(0, StepStrip::kColumns - 1);
        sensors();
    });
    for (Slider *slider : {window.lightSensorPanel()->thresholdSlider(), window.soundPanel()->slider()}) {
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
Q_COREAPP_STARTUP_FUNCTION(installEditorAccessibility)
