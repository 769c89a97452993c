// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader gets from the real window through Qt's accessibility:
// role, name, value and state of one control of each kind in a few states,
// the sliders' and the transfer window's values, the actions, and the change
// events that follow an edit.

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

#include <span>

#include "jsonedit.h"
#include "controls/markerpanel.h"
#include "controls/progressbar.h"
#include "controls/slider.h"
#include "controls/spinbutton.h"
#include "editor/input/accessibility.h"
#include "editor/regions/controlid.h"
#include "editor/regions/lightsensorpanel.h"
#include "editor/regions/palette.h"
#include "editor/regions/picturebox.h"
#include "editor/regions/pressicon.h"
#include "editor/dialogs/repeatcountdialog.h"
#include "editor/regions/repeatcountspinner.h"
#include "editor/regions/reportstrip.h"
#include "editor/regions/sensorswitchpanel.h"
#include "editor/regions/stepstrip.h"
#include "editor/input/tilepicker.h"
#include "editor/regions/timespinner.h"
#include "editor/device/transferdialog.h"
#include "editor/regions/transferstrip.h"
#include "controls/decimalseparator.h"
#include "labelfit.h"
#include "model/accessiblewords.h"
#include "model/programfile.h"
#include "windowfixture.h"

using namespace kovra;

// Registers the enum with the meta-type system so it can be a column type in QTest data tables.
Q_DECLARE_METATYPE(QAccessible::Role)

namespace {

// Maps a "kind:index" key to a widget of the window, or nullptr for an unknown kind. For example,
// "switch:3" has an index of 2 or more, so it picks the infrared panel, and an odd index, so it
// takes the OFF button.
QWidget *control(WindowFixture &f, const QString &key)
{
    const QString kind = key.section(QLatin1Char(':'), 0, 0);
    const int i = key.section(QLatin1Char(':'), 1).toInt();
    MainWindow &w = *f.window;
    if (kind == QLatin1String("palette"))
        return w.palette()->paletteTile(i);
    if (kind == QLatin1String("sensor"))
        return w.lightSensorPanel()->sensorTile(i);
    if (kind == QLatin1String("step"))
        return w.stepStrip()->stepTile(i);
    if (kind == QLatin1String("marker"))
        return w.stepStrip()->markerPanel(i);
    if (kind == QLatin1String("time"))
        return w.stepStrip()->timeSpinner(i);
    if (kind == QLatin1String("arrows"))
        return w.stepStrip()->timeSpinner(i)->spinButton();
    if (kind == QLatin1String("slot"))
        return w.lightSensorPanel()->conditionSlot(i);
    if (kind == QLatin1String("switch")) {
        SensorSwitchPanel *panel = i < 2 ? w.soundPanel() : w.infraredPanel();
        return i % 2 == 0 ? panel->onButton() : panel->offButton();
    }
    if (kind == QLatin1String("slider"))
        return i == 0 ? w.soundPanel()->slider() : w.lightSensorPanel()->thresholdSlider();
    if (kind == QLatin1String("icon"))
        return i == 0 ? static_cast<QWidget *>(w.transferStrip()->sendIcon()) : w.reportStrip()->reportIcon();
    if (kind == QLatin1String("region"))
        return i == 0 ? static_cast<QWidget *>(w.palette()) : w.stepStrip();
    return nullptr;
}

// Steps, markers and sensors in a few states.
void program(WindowFixture &f)
{
    LightProgram p;
    p.placeColor(2, PaletteTile::led(1));
    p.setTimeCode(2, 3);
    p.placeColor(4, PaletteTile::led(7));
    p.setTimeCode(4, 20);
    p.placeColor(6, PaletteTile::led(4));
    p.placeMarker(1, PaletteTile::repeatStart());
    p.placeMarker(3, PaletteTile::repeatEnd());
    p.setRepeatCount(3, "3");
    p.placeMarker(5, PaletteTile::repeatStart());
    p.placeMarker(7, PaletteTile::repeatEnd());
    p.setRepeatCount(7, "Continuous");
    p.placeMarker(9, PaletteTile::repeatStart());
    p.placeMarker(10, PaletteTile::repeatEnd());
    p.placeSensorTile(0, PaletteTile::ledA(0));
    p.placeSensorTile(3, PaletteTile::ledA(3));
    p.setLightThreshold(2);
    p.toggleSoundPanel();
    p.clickSound(true);
    p.setSoundThreshold(-4);
    p.setModified(false);
    f.document().replace(p);
}

// The table's programs, built by the model's edits; what went wrong, or "".
QString buildProgram(LightProgram &p, const QJsonArray &operations)
{
    for (const QJsonValue &value : operations) {
        const QJsonObject g = value.toObject();
        if (g.value(QStringLiteral("op")).toString() == QLatin1String("loadFileImage")) {
            const QByteArray bytes = QByteArray::fromHex(g.value(QStringLiteral("bytes")).toString().toLatin1());
            const auto refused = loadProgramImage(
                p, std::span(reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size())));
            if (refused)
                return QString::fromStdString(*refused);
            continue;
        }
        const std::optional<ProgramEdit> edit = test::editFromJson(g);
        if (!edit)
            return QStringLiteral("unknown edit ") + g.value(QStringLiteral("op")).toString();
        applyEdit(p, *edit);
    }
    p.setModified(false);
    return {};
}

