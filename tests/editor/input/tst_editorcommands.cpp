// SPDX-License-Identifier: GPL-3.0-or-later
// Every editor command, called once by each way in: the mouse, click-to-place,
// the keyboard and a screen reader's action. Each way must give what calling
// the command itself gives: the same bytes, the same `modified`, the same undo
// step, and the same requests to send or report.

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <functional>

#include "controls/markerpanel.h"
#include "controls/slider.h"
#include "controls/spinbutton.h"
#include "editor/input/editorcommands.h"
#include "editor/input/tilepicker.h"
#include "editor/regions/lightsensorpanel.h"
#include "editor/regions/palette.h"
#include "editor/regions/picturebox.h"
#include "editor/regions/pressicon.h"
#include "editor/regions/reportstrip.h"
#include "editor/regions/sensorswitchpanel.h"
#include "editor/regions/stepstrip.h"
#include "editor/regions/timespinner.h"
#include "editor/regions/transferstrip.h"
#include "programbytes.h"
#include "windowfixture.h"

using namespace kovra;

namespace {

// Red is the palette's third colour tile; its key on a step is 3.
constexpr int kRed = 2;
// Palette index of the repeat start tile, used by every way in that picks the tile from the
// palette. The direct row names PaletteTile::repeatStart() itself, so if this index named another
// tile, each marker row would differ from the command in its bytes.
constexpr int kRepeatStartTile = 8;

// Both runs of a row start from this program: colours on steps 0 and 1, time code 4 on step 1, a
// repeat start and end on markers 0 and 1, sensor tiles in slots 0 and 1, and both sensor panels
// toggled. Each command below finds its target here: step 1 to clear, marker 1's end to count,
// slot 2 and marker 5 still empty to fill. The flag is cleared last, so `modified` in the Outcome
// shows only what the gesture did.
void startingProgram(WindowFixture &f)
{
    LightProgram program;
    program.placeColor(0, PaletteTile::led(1));
    program.placeColor(1, PaletteTile::led(5));
    program.setTimeCode(1, 4);
    program.placeMarker(0, PaletteTile::repeatStart());
    program.placeMarker(1, PaletteTile::repeatEnd());
    program.placeSensorTile(0, PaletteTile::ledA(0));
    program.placeSensorTile(1, PaletteTile::ledA(3));
    program.toggleSoundPanel();
    program.toggleInfraredPanel();
    program.setModified(false);
    f.document().replace(program);
}

// What a gesture leaves behind.
struct Outcome {
    // bytes and modified are read from the program after the gesture, undoSteps and undoText from
    // the document's history. A gesture that edits by another path than the command therefore
    // shows here even when its bytes agree.
    QByteArray bytes;
    bool modified = false;
    int undoSteps = 0;
    QString undoText;
    // sends counts MainWindow::transferRequested through a spy made in run; reports is read from
    // the fixture's hooks.
    int sends = 0;
    int reports = 0;
};

void focus(QWidget *widget)
{
    // Sets the focus directly, not by Tab or a click, so the key that follows lands where the row
    // means it to.
    widget->setFocus(Qt::OtherFocusReason);
}

void key(QWidget *widget, Qt::Key k)
{
    // The control is focused before the key, so the key reaches it as one typed by a user would.
    focus(widget);
    QTest::keyClick(widget, k);
}

void act(QWidget *widget, const QString &action)
{
    // The screen reader's way in: the action is found on the widget's accessible interface. A
    // failed QVERIFY here returns from act alone. The test is already marked failed, and the
    // gesture goes on to its next step.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(iface && iface->actionInterface());
    // The widget must list the action before it is done; the failure message names the missing
    // action.
    QVERIFY2(iface->actionInterface()->actionNames().contains(action), qPrintable(action));
    iface->actionInterface()->doAction(action);
}

void setAccessibleValue(QWidget *widget, int value)
{
    // Sets the value as a screen reader does, through the value interface, with no key or mouse
    // event on the widget.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(iface && iface->valueInterface());
    iface->valueInterface()->setCurrentValue(value);
}

void click(QWidget *widget, const QPoint &at = {})
{
    // With no point given, the click goes to the widget's centre. A default QPoint is (0, 0) and
    // isNull(), so a click asked for at exactly (0, 0) also goes to the centre.
    QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
}

QPoint markerPicture(MarkerPanel *panel)
{
    // Mouse gestures on a marker panel aim at the centre of its picture, not of the whole panel
    // widget.
    return panel->pictureRect().center().toPoint();
}

using Gesture = std::function<void(WindowFixture &)>;

// The gesture of one command by one way in; an empty function: that way does
// not offer the command.
Gesture gestureFor(const QString &command, const QString &way)
{
    // For a known way exactly one of these is true. An unknown way leaves all of them false, so
    // every block falls through to the empty function at the end.
    const bool mouse = way == QLatin1String("mouse");
    const bool picker = way == QLatin1String("picker");
    const bool keys = way == QLatin1String("keyboard");
    const bool reader = way == QLatin1String("reader");
    const bool direct = way == QLatin1String("command");
    // Every command block has a direct branch, since each row is measured against it. A way a
    // command lacks has no branch and falls through.
    const QString press = QAccessibleActionInterface::pressAction();
    const QString menu = QAccessibleActionInterface::showMenuAction();

    // The popups answer with the item the row names.
    const auto popup = [](const char *item, std::function<void(WindowFixture &)> open) -> Gesture {
        return [item, open](WindowFixture &f) {
            f.hooks->popupChoice = QString::fromLatin1(item);
            open(f);
            f.hooks->popupChoice.clear();
        };
    };

    if (command == QLatin1String("colour on a step")) {
        // Step 3 is bare in the starting program, so the red tile lands on an empty step.
        if (direct) return [](WindowFixture &f) { f.window->commands().edit({.kind = EditKind::PlaceColor, .at = 3, .tile = Palette::tileAt(kRed)}); };
        if (mouse) return [](WindowFixture &f) { QVERIFY(dropTile(f.window->stepStrip()->stepTile(3), Palette::tileAt(kRed))); };
        // Click-to-place: a click on the palette tile picks it up, and a click on the step puts it
        // down. run puts down whatever is still carried afterwards.
        if (picker) return [](WindowFixture &f) {
            click(f.window->palette()->paletteTile(kRed));
            click(f.window->stepStrip()->stepTile(3));
        };
        // Qt::Key_1 + kRed is Qt::Key_3: the digit keys count from 1, while the palette index
        // counts from 0.
        if (keys) return [](WindowFixture &f) { key(f.window->stepStrip()->stepTile(3), Qt::Key(Qt::Key_1 + kRed)); };
        if (reader) return [press](WindowFixture &f) {
            act(f.window->palette()->paletteTile(kRed), press);
            act(f.window->stepStrip()->stepTile(3), press);
        };
    }
    if (command == QLatin1String("marker on a panel")) {
        const PaletteTile start = PaletteTile::repeatStart();
        // Marker panel 5 is empty; markers 0 and 1 already hold the start and the end.
        if (direct) return [start](WindowFixture &f) { f.window->commands().edit({.kind = EditKind::PlaceMarker, .at = 5, .tile = start}); };
        if (mouse) return [start](WindowFixture &f) { QVERIFY(dropTile(f.window->stepStrip()->markerPanel(5), start)); };
        if (picker) return [](WindowFixture &f) {
            click(f.window->palette()->paletteTile(kRepeatStartTile));
            MarkerPanel *panel = f.window->stepStrip()->markerPanel(5);
            click(panel, markerPicture(panel));
        };
        // Space both picks the tile up on the palette and places it on the panel.
        if (keys) return [](WindowFixture &f) {
            key(f.window->palette()->paletteTile(kRepeatStartTile), Qt::Key_Space);
            key(f.window->stepStrip()->markerPanel(5), Qt::Key_Space);
        };
        if (reader) return [press](WindowFixture &f) {
            act(f.window->palette()->paletteTile(kRepeatStartTile), press);
            act(f.window->stepStrip()->markerPanel(5), press);
        };
    }
    if (command == QLatin1String("sensor tile in a slot")) {
        // Slot 2 is the first empty slot; the same sensor tile that slot 0 holds is placed again.
        if (direct) return [](WindowFixture &f) { f.window->commands().edit({.kind = EditKind::PlaceSensorTile, .at = 2, .tile = PaletteTile::ledA(0)}); };
        if (mouse) return [](WindowFixture &f) {
            QVERIFY(dropTile(f.window->lightSensorPanel()->conditionSlot(2), PaletteTile::ledA(0)));
        };
        if (picker) return [](WindowFixture &f) {
            click(f.window->lightSensorPanel()->sensorTile(0));
            click(f.window->lightSensorPanel()->conditionSlot(2));
        };
        if (keys) return [](WindowFixture &f) {
            // Here Return picks up and places, where the marker row uses Space.
            key(f.window->lightSensorPanel()->sensorTile(0), Qt::Key_Return);
            key(f.window->lightSensorPanel()->conditionSlot(2), Qt::Key_Return);
        };
        if (reader) return [press](WindowFixture &f) {
            act(f.window->lightSensorPanel()->sensorTile(0), press);
            act(f.window->lightSensorPanel()->conditionSlot(2), press);
        };
    }
    if (command == QLatin1String("delete a step")) {
        if (direct) return [](WindowFixture &f) { f.window->commands().edit({.kind = EditKind::ClearStep, .at = 1}); };
        // The mouse and reader ways go through the step's popup and answer mnuDelete. The Delete
        // key acts with no popup.
        if (mouse) return popup("mnuDelete", [](WindowFixture &f) {
            QTest::mousePress(f.window->stepStrip()->stepTile(1), Qt::RightButton);
        });
        if (keys) return [](WindowFixture &f) { key(f.window->stepStrip()->stepTile(1), Qt::Key_Delete); };
        if (reader) return popup("mnuDelete", [menu](WindowFixture &f) { act(f.window->stepStrip()->stepTile(1), menu); });
    }
    if (command == QLatin1String("delete a column")) {
        // Every way except the direct one deletes column 0 through the step's popup; the keyboard
        // opens that popup with the Menu key.
        if (direct) return [](WindowFixture &f) { f.window->commands().edit({.kind = EditKind::DeleteColumn, .at = 0}); };
        if (mouse) return popup("mnuRowDelete", [](WindowFixture &f) {
            QTest::mousePress(f.window->stepStrip()->stepTile(0), Qt::RightButton);
        });
        if (keys) return popup("mnuRowDelete", [](WindowFixture &f) {
            key(f.window->stepStrip()->stepTile(0), Qt::Key_Menu);
        });
        if (reader) return popup("mnuRowDelete", [menu](WindowFixture &f) { act(f.window->stepStrip()->stepTile(0), menu); });
    }
    if (command == QLatin1String("add a column")) {
        if (direct) return [](WindowFixture &f) { f.window->commands().edit({.kind = EditKind::InsertColumn, .at = 1}); };
        if (mouse) return popup("mnuRowInsert", [](WindowFixture &f) {
            QTest::mousePress(f.window->stepStrip()->stepTile(1), Qt::RightButton);
        });
        // Shift+F10 is sent by hand rather than through key(), because key() takes no modifiers.
        if (keys) return popup("mnuRowInsert", [](WindowFixture &f) {
            focus(f.window->stepStrip()->stepTile(1));
            QTest::keyClick(f.window->stepStrip()->stepTile(1), Qt::Key_F10, Qt::ShiftModifier);
        });
        if (reader) return popup("mnuRowInsert", [menu](WindowFixture &f) { act(f.window->stepStrip()->stepTile(1), menu); });
    }
    if (command == QLatin1String("delete a marker")) {
        // Marker 1 holds the repeat end. The mouse way right-presses on its picture, and the
        // keyboard clears it without a popup.
        if (direct) return [](WindowFixture &f) { f.window->commands().edit({.kind = EditKind::RemoveMarker, .at = 1}); };
        if (mouse) return popup("mnuFilterDelete", [](WindowFixture &f) {
            MarkerPanel *panel = f.window->stepStrip()->markerPanel(1);
            QTest::mousePress(panel, Qt::RightButton, {}, markerPicture(panel));
        });
        if (keys) return [](WindowFixture &f) { key(f.window->stepStrip()->markerPanel(1), Qt::Key_Delete); };
        if (reader) return popup("mnuFilterDelete", [menu](WindowFixture &f) { act(f.window->stepStrip()->markerPanel(1), menu); });
    }
    if (command == QLatin1String("delete a condition")) {
        // Condition 0 holds sensor tile 0; Backspace clears it without a popup.
        if (direct) return [](WindowFixture &f) { f.window->commands().edit({.kind = EditKind::ClearSensorPair, .at = 0}); };
        if (mouse) return popup("mnuFilterDelete", [](WindowFixture &f) {
            QTest::mousePress(f.window->lightSensorPanel()->conditionSlot(0), Qt::RightButton);
        });
        if (keys) return [](WindowFixture &f) { key(f.window->lightSensorPanel()->conditionSlot(0), Qt::Key_Backspace); };
        if (reader) return popup("mnuFilterDelete", [menu](WindowFixture &f) { act(f.window->lightSensorPanel()->conditionSlot(0), menu); });
    }
    if (command == QLatin1String("repeat count")) {
        // The hook answers every repeat-count question with "5", whatever text it is given. It is
        // set before the gesture because the question is asked during the gesture.
        const auto answer = [](WindowFixture &f) { f.hooks->repeatCount = [](const std::string &) { return std::string("5"); }; };
        // chooseRepeatCount(1) asks the count for the end on marker 1, through the same hook the
        // gestures meet.
        if (direct) return [answer](WindowFixture &f) { answer(f); f.window->commands().chooseRepeatCount(1); };
        if (mouse) return [answer](WindowFixture &f) {
            answer(f);
            MarkerPanel *panel = f.window->stepStrip()->markerPanel(1);
            QTest::mouseDClick(panel, Qt::LeftButton, {}, markerPicture(panel));
        };
        if (keys) return [answer](WindowFixture &f) { answer(f); key(f.window->stepStrip()->markerPanel(1), Qt::Key_Enter); };
        if (reader) return [answer, press](WindowFixture &f) { answer(f); act(f.window->stepStrip()->markerPanel(1), press); };
    }
    if (command == QLatin1String("step time")) {
        // Step 1 starts at time code 4, so the keyboard's single Up and the reader's single
        // increase must both reach the 5 set here. There is no mouse or picker row for the time.
        if (direct) return [](WindowFixture &f) { f.window->commands().edit({.kind = EditKind::SetTimeCode, .at = 1, .value = 5}); };
        if (keys) return [](WindowFixture &f) { key(f.window->stepStrip()->timeSpinner(1)->spinButton(), Qt::Key_Up); };
        if (reader) return [](WindowFixture &f) {
            act(f.window->stepStrip()->timeSpinner(1), QAccessibleActionInterface::increaseAction());
        };
    }
    if (command == QLatin1String("sound sensor on")) {
        if (direct) return [](WindowFixture &f) { f.window->commands().edit({.kind = EditKind::ClickSound, .on = true}); };
        if (mouse) return [](WindowFixture &f) { click(f.window->soundPanel()->onButton()); };
        if (keys) return [](WindowFixture &f) { key(f.window->soundPanel()->onButton(), Qt::Key_Space); };
        if (reader) return [press](WindowFixture &f) { act(f.window->soundPanel()->onButton(), press); };
    }
    if (command == QLatin1String("infrared sensor on")) {
        if (direct) return [](WindowFixture &f) { f.window->commands().edit({.kind = EditKind::ClickInfrared, .on = true}); };
        if (mouse) return [](WindowFixture &f) { click(f.window->infraredPanel()->onButton()); };
        if (keys) return [](WindowFixture &f) { key(f.window->infraredPanel()->onButton(), Qt::Key_Space); };
        if (reader) return [press](WindowFixture &f) { act(f.window->infraredPanel()->onButton(), press); };
    }
    if (command == QLatin1String("light threshold to the top")) {
        if (direct) return [](WindowFixture &f) { f.window->commands().edit({.kind = EditKind::SetLightThreshold, .value = SensorSettings::kLightThresholdMax}); };
        if (mouse) return [](WindowFixture &f) {
            Slider *light = f.window->lightSensorPanel()->thresholdSlider();
            // A press and release halfway across, two pixels below the slider's top edge, must
            // give the same threshold as kLightThresholdMax set directly.
            QTest::mousePress(light, Qt::LeftButton, {}, QPoint(light->width() / 2, 2));
            QTest::mouseRelease(light, Qt::LeftButton, {}, QPoint(light->width() / 2, 2));
        };
        if (keys) return [](WindowFixture &f) { key(f.window->lightSensorPanel()->thresholdSlider(), Qt::Key_End); };
        if (reader) return [](WindowFixture &f) {
            setAccessibleValue(f.window->lightSensorPanel()->thresholdSlider(), SensorSettings::kLightThresholdMax);
        };
    }
    if (command == QLatin1String("send")) {
        // send and report change no bytes, so their rows are proven by the spy's count and the
        // hooks' report count.
        if (direct) return [](WindowFixture &f) { f.window->commands().send(); };
        if (mouse) return [](WindowFixture &f) { click(f.window->transferStrip()->sendIcon()); };
        if (keys) return [](WindowFixture &f) { key(f.window->transferStrip()->sendIcon(), Qt::Key_Space); };
        if (reader) return [press](WindowFixture &f) { act(f.window->transferStrip()->sendIcon(), press); };
    }
    if (command == QLatin1String("report")) {
        if (direct) return [](WindowFixture &f) { f.window->commands().report(); };
        if (mouse) return [](WindowFixture &f) { click(f.window->reportStrip()->reportIcon()); };
        if (keys) return [](WindowFixture &f) { key(f.window->reportStrip()->reportIcon(), Qt::Key_Return); };
        if (reader) return [press](WindowFixture &f) { act(f.window->reportStrip()->reportIcon(), press); };
    }
    // Unknown commands, and ways a command does not offer, end here with an empty function.
    return {};
}

Outcome run(const Gesture &gesture)
{
    // Each call gets a fresh fixture, so the direct run and the gesture's run share no window,
    // program or history.
    WindowFixture f;
    // The device is shown present in both runs of every row, the direct one included, so the send
    // rows compare like with like.
    f.window->showDevicePresent(true);
    startingProgram(f);
    // The spy is made after the program is replaced, so only the gesture's transfer requests are
    // counted.
    QSignalSpy sends(f.window.get(), &MainWindow::transferRequested);
    gesture(f);
    // A tile placed by picker or keys stays picked up afterwards, so whatever is still carried is
    // put down before the outcome is read.
    f.window->tilePicker()->putDown();
    Outcome out;
    out.bytes = test::programBytes(f.program());
    out.modified = f.program().modified();
    out.undoSteps = f.document().history().count();
    out.undoText = f.document().history().undoText();
    out.sends = int(sends.count());
    out.reports = f.hooks->reportShown;
    return out;
}

} // namespace

