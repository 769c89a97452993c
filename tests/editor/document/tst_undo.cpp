// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo on the real window: each gesture is one step, taken back and
// repeated with the program's bytes checked each time, `modified` set as the
// gesture sets it, and the Edit menu's items named after the step.
#include <QTest>

#include "controls/markerpanel.h"
#include "controls/slider.h"
#include "controls/spinbutton.h"
#include "editor/regions/picturebox.h"
#include "editor/regions/lightsensorpanel.h"
#include "editor/regions/sensorswitchpanel.h"
#include "editor/regions/stepstrip.h"
#include "editor/regions/timespinner.h"
#include "model/deviceframe.h"
#include "model/programfile.h"
#include "programbytes.h"
#include "windowfixture.h"

using namespace kovra;

namespace {

// Byte image of the program from the test helper. Tests compare these bytes to show that undo and
// redo restore everything the file would store.
QByteArray bytesOf(const LightProgram &program)
{
    return test::programBytes(program);
}

// Colours on the first two steps, a time on step 2, and a repeat start and end on steps 1 and 2.
// Clearing modified lets a test see what a later gesture sets.
void startingProgram(LightProgram &program)
{
    program.placeColor(0, PaletteTile::led(1));
    program.placeColor(1, PaletteTile::led(5));
    program.setTimeCode(1, 4);
    program.placeMarker(0, PaletteTile::repeatStart());
    program.placeMarker(1, PaletteTile::repeatEnd());
    program.setModified(false);
}

// The window opens with it, its history empty.
void startingProgram(WindowFixture &f)
{
    LightProgram program;
    startingProgram(program);
    f.document().replace(program);
}

// The choice is set before the right press so the hook picks that menu item when the popup opens.
// It is cleared afterwards so later popups are not answered with it.
void popupOnStep(WindowFixture &f, int step, const char *choice)
{
    f.hooks->popupChoice = QString::fromLatin1(choice);
    QTest::mousePress(f.window->stepStrip()->stepTile(step), Qt::RightButton);
    f.hooks->popupChoice.clear();
}

// Every gesture goes through the window's widgets, by mouse, key, drop or menu action, not through
// ProgramDocument::apply. An unknown name fails the test.
void perform(WindowFixture &f, const QString &gesture)
{
    StepStrip *strip = f.window->stepStrip();
    if (gesture == QLatin1String("drop colour"))
        QVERIFY(dropTile(strip->stepTile(3), PaletteTile::forColor(LightColor::Red)));
    else if (gesture == QLatin1String("time"))
        QTest::keyClick(strip->timeSpinner(0)->spinButton(), Qt::Key_Up);
    else if (gesture == QLatin1String("delete step"))
        popupOnStep(f, 0, "mnuDelete");
    else if (gesture == QLatin1String("add column"))
        popupOnStep(f, 0, "mnuRowInsert");
    else if (gesture == QLatin1String("delete column"))
        popupOnStep(f, 1, "mnuRowDelete");
    else if (gesture == QLatin1String("marker"))
        QVERIFY(dropTile(strip->markerPanel(5), PaletteTile::repeatStart()));
    else if (gesture == QLatin1String("repeat count")) {
        // The repeat-count hook answers "5" whatever it is shown. The double click lands in the
        // middle of the marker's picture so the panel treats it as a click on its picture.
        f.hooks->repeatCount = [](const std::string &) { return std::string("5"); };
        QTest::mouseDClick(strip->markerPanel(1), Qt::LeftButton, {}, strip->markerPanel(1)->pictureRect().center().toPoint());
    } else if (gesture == QLatin1String("sensor tile"))
        QVERIFY(dropTile(f.window->lightSensorPanel()->conditionSlot(0), PaletteTile::ledA(0)));
    else if (gesture == QLatin1String("sound panel"))
        f.window->action(QStringLiteral("mnuEqb"))->trigger();
    else if (gesture == QLatin1String("light threshold")) {
        Slider *light = f.window->lightSensorPanel()->thresholdSlider();
        // A press and release at the same point, half-way along and two pixels down, are one
        // slider gesture.
        QTest::mousePress(light, Qt::LeftButton, {}, QPoint(light->width() / 2, 2));
        QTest::mouseRelease(light, Qt::LeftButton, {}, QPoint(light->width() / 2, 2));
    } else if (gesture == QLatin1String("reset"))
        f.window->action(QStringLiteral("mnuProgInit"))->trigger();
    else
        QFAIL("unknown gesture");
}

} // namespace

class tst_Undo : public QObject {
    Q_OBJECT

private slots:
    void everyGestureIsOneStep_data();
    void everyGestureIsOneStep();
    void nothingChangedIsNoStep();
    void menuItemsFollowTheHistory();
    void openStartsANewHistory();
    void aRunOfTimeChangesIsOneStep();
    void timesOfTwoStepsAreTwoSteps();
    void aSliderMovedAndBackLeavesNoStep();
};