// The window's widget that is the control.
QWidget *widgetOf(WindowFixture &f, const ControlId &id)
{
    // Searches every child widget for the one whose controlId matches, and returns nullptr when
    // none does.
    for (QWidget *w : f.window->findChildren<QWidget *>()) {
        if (controlId(w) == id)
            return w;
    }
    return nullptr;
}

// installUpdateHandler takes a plain function pointer, which cannot capture, so record writes into
// a static list. count returns how often one object raised one event type.
struct Events {
    static inline std::vector<std::pair<QObject *, QAccessible::Event>> seen;
    static void record(QAccessibleEvent *event) { seen.emplace_back(event->object(), event->type()); }
    static int count(QObject *object, QAccessible::Event type)
    {
        return int(std::count(seen.begin(), seen.end(), std::make_pair(object, type)));
    }
};

} // namespace

class tst_Accessibility : public QObject {
    Q_OBJECT

private slots:
    void everyControlIsRead_data();
    void everyControlIsRead();
    void timeSpinnerReadsAsOne();
    void slidersHaveValues();
    void actionsAreTheGestures();
    void transferWindow();
    void cycleDialog();
    void changesAreAnnounced();
    void coloursByName();
    void paletteTitleReadAsAWord();
    void spinnersExposeTheirValue();
    void wordsTable_data();
    void wordsTable();
};