class tst_EditorCommands : public QObject {
    Q_OBJECT

private slots:
    void everyWayInGivesTheCommand_data();
    void everyWayInGivesTheCommand();
};

void tst_EditorCommands::everyWayInGivesTheCommand_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("way");
    const QStringList commands = {
        "colour on a step", "marker on a panel", "sensor tile in a slot", "delete a step", "delete a column",
        "add a column", "delete a marker", "delete a condition", "repeat count", "step time",
        "sound sensor on", "infrared sensor on", "light threshold to the top", "send", "report"};
    // Each command is tried by the four ways a user has. The direct way is never a row, since
    // every row is measured against it. A way without a gesture adds no row: "step time" gets only
    // its keyboard and reader rows, and the fifteen commands give 47 rows in all.
    for (const QString &command : commands) {
        for (const char *way : {"mouse", "picker", "keyboard", "reader"}) {
            if (gestureFor(command, QLatin1String(way)))
                QTest::addRow("%s by %s", qPrintable(command), way) << command << QString::fromLatin1(way);
        }
    }
}

void tst_EditorCommands::everyWayInGivesTheCommand()
{
    QFETCH(QString, command);
    QFETCH(QString, way);
    // The expected outcome comes from calling the command directly, in its own fixture.
    const Outcome expected = run(gestureFor(command, QStringLiteral("command")));
    // The command does something, or the row proves nothing.
    QVERIFY(expected.undoSteps > 0 || expected.sends > 0 || expected.reports > 0);

    // Every field must match. A gesture that reaches the same bytes through two undo steps, or
    // with a different undo text, still fails.
    const Outcome got = run(gestureFor(command, way));
    QCOMPARE(got.bytes, expected.bytes);
    QCOMPARE(got.modified, expected.modified);
    QCOMPARE(got.undoSteps, expected.undoSteps);
    QCOMPARE(got.undoText, expected.undoText);
    QCOMPARE(got.sends, expected.sends);
    QCOMPARE(got.reports, expected.reports);
}

QTEST_MAIN(tst_EditorCommands)
#include "tst_editorcommands.moc"