void tst_Undo::everyGestureIsOneStep_data()
{
    QTest::addColumn<QString>("gesture");
    // The name of the step as the Edit menu shows it after "&Undo " or "Re&do ".
    QTest::addColumn<QString>("stepText");
    QTest::addColumn<bool>("setsModified");
    QTest::newRow("drop colour") << "drop colour" << "Red on step 4" << true;
    QTest::newRow("time") << "time" << "Time of step 1" << true;
    QTest::newRow("delete step") << "delete step" << "Delete step 1" << true;
    QTest::newRow("add column") << "add column" << "Add a column at 1" << true;
    QTest::newRow("delete column") << "delete column" << "Delete column 2" << true;
    QTest::newRow("marker") << "marker" << "Repeat start on step 6" << true;
    QTest::newRow("repeat count") << "repeat count" << "Repeat count on step 2" << true;
    QTest::newRow("sensor tile") << "sensor tile" << "Sensor tile in condition 1" << true;
    QTest::newRow("sound panel") << "sound panel" << "Show sensor control B" << true;
    QTest::newRow("light threshold") << "light threshold" << "Light sensor threshold" << true;
    // Reset is the only gesture here that leaves modified false.
    QTest::newRow("reset") << "reset" << "Reset" << false;
}

void tst_Undo::everyGestureIsOneStep()
{
    QFETCH(QString, gesture);
    QFETCH(QString, stepText);
    QFETCH(bool, setsModified);
    WindowFixture f;
    startingProgram(f);
    const QByteArray before = bytesOf(f.program());
    QAction *undo = f.window->action(QStringLiteral("mnuUndo"));
    QAction *redo = f.window->action(QStringLiteral("mnuRedo"));

    perform(f, gesture);
    const QByteArray after = bytesOf(f.program());
    QVERIFY(after != before);
    QCOMPARE(f.program().modified(), setsModified);
    QCOMPARE(undo->text(), QStringLiteral("&Undo ") + stepText);

    // Taken back: the bytes of before; modified as the gesture sets it.
    f.document().setModified(false);
    undo->trigger();
    QCOMPARE(bytesOf(f.program()), before);
    QCOMPARE(f.program().modified(), setsModified);
    // The gesture made exactly one step, so once it is undone nothing is left to undo.
    QVERIFY(!undo->isEnabled());
    QCOMPARE(redo->text(), QStringLiteral("Re&do ") + stepText);

    // Repeated: the bytes of after.
    f.document().setModified(false);
    redo->trigger();
    QCOMPARE(bytesOf(f.program()), after);
    QCOMPARE(f.program().modified(), setsModified);
    QVERIFY(!redo->isEnabled());
}

void tst_Undo::nothingChangedIsNoStep()
{
    WindowFixture f;
    startingProgram(f);
    // A press and a refused drop (a repeat end next to an end) change nothing.
    QTest::mouseClick(f.window->stepStrip()->stepTile(4), Qt::LeftButton);
    // Either the drop is refused or the marker stays empty. In both cases there is nothing to take
    // back.
    QVERIFY(!dropTile(f.window->stepStrip()->markerPanel(2), PaletteTile::repeatEnd())
            || f.program().step(2).marker.isEmpty());
    QVERIFY(!f.window->action(QStringLiteral("mnuUndo"))->isEnabled());
    // With an empty history the item shows its bare text, with no step name.
    QCOMPARE(f.window->action(QStringLiteral("mnuUndo"))->text(), QStringLiteral("&Undo"));
}