void tst_Accessibility::everyControlIsRead_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    // -1 marks a control that is not checkable. Otherwise 1 means checked and 0 unchecked.
    QTest::addColumn<int>("checked");   // -1: not checkable
    QTest::addColumn<bool>("disabled");

    const auto button = QAccessible::Button;
    QTest::newRow("red tile") << "" << "palette:1" << button << "Red" << "" << 0 << false;
    // Picking up the red tile makes it checked, which is how a screen reader learns that it is
    // carried.
    QTest::newRow("red tile, carried") << "carry red" << "palette:1" << button << "Red" << "" << 1 << false;
    QTest::newRow("light blue tile") << "" << "palette:4" << button << "Light Blue" << "" << 0 << false;
    QTest::newRow("lights off tile") << "" << "palette:7" << button << "Lights off" << "" << 0 << false;
    QTest::newRow("repeat start tile") << "" << "palette:8" << button << "Repeat start" << "" << 0 << false;
    QTest::newRow("repeat end tile") << "" << "palette:9" << button << "Repeat end" << "" << 0 << false;
    QTest::newRow("bright tile") << "" << "sensor:0" << button << "Bright" << "" << 0 << false;
    QTest::newRow("lights-out tile") << "" << "sensor:3" << button << "Lights-out" << "" << 0 << false;

    // Without setup, every step reads "empty" and every marker reads "none".
    QTest::newRow("empty step") << "" << "step:2" << button << "Step 3" << "empty" << -1 << false;
    QTest::newRow("red step") << "program" << "step:2" << button << "Step 3" << "Red, 1.5 seconds" << -1 << false;
    QTest::newRow("step on") << "program" << "step:4" << button << "Step 5" << "Lights off, on" << -1 << false;
    QTest::newRow("light blue step") << "program" << "step:6" << button << "Step 7" << "Light Blue, 0.5 seconds"
                                     << -1 << false;

    QTest::newRow("no marker") << "" << "marker:2" << button << "Marker 3" << "none" << -1 << false;
    QTest::newRow("repeat start") << "program" << "marker:1" << button << "Marker 2" << "Repeat start" << -1 << false;
    QTest::newRow("repeat 3 times") << "program" << "marker:3" << button << "Marker 4" << "Repeat 3 times" << -1
                                    << false;
    QTest::newRow("continuous") << "program" << "marker:7" << button << "Marker 8" << "Continuous" << -1 << false;
    // Marker 11 closes the repeat that opens on marker 10. No count is set for it, and the row
    // expects it to read as one time.
    QTest::newRow("repeat 1 time") << "program" << "marker:10" << button << "Marker 11" << "Repeat 1 time" << -1
                                   << false;

    const auto spin = QAccessible::SpinBox;
    // A step with nothing on it has a blank time, and its spinner is disabled.
    QTest::newRow("blank time") << "" << "time:2" << spin << "Time 3" << "" << -1 << true;
    QTest::newRow("time 1.5") << "program" << "time:2" << spin << "Time 3" << "1.5" << -1 << false;
    QTest::newRow("time on") << "program" << "time:4" << spin << "Time 5" << "on" << -1 << false;

    QTest::newRow("empty level slot") << "" << "slot:0" << button << "Condition 1, Light sensor" << "empty" << -1
                                      << false;
    QTest::newRow("bright slot") << "program" << "slot:0" << button << "Condition 1, Light sensor" << "Bright" << -1
                                 << false;
    QTest::newRow("flash slot") << "program" << "slot:1" << button << "Condition 1, LED response" << "Flash" << -1
                                << false;
    QTest::newRow("dark slot") << "program" << "slot:2" << button << "Condition 2, Light sensor" << "Dark" << -1
                               << false;
    QTest::newRow("lights-out slot") << "program" << "slot:3" << button << "Condition 2, LED response"
                                     << "Lights-out" << -1 << false;

    const auto radio = QAccessible::RadioButton;
    // The index picks the switch: 0 and 1 are the sound panel's ON and OFF buttons, 2 and 3 the
    // infrared panel's. With its sensor off, a panel's OFF button is the checked one.
    QTest::newRow("sound ON, sensor off") << "" << "switch:0" << radio << "Sound sensor ON" << "" << 0 << false;
    QTest::newRow("sound ON, sensor on") << "program" << "switch:0" << radio << "Sound sensor ON" << "" << 1 << false;
    QTest::newRow("sound OFF, sensor on") << "program" << "switch:1" << radio << "Sound sensor OFF" << "" << 0
                                          << false;
    QTest::newRow("infrared OFF, sensor off") << "" << "switch:3" << radio << "Infrared sensor OFF" << "" << 1
                                              << false;

    const auto slider = QAccessible::Slider;
    // Slider 0 is the sound threshold and slider 1 the light threshold. A positive value is read
    // with its plus sign.
    QTest::newRow("light threshold 0") << "" << "slider:1" << slider << "Light sensor threshold" << "0" << -1 << false;
    QTest::newRow("light threshold +2") << "program" << "slider:1" << slider << "Light sensor threshold" << "+2" << -1
                                        << false;
    QTest::newRow("sound threshold -4") << "program" << "slider:0" << slider << "Sound sensor threshold" << "-4" << -1
                                        << false;

    QTest::newRow("send icon") << "" << "icon:0" << button << "Data transfer" << "" << -1 << false;
    QTest::newRow("report icon") << "" << "icon:1" << button << "Text display & report" << "" << -1 << false;
    QTest::newRow("palette") << "" << "region:0" << QAccessible::Grouping << "Palette" << "" << -1 << false;
    QTest::newRow("step strip") << "" << "region:1" << QAccessible::Grouping << "Program control" << "" << -1 << false;
}

void tst_Accessibility::everyControlIsRead()
{
    QFETCH(QString, setup);
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(int, checked);
    QFETCH(bool, disabled);
    WindowFixture f;
    // Rows with an empty setup read the window as it opens.
    if (setup == QLatin1String("program"))
        program(f);
    else if (setup == QLatin1String("carry red"))
        f.window->tilePicker()->toggle(f.window->palette()->paletteTile(1));

    // The leading :: is needed because the fetched local named control hides the helper function
    // of the same name.
    QWidget *widget = ::control(f, control);
    QAccessibleInterface *readout = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(readout);
    QCOMPARE(readout->role(), role);
    QCOMPARE(readout->text(QAccessible::Name), name);
    QCOMPARE(readout->text(QAccessible::Value), value);
    // A button's value is in its description too: that is what is spoken.
    if (role == QAccessible::Button && !value.isEmpty())
        QCOMPARE(readout->text(QAccessible::Description), value);
    const QAccessible::State state = readout->state();
    // Checkable exactly when the row gives 0 or 1. Checked only when it gives 1.
    QCOMPARE(bool(state.checkable), checked >= 0);
    if (checked >= 0)
        QCOMPARE(bool(state.checked), checked == 1);
    QCOMPARE(bool(state.disabled), disabled);
    QVERIFY(readout->isValid());
    QCOMPARE(readout->object(), widget);
    // Found from the window down, as a screen reader walks it.
    QAccessibleInterface *parent = readout->parent();
    QVERIFY(parent);
    QVERIFY(parent->indexOfChild(readout) >= 0);
}

void tst_Accessibility::timeSpinnerReadsAsOne()
{
    WindowFixture f;
    program(f);
    TimeSpinner *spinner = f.window->stepStrip()->timeSpinner(2);
    QAccessibleInterface *readout = QAccessible::queryAccessibleInterface(spinner);
    // Its text box and arrows are not read on their own...
    QCOMPARE(readout->childCount(), 0);
    QCOMPARE(readout->text(QAccessible::Description), QStringLiteral("1.5 seconds"));
    // ...and the arrows, which take the focus, read as the spinner.
    QAccessibleInterface *arrows = QAccessible::queryAccessibleInterface(spinner->spinButton());
    QCOMPARE(arrows->role(), QAccessible::SpinBox);
    QCOMPARE(arrows->text(QAccessible::Name), QStringLiteral("Time 3"));
    QCOMPARE(arrows->text(QAccessible::Value), QStringLiteral("1.5"));
    spinner->spinButton()->setFocus();
    QVERIFY(readout->state().focused);
    // Its actions are its arrows.
    arrows->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    QCOMPARE(f.program().step(2).timeCode, 4);
}

void tst_Accessibility::slidersHaveValues()
{
    WindowFixture f;
    program(f);
    // The light slider runs from -3 to 3 in steps of 1. Setting a value through accessibility
    // moves both the program and the slider itself.
    QAccessibleInterface *light = QAccessible::queryAccessibleInterface(f.window->lightSensorPanel()->thresholdSlider());
    QAccessibleValueInterface *value = light->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->currentValue().toInt(), 2);
    QCOMPARE(value->minimumValue().toInt(), -3);
    QCOMPARE(value->maximumValue().toInt(), 3);
    QCOMPARE(value->minimumStepSize().toInt(), 1);
    value->setCurrentValue(-1);
    QCOMPARE(f.program().sensors().lightThreshold, -1);
    QCOMPARE(f.window->lightSensorPanel()->thresholdSlider()->value(), -1);
    light->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
    QCOMPARE(f.program().sensors().lightThreshold, -2);
    // The sound slider has the wider range of -5 to 5.
    QAccessibleInterface *sound = QAccessible::queryAccessibleInterface(f.window->soundPanel()->slider());
    QCOMPARE(sound->valueInterface()->minimumValue().toInt(), -5);
    QCOMPARE(sound->valueInterface()->maximumValue().toInt(), 5);
    // A step has no number to set: it has no value interface.
    QVERIFY(!QAccessible::queryAccessibleInterface(f.window->stepStrip()->stepTile(0))->valueInterface());
}