void tst_Undo::menuItemsFollowTheHistory()
{
    WindowFixture f;
    QStringList items;
    // Separators are recorded as "-", so the check also fixes where the separator sits.
    for (QAction *a : f.window->findChild<QMenu *>(QStringLiteral("mnuProg"))->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    QCOMPARE(items, (QStringList{"mnuUndo", "mnuRedo", "-", "mnuProgInit"}));
    QAction *undo = f.window->action(QStringLiteral("mnuUndo"));
    QAction *redo = f.window->action(QStringLiteral("mnuRedo"));
    QCOMPARE(undo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    // Redo answers both Ctrl+Y and Ctrl+Shift+Z, and the order of that list is checked.
    QCOMPARE(redo->shortcuts(), (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Y),
                                                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));
    QVERIFY(!undo->isEnabled() && !redo->isEnabled());

    // A pupil's way back from Reset: Ctrl+Z, then forward with Ctrl+Y, by keys.
    startingProgram(f);
    const QByteArray program = bytesOf(f.program());
    f.window->action(QStringLiteral("mnuProgInit"))->trigger();
    QVERIFY(bytesOf(f.program()) != program);
    // The shortcuts are sent to the window itself, as a pupil's keys would be.
    QTest::keyClick(f.window.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(bytesOf(f.program()), program);
    // The step's widget shows Red again, so the view is redrawn as well as the model.
    QCOMPARE(f.window->stepStrip()->stepTile(0)->tag(), QStringLiteral("Red"));
    QTest::keyClick(f.window.get(), Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(bytesOf(f.program()) != program);
    // Ctrl+Y already redid the only step, so the second redo shortcut has nothing to repeat and
    // redo stays disabled.
    QTest::keyClick(f.window.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!redo->isEnabled());
}

void tst_Undo::openStartsANewHistory()
{
    WindowFixture f;
    LightProgram saved;
    startingProgram(saved);
    const QString path = f.dir.filePath(QStringLiteral("saved.dat"));
    // The file is written before the gesture, so opening it later loads a program that differs
    // from the edited one.
    QVERIFY(!writeProgramFile(saved, QFile::encodeName(path).toStdString()));
    perform(f, QStringLiteral("drop colour"));
    QVERIFY(f.window->action(QStringLiteral("mnuUndo"))->isEnabled());

    // Save As keeps the history; Open starts a new one.
    f.hooks->savePaths = {f.dir.filePath(QStringLiteral("kept.dat"))};
    f.window->action(QStringLiteral("mnuFileSave"))->trigger();
    QVERIFY(f.window->action(QStringLiteral("mnuUndo"))->isEnabled());
    f.hooks->openPaths = {path};
    f.window->action(QStringLiteral("mnuFileOpen"))->trigger();
    QVERIFY(!f.window->action(QStringLiteral("mnuUndo"))->isEnabled());
}

void tst_Undo::aRunOfTimeChangesIsOneStep()
{
    WindowFixture f;
    startingProgram(f);
    const QByteArray before = bytesOf(f.program());
    TimeSpinner *spinner = f.window->stepStrip()->timeSpinner(0);
    // Four clicks in a row on the same spinner. They must merge into one step that a single undo
    // takes back completely.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(spinner->spinButton(), Qt::Key_Up);
    QCOMPARE(f.program().step(0).timeCode, 5);
    f.window->action(QStringLiteral("mnuUndo"))->trigger();
    QCOMPARE(bytesOf(f.program()), before);
    QVERIFY(!f.window->action(QStringLiteral("mnuUndo"))->isEnabled());
}

// Only a run on one control merges: a time changed on one step and then on
// another, at once, is two steps, each taken back on its own.
void tst_Undo::timesOfTwoStepsAreTwoSteps()
{
    WindowFixture f;
    startingProgram(f);
    const QByteArray before = bytesOf(f.program());
    StepStrip *strip = f.window->stepStrip();
    QTest::keyClick(strip->timeSpinner(0)->spinButton(), Qt::Key_Up);
    const QByteArray afterFirst = bytesOf(f.program());
    QVERIFY(afterFirst != before);
    QTest::keyClick(strip->timeSpinner(1)->spinButton(), Qt::Key_Up);
    QVERIFY(bytesOf(f.program()) != afterFirst);
    // Spinners on two different steps never merge, even without a pause between them.
    QCOMPARE(f.document().history().count(), 2);

    QAction *undo = f.window->action(QStringLiteral("mnuUndo"));
    QCOMPARE(undo->text(), QStringLiteral("&Undo Time of step 2"));
    undo->trigger();
    QCOMPARE(bytesOf(f.program()), afterFirst);
    QCOMPARE(undo->text(), QStringLiteral("&Undo Time of step 1"));
    undo->trigger();
    QCOMPARE(bytesOf(f.program()), before);
    QVERIFY(!undo->isEnabled());
}

// A slider moved away and back again within one run changed nothing: no step
// is left to take back, not even an empty one.
void tst_Undo::aSliderMovedAndBackLeavesNoStep()
{
    WindowFixture f;
    startingProgram(f);
    const QByteArray before = bytesOf(f.program());
    Slider *light = f.window->lightSensorPanel()->thresholdSlider();
    const int start = light->value();
    // The slider's setValue is used directly instead of the mouse. Its result shows whether the
    // value was taken.
    QVERIFY(light->setValue(start + 1));
    QCOMPARE(f.program().sensors().lightThreshold, start + 1);
    // One step exists while the threshold differs from where the run started.
    QCOMPARE(f.document().history().count(), 1);
    QVERIFY(light->setValue(start));
    QCOMPARE(f.program().sensors().lightThreshold, start);
    QCOMPARE(bytesOf(f.program()), before);
    // Returning to the starting value removes that step rather than leaving an empty entry.
    QCOMPARE(f.document().history().count(), 0);
    QVERIFY(!f.window->action(QStringLiteral("mnuUndo"))->isEnabled());
}

QTEST_MAIN(tst_Undo)
#include "tst_undo.moc"