void tst_Accessibility::actionsAreTheGestures()
{
    WindowFixture f;
    // Checks that the action is listed before running it, so a control that merely ignores
    // doAction is caught. A failing QVERIFY returns from the lambda only.
    auto act = [&f](const QString &key, const QString &action) {
        QAccessibleInterface *readout = QAccessible::queryAccessibleInterface(::control(f, key));
        QVERIFY(readout->actionInterface()->actionNames().contains(action));
        readout->actionInterface()->doAction(action);
    };
    const QString press = QAccessibleActionInterface::pressAction();
    // The first press on palette tile 3 picks it up, and pressing step 6 puts Green there.
    // Pressing the same palette tile again puts it down.
    act(QStringLiteral("palette:3"), press);
    QCOMPARE(*f.window->tilePicker()->carried(), PaletteTile::led(3));
    act(QStringLiteral("step:5"), press);
    QCOMPARE(f.program().step(5).color, LightColor::Green);
    act(QStringLiteral("palette:3"), press);
    QVERIFY(!f.window->tilePicker()->isCarrying());

    // The show-menu action opens the step's popup. The hook answers it with mnuDelete, and that
    // clears step 6.
    f.hooks->popupChoice = QStringLiteral("mnuDelete");
    act(QStringLiteral("step:5"), QAccessibleActionInterface::showMenuAction());
    QCOMPARE(f.hooks->popupsOpened, QStringList{QStringLiteral("LedAction")});
    QVERIFY(f.program().step(5).isEmpty());

    // A repeat end on step 5 is placed directly. Pressing its marker then asks for a count, and
    // the hook answers "7".
    f.document().apply({.kind = EditKind::PlaceMarker, .at = 4, .tile = PaletteTile::repeatEnd()});
    f.hooks->repeatCount = [](const std::string &) { return std::string("7"); };
    act(QStringLiteral("marker:4"), press);
    QCOMPARE(f.program().step(4).marker.text(), std::string("7"));

    // After mnuEqC, pressing switch:2, the infrared panel's ON button, turns the infrared sensor
    // on.
    f.window->action(QStringLiteral("mnuEqC"))->trigger();
    act(QStringLiteral("switch:2"), press);
    QVERIFY(f.program().sensors().infraredOn);
    act(QStringLiteral("icon:1"), press);
    QCOMPARE(f.hooks->reportShown, 1);
}

void tst_Accessibility::transferWindow()
{
    WindowFixture f;
    TransferDialog dialog(f.window.get(), *f.hooks);
    // Forty status ticks after a restart make the bar read 40 out of 100, reported as "40%".
    dialog.restart();
    for (int tick = 0; tick < 40; ++tick)
        dialog.timerStatusTick();
    QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(dialog.progressBar());
    QCOMPARE(bar->role(), QAccessible::ProgressBar);
    QCOMPARE(bar->text(QAccessible::Name), QStringLiteral("Data transfer"));
    QCOMPARE(bar->text(QAccessible::Value), QStringLiteral("40%"));
    QCOMPARE(bar->text(QAccessible::Description), QStringLiteral("Transferring..."));
    QCOMPARE(bar->valueInterface()->currentValue().toInt(), 40);
    QCOMPARE(bar->valueInterface()->maximumValue().toInt(), 100);
    // The bar is read-only and has no children, so only its value is announced.
    QVERIFY(bar->state().readOnly);
    QCOMPARE(bar->childCount(), 0);
    QAccessibleInterface *status = QAccessible::queryAccessibleInterface(dialog.statusLabel());
    QCOMPARE(status->text(QAccessible::Name), QStringLiteral("Transferring..."));
    // The window has no caption, yet a screen reader names it.
    QCOMPARE(QAccessible::queryAccessibleInterface(&dialog)->text(QAccessible::Name), QStringLiteral("Data transfer"));
}

void tst_Accessibility::cycleDialog()
{
    WindowFixture f;
    RepeatCountDialog dialog(QStringLiteral("5"), f.window.get());
    // The count spinner and its arrow button have to read alike, whichever one has the focus.
    const QList<QWidget *> parts = {dialog.countSpinner(), dialog.countSpinner()->spinButton()};
    for (QWidget *part : parts) {
        QAccessibleInterface *count = QAccessible::queryAccessibleInterface(part);
        QCOMPARE(count->role(), QAccessible::SpinBox);
        QCOMPARE(count->text(QAccessible::Name), QStringLiteral("Cycle setting"));
        QCOMPARE(count->text(QAccessible::Value), QStringLiteral("5"));
    }
}

void tst_Accessibility::changesAreAnnounced()
{
    // Qt tells nothing while no assistive technology listens, as under the
    // offscreen platform. ctest also runs this under Xvfb with a session bus
    // and QT_LINUX_ACCESSIBILITY_ALWAYS_ON (tst_announcements), where Qt joins
    // the accessibility bus in the background; there it must not skip.
    const bool required = qEnvironmentVariableIsSet("KOVRA_ANNOUNCEMENTS_REQUIRED");
    // When announcements are required, qWaitFor polls for up to 10000 ms for accessibility to
    // become active. Otherwise it waits 0 ms, and an inactive bridge skips the test instead of
    // failing it.
    if (!QTest::qWaitFor([] { return QAccessible::isActive(); }, required ? 10000 : 0)) {
        if (required)
            QFAIL("the accessibility bus did not take the window's announcements");
        QSKIP("no assistive technology listens on this platform");
    }
    WindowFixture f;
    // seen is static and outlives each test, so it is emptied first. The previous handler is saved
    // and reinstated before the checks, so later events go back to Qt's handler.
    Events::seen.clear();
    const QAccessible::UpdateHandler before = QAccessible::installUpdateHandler(&Events::record);
    StepStrip *strip = f.window->stepStrip();
    f.document().apply({.kind = EditKind::PlaceColor, .at = 3, .tile = PaletteTile::led(2)});
    f.document().apply({.kind = EditKind::PlaceMarker, .at = 3, .tile = PaletteTile::repeatEnd()});
    f.document().apply({.kind = EditKind::PlaceSensorTile, .at = 1, .tile = PaletteTile::ledA(2)});
    f.document().apply({.kind = EditKind::SetLightThreshold, .value = 1});
    // Picking up palette tile 6 is not an edit, yet it must still announce a state change on that
    // tile.
    f.window->tilePicker()->toggle(f.window->palette()->paletteTile(6));
    QAccessible::installUpdateHandler(before);

    QVERIFY(Events::count(strip->stepTile(3), QAccessible::ValueChanged) >= 1);
    QVERIFY(Events::count(strip->stepTile(3), QAccessible::DescriptionChanged) >= 1);
    QVERIFY(Events::count(strip->timeSpinner(3), QAccessible::ValueChanged) >= 1);
    // Step 5 was not touched, so it gets no ValueChanged. Announcements go only to the controls an
    // edit changed.
    QCOMPARE(Events::count(strip->stepTile(4), QAccessible::ValueChanged), 0);
    QVERIFY(Events::count(strip->markerPanel(3), QAccessible::ValueChanged) >= 1);
    QVERIFY(Events::count(f.window->lightSensorPanel()->conditionSlot(3), QAccessible::DescriptionChanged) >= 1);
    QVERIFY(Events::count(f.window->lightSensorPanel()->thresholdSlider(), QAccessible::ValueChanged) >= 1);
    QVERIFY(Events::count(f.window->palette()->paletteTile(6), QAccessible::StateChanged) >= 1);
}

// Colour told apart by more than its hue: every coloured tile and step says
// its colour in its tool tip and its name or value.
void tst_Accessibility::coloursByName()
{
    WindowFixture f;
    // Runs over the eight palette colours. The key number in the tip is k + 1, so tile 0 names key
    // 1.
    for (int k = 0; k < 8; ++k) {
        const QString colour = ControlWords::colour(kPaletteColors.at(std::size_t(k)));
        PictureBox *tile = f.window->palette()->paletteTile(k);
        // The tip also names the key that puts the colour on a step.
        QCOMPARE(tile->toolTip(), colour + QStringLiteral(" (key %1 on a step)").arg(k + 1));
        QCOMPARE(QAccessible::queryAccessibleInterface(tile)->text(QAccessible::Name), colour);
        // Placing colour k on step k lets the loop check the step's tip and value with the same
        // colour word.
        f.document().apply({.kind = EditKind::PlaceColor, .at = k, .tile = PaletteTile::led(k)});
        PictureBox *step = f.window->stepStrip()->stepTile(k);
        QVERIFY2(step->toolTip().startsWith(colour), qPrintable(step->toolTip()));
        // A step's value begins with the colour followed by a comma, as in "Red, 1.5 seconds".
        QVERIFY(QAccessible::queryAccessibleInterface(step)->text(QAccessible::Value).startsWith(colour + QLatin1Char(',')));
    }
}

// The palette's spaced-out title is read as the word it is.
void tst_Accessibility::paletteTitleReadAsAWord()
{
    WindowFixture f;
    // The label is found by its object name. Its shown text stays spaced out while its accessible
    // name is the plain word.
    auto *title = f.window->palette()->findChild<QLabel *>(QStringLiteral("lblcaption(1)"));
    QVERIFY(title);
    QCOMPARE(title->text(), QStringLiteral("L E D Color"));
    QCOMPARE(QAccessible::queryAccessibleInterface(title)->text(QAccessible::Name), QStringLiteral("LED Color"));
    // The strip's scroll bar is named too.
    QScrollBar *scroll = f.window->stepStrip()->scrollBar();
    QCOMPARE(QAccessible::queryAccessibleInterface(scroll)->text(QAccessible::Name), QStringLiteral("Scroll the steps"));
}

// The time spinners and the count dialog's spinner hand a screen reader
// their value through the value interface: the seconds or the count, or the
// word where there is no number.
void tst_Accessibility::spinnersExposeTheirValue()
{
    WindowFixture f;
    f.document().apply({.kind = EditKind::PlaceColor, .at = 2, .tile = PaletteTile::led(1)});
    f.document().apply({.kind = EditKind::SetTimeCode, .at = 2, .value = 3});
    QAccessibleInterface *time = QAccessible::queryAccessibleInterface(f.window->stepStrip()->timeSpinner(2));
    QVERIFY(time);
    QAccessibleValueInterface *value = time->valueInterface();
    QVERIFY(value);
    // Time code 3 reads as 1.5 seconds, within a range of 0.5 to 9.5. Code 20 has no number, so
    // currentValue becomes the string "on".
    QCOMPARE(value->currentValue().toDouble(), 1.5);
    QCOMPARE(value->minimumValue().toDouble(), 0.5);
    QCOMPARE(value->maximumValue().toDouble(), 9.5);
    f.document().apply({.kind = EditKind::SetTimeCode, .at = 2, .value = 20});
    QCOMPARE(value->currentValue().toString(), QStringLiteral("on"));

    // A numeric count gives an integer from currentValue, and the word "Continuous" gives the word
    // itself.
    for (const QString &count : {QStringLiteral("3"), QStringLiteral("Continuous")}) {
        RepeatCountDialog dialog(count);
        QAccessibleInterface *spinner = QAccessible::queryAccessibleInterface(dialog.countSpinner());
        QVERIFY(spinner);
        QCOMPARE(spinner->role(), QAccessible::SpinBox);
        QCOMPARE(spinner->text(QAccessible::Value), count);
        QVERIFY(spinner->valueInterface());
        if (count == QLatin1String("3"))
            QCOMPARE(spinner->valueInterface()->currentValue().toInt(), 3);
        else
            QCOMPARE(spinner->valueInterface()->currentValue().toString(), count);
    }
}

void tst_Accessibility::wordsTable_data()
{
    QTest::addColumn<QJsonObject>("row");
    QTest::addColumn<QJsonArray>("operations");
    QFile file(QStringLiteral(KOVRA_CONTROL_WORDS));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject table = QJsonDocument::fromJson(file.readAll()).object();
    const QJsonObject programs = table.value(QStringLiteral("programs")).toObject();
    const QJsonArray rows = table.value(QStringLiteral("rows")).toArray();
    // Guards against a truncated or misread table that would pass on a handful of rows.
    QVERIFY(rows.size() > 50);
    for (const QJsonValue &value : rows) {
        const QJsonObject row = value.toObject();
        const QString program = row.value(QStringLiteral("program")).toString();
        // The row name is built from language (default "en"), control, index, program name or
        // "empty", and any carried tile. A program name missing from "programs" gives an empty
        // operation list.
        QTest::addRow("%s %s %d, %s%s", qPrintable(row.value(QStringLiteral("language")).toString(QStringLiteral("en"))),
                      qPrintable(row.value(QStringLiteral("control")).toString()),
                      row.value(QStringLiteral("index")).toInt(), qPrintable(program.isEmpty() ? QStringLiteral("empty") : program),
                      qPrintable(row.contains(QStringLiteral("carried"))
                                     ? QStringLiteral(", carrying ") + row.value(QStringLiteral("carried")).toString()
                                     : QString()))
            << row << programs.value(program).toArray();
    }
}

// The table the browser's words run too: the core's words in the window's
// language, and the same through the window's own accessibility where the
// row's decimal separator is the system's.
void tst_Accessibility::wordsTable()
{
    QFETCH(QJsonObject, row);
    QFETCH(QJsonArray, operations);
    // Switches the window's language for this row only and undoes the switch when inLanguage goes
    // out of scope.
    test::InLanguage inLanguage(row.value(QStringLiteral("language")).toString(QStringLiteral("en")));
    QVERIFY(inLanguage.loaded());
    const auto kind = ControlId::kindNamed(row.value(QStringLiteral("control")).toString().toStdString());
    QVERIFY(kind);
    const ControlId id{*kind, row.value(QStringLiteral("index")).toInt()};
    const std::optional<PaletteTile> carried =
        PaletteTile::fromKey(row.value(QStringLiteral("carried")).toString().toStdString());
    // The decimal separator the row expects, "." when the row names none. It is passed to the core
    // and decides whether the window is checked at all.
    const char decimal = row.value(QStringLiteral("decimal")).toString(QStringLiteral(".")).toLatin1().at(0);
    const QString name = row.value(QStringLiteral("name")).toString();
    const QString description = row.value(QStringLiteral("description")).toString();
    const QString value = row.value(QStringLiteral("value")).toString();

    LightProgram program;
    const QString wrong = buildProgram(program, operations);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    // The core's words come straight from the program and the control id, with no widget involved.
    const AccessibleText words = AccessibleWords::of(program, id, {decimal, carried});
    QCOMPARE(ControlWords::text(words.name), name);
    QCOMPARE(ControlWords::text(words.description), description);
    QCOMPARE(ControlWords::text(words.value), value);

    // Widgets format numbers with the system's separator, so rows written for another separator
    // stop after the core check.
    if (decimal != systemDecimalSeparator())
        return;
    WindowFixture f;
    f.document().replace(program);
    // The carry is recreated by toggling its source widget. LedA tiles come from the sensor tiles
    // and every other group from the palette.
    if (carried) {
        const ControlId source{carried->group == PaletteTile::Group::LedA ? ControlId::Kind::SensorTile
                                                                          : ControlId::Kind::PaletteTile,
                               carried->index};
        f.window->tilePicker()->toggle(widgetOf(f, source));
    }
    QWidget *widget = widgetOf(f, id);
    QVERIFY(widget);
    QAccessibleInterface *readout = QAccessible::queryAccessibleInterface(widget);
    QCOMPARE(readout->text(QAccessible::Name), name);
    QCOMPARE(readout->text(QAccessible::Value), value);
    // Where the core has no description, Qt's own (a tool tip) may stand.
    if (!description.isEmpty())
        QCOMPARE(readout->text(QAccessible::Description), description);
}

QTEST_MAIN(tst_Accessibility)
#include "tst_accessibility.moc"
