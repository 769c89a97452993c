// SPDX-License-Identifier: GPL-3.0-or-later
// Every editing gesture on the real window: drops, presses, popups, the cycle
// count, the sensor slots and switches. Each test checks what the window
// shows (pictures, tags, spinner texts) as well as the program behind it.

#include <QApplication>
#include <QMimeData>
#include <QTest>

#include "controls/markerpanel.h"
#include "controls/slider.h"
#include "controls/spinbutton.h"
#include "editor/input/tilepicker.h"
#include "editor/regions/palette.h"
#include "editor/regions/palettedrag.h"
#include "editor/regions/picturebox.h"
#include "editor/regions/lightsensorpanel.h"
#include "editor/regions/sensorswitchpanel.h"
#include "editor/regions/stepstrip.h"
#include "editor/regions/timespinner.h"
#include "windowfixture.h"

using namespace kovra;

namespace {

PaletteTile colour(LightColor c) { return PaletteTile::forColor(c); }

QPoint panelPoint(MarkerPanel *panel)
{
    return panel->pictureRect().center().toPoint();
}

bool isRed(const QColor &c)
{
    return c.red() > 150 && c.green() < 100 && c.blue() < 100;
}

bool isGreen(const QColor &c)
{
    return c.green() > 120 && c.red() < 120 && c.blue() < 120;
}

bool isStripBlue(const QColor &c)
{
    return c == QColor(76, 134, 195);
}

bool isYellow(const QColor &c)
{
    return c.red() > 200 && c.green() > 160 && c.blue() < 120;
}

// The part of the image's pixels for which test holds.
double share(const QImage &image, bool (*test)(const QColor &))
{
    int hits = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            hits += test(image.pixelColor(x, y)) ? 1 : 0;
    return double(hits) / (image.width() * image.height());
}

void fillAllSteps(WindowFixture &f)
{
    for (int i = 0; i < LightProgram::kStepCount; ++i) {
        // Tile index cycles through 0 to 7 and the time code through 1 to 19, so every step gets a
        // colour and a time; for example step 4 gets tile 4 and code 5, and step 22 gets tile 6
        // and code 4.
        f.document().apply({.kind = EditKind::PlaceColor, .at = i, .tile = PaletteTile::led(i % 8)});
        f.document().apply({.kind = EditKind::SetTimeCode, .at = i, .value = 1 + i % 19});
    }
    // A start at 22 and an end at 23 give the column tests a marker pair at the strip's end, where
    // inserting or deleting a column pushes a marker off or pulls one back.
    f.document().apply({.kind = EditKind::PlaceMarker, .at = 22, .tile = PaletteTile::repeatStart()});
    f.document().apply({.kind = EditKind::PlaceMarker, .at = 23, .tile = PaletteTile::repeatEnd()});
}

} // namespace

// Each private slot is one Qt Test case, run in the order declared, and each builds its own
// WindowFixture, so no window or program state carries from one case to the next.
class tst_EditorGestures : public QObject {
    Q_OBJECT

private slots:
    void dropColourOnEmptyStep();
    void dropColourKeepsShownTime();
    // Qt Test calls a _data slot first to fill the table of rows, then runs the matching test once
    // per row, with QFETCH reading that row's columns.
    void dropOtherTilesOnStep_data();
    void dropOtherTilesOnStep();
    void foreignDropIsRefused();
    void spinnerEditsTimeAndSetsModified();
    void leftPressOnStepSetsModified();
    void rightPressOpensStepPopup();
    void popupDeleteKeepsMarker();
    void addColumn();
    void deleteColumn();
    void shiftedTimeTravelsAsText();
    void columnOperationsOnLastColumn_data();
    void columnOperationsOnLastColumn();
    void markerRules();
    void markerRefusalLeavesModified();
    void colourOnMarkerPanel();
    void filterDeleteOnMarker();
    void leftPressOnMarkerPanelSetsModified();
    void doubleClickStartOpensNothing();
    void doubleClickEndSetsCount();
    void paletteLeftDragCarriesItsTile_data();
    void paletteLeftDragCarriesItsTile();
    void paletteRightPressStartsNoDrag();
    void sensorSlotDrops();
    void sensorSlotWrongKind();
    void sensorSlotPopupDelete();
    void sensorSlotLeftPress();
    void soundSwitch();
    void infraredSwitch();
    void sliderMovesSetModified();
};

// A fresh step shows the blank picture and a disabled spinner; dropping a colour must change the
// picture, the tag and the spinner, and mark the program as modified.
void tst_EditorGestures::dropColourOnEmptyStep()
{
    WindowFixture f;
    PictureBox *tile = f.window->stepStrip()->stepTile(0);
    TimeSpinner *spinner = f.window->stepStrip()->timeSpinner(0);
    QCOMPARE(tile->picture(), QStringLiteral("step-blank"));
    QVERIFY(!spinner->isEnabled());

    QVERIFY(dropTile(tile, colour(LightColor::Red)));
    QCOMPARE(tile->picture(), QStringLiteral("step-red"));
    QCOMPARE(tile->tag(), QStringLiteral("Red"));
    // A new colour starts at time code 1, shown as "0.5"; the other tests show each code as half a
    // second, so code 2 is "1.0" and code 6 is "3.0".
    QCOMPARE(spinner->text(), QStringLiteral("0.5"));
    QVERIFY(spinner->isEnabled());
    QVERIFY(f.program().modified());

    // The step picture is drawn: a good part of the tile is clearly red.
    QVERIFY(share(tile->grab().toImage(), isRed) > 0.15);
    // The neighbouring empty tile must show almost no red, which proves the red comes from step
    // 0's own picture and not from the strip behind it.
    QVERIFY(share(f.window->stepStrip()->stepTile(1)->grab().toImage(), isRed) < 0.01);
}

void tst_EditorGestures::dropColourKeepsShownTime()
{
    WindowFixture f;
    PictureBox *tile = f.window->stepStrip()->stepTile(3);
    TimeSpinner *spinner = f.window->stepStrip()->timeSpinner(3);
    dropTile(tile, colour(LightColor::Red));
    for (int press = 0; press < 5; ++press)
        QTest::keyClick(spinner->spinButton(), Qt::Key_Up);
    QCOMPARE(f.program().step(3).timeCode, 6);
    // Replacing one colour with another must keep the step's time: the spinner still reads "3.0"
    // and the stored code stays 6.
    dropTile(tile, colour(LightColor::Blue));
    QCOMPARE(tile->picture(), QStringLiteral("step-blue"));
    QCOMPARE(tile->tag(), QStringLiteral("Blue"));
    QCOMPARE(spinner->text(), QStringLiteral("3.0"));
    QCOMPARE(f.program().step(3).timeCode, 6);
}

void tst_EditorGestures::dropOtherTilesOnStep_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("repeat start") << QStringLiteral("led:8");
    QTest::newRow("repeat end") << QStringLiteral("led:9");
    QTest::newRow("bright") << QStringLiteral("ledA:0");
    QTest::newRow("lights out") << QStringLiteral("ledA:3");
}

void tst_EditorGestures::dropOtherTilesOnStep()
{
    QFETCH(QString, key);
    WindowFixture f;
    PictureBox *tile = f.window->stepStrip()->stepTile(7);
    // fromKey turns the palette key into a tile; the drop is accepted even though none of these
    // tiles can fill a step.
    QVERIFY(dropTile(tile, *PaletteTile::fromKey(key.toStdString())));
    QCOMPARE(tile->picture(), QStringLiteral("step-blank"));
    QCOMPARE(tile->tag(), QString());
    QCOMPARE(f.window->stepStrip()->timeSpinner(7)->text(), QString());
    // The step stays empty, yet the accepted drop still counts as a change that needs saving.
    QVERIFY(f.program().step(7).isEmpty());
    QVERIFY(f.program().modified());
}

void tst_EditorGestures::foreignDropIsRefused()
{
    WindowFixture f;
    QPointF at;
    // The point inside the receiving widget where the drop lands is written into at.
    QWidget *receiver = dropReceiver(f.window->stepStrip()->stepTile(0), at);
    QVERIFY(receiver);
    QMimeData text;
    // Plain text is set rather than the palette's own MIME type (see palettedrag::kMimeType
    // below), so the text looks like a key but must not be read as a tile.
    text.setText(QStringLiteral("led:1"));
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(receiver, &enter);
    // Refusing the enter event is what keeps a real drag from ever reaching a drop; the drop is
    // still sent afterwards to check that it changes nothing either.
    QVERIFY(!enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(receiver, &drop);
    QVERIFY(f.program().step(0).isEmpty());
    QVERIFY(!f.program().modified());
}

void tst_EditorGestures::spinnerEditsTimeAndSetsModified()
{
    WindowFixture f;
    dropTile(f.window->stepStrip()->stepTile(2), colour(LightColor::Green));
    // The flag set by the drop is cleared so that only the spinner key press can set it again.
    f.document().setModified(false);
    TimeSpinner *spinner = f.window->stepStrip()->timeSpinner(2);
    QTest::keyClick(spinner->spinButton(), Qt::Key_Up);
    QCOMPARE(spinner->text(), QStringLiteral("1.0"));
    QCOMPARE(f.program().step(2).timeCode, 2);
    // End jumps to the top of the range, time code 21, which the spinner shows as "on" and not as
    // a number.
    QTest::keyClick(spinner->spinButton(), Qt::Key_End);
    QCOMPARE(spinner->text(), QStringLiteral("on"));
    QCOMPARE(f.program().step(2).timeCode, 21);
    // A time is saved: a change that needs saving.
    QVERIFY(f.program().modified());
}

void tst_EditorGestures::leftPressOnStepSetsModified()
{
    WindowFixture f;
    // A left click on an empty step opens no popup and leaves the step empty, but the window still
    // marks the program as modified.
    QTest::mouseClick(f.window->stepStrip()->stepTile(4), Qt::LeftButton);
    QVERIFY(f.program().modified());
    QVERIFY(f.hooks->popupsOpened.isEmpty());
    QVERIFY(f.program().step(4).isEmpty());
}

void tst_EditorGestures::rightPressOpensStepPopup()
{
    WindowFixture f;
    QTest::mousePress(f.window->stepStrip()->stepTile(5), Qt::RightButton);
    // The hooks record each popup by name instead of showing it, and the window remembers which
    // column the popup was opened for.
    QCOMPARE(f.hooks->popupsOpened, QStringList{QStringLiteral("LedAction")});
    QCOMPARE(f.window->popupStep(), 5);
    QVERIFY(f.program().modified());
}

void tst_EditorGestures::popupDeleteKeepsMarker()
{
    WindowFixture f;
    StepStrip *strip = f.window->stepStrip();
    dropTile(strip->stepTile(4), colour(LightColor::Purple));
    dropTile(strip->markerPanel(4), PaletteTile::repeatEnd());
    // popupChoice is set before the press, so the hook answers the popup at once with this menu
    // item.
    f.hooks->popupChoice = QStringLiteral("mnuDelete");
    QTest::mousePress(strip->stepTile(4), Qt::RightButton);
    QCOMPARE(strip->stepTile(4)->picture(), QStringLiteral("step-blank"));
    QCOMPARE(strip->stepTile(4)->tag(), QString());
    QCOMPARE(strip->timeSpinner(4)->text(), QString());
    // After the delete the spinner holds -1 as its value, shows no text and is disabled, the same
    // as a step that was never filled.
    QCOMPARE(strip->timeSpinner(4)->value(), -1);
    QVERIFY(!strip->timeSpinner(4)->isEnabled());
    // The end marker in the same column survives the delete with its count tag "1", so deleting a
    // step clears only its colour and time.
    QCOMPARE(strip->markerPanel(4)->tag(), QStringLiteral("1"));
    QVERIFY(strip->markerPanel(4)->picture().has_value());

    // On an empty step it changes nothing but still counts as a change.
    f.document().setModified(false);
    // Column 9 is empty, yet choosing delete there still sets the modified flag.
    QTest::mousePress(strip->stepTile(9), Qt::RightButton);
    QVERIFY(f.program().step(9).isEmpty());
    QVERIFY(f.program().modified());
}

void tst_EditorGestures::addColumn()
{
    WindowFixture f;
    fillAllSteps(f);
    StepStrip *strip = f.window->stepStrip();
    const QString before5 = strip->stepTile(4)->tag();
    const QString time5 = strip->timeSpinner(4)->text();
    const QString before23 = strip->stepTile(22)->tag();
    f.document().setModified(false);
    f.hooks->popupChoice = QStringLiteral("mnuRowInsert");
    // Inserting at column 4 blanks that column and shifts columns 4 onward one place to the right,
    // both tiles and spinner texts.
    QTest::mousePress(strip->stepTile(4), Qt::RightButton);

    QCOMPARE(strip->stepTile(4)->picture(), QStringLiteral("step-blank"));
    QCOMPARE(strip->timeSpinner(4)->text(), QString());
    QVERIFY(!strip->timeSpinner(4)->isEnabled());
    QCOMPARE(strip->stepTile(5)->tag(), before5);
    QCOMPARE(strip->timeSpinner(5)->text(), time5);
    QVERIFY(strip->timeSpinner(5)->isEnabled());
    // Column 23's start moved into column 24; the old end there is gone.
    QCOMPARE(strip->stepTile(23)->tag(), before23);
    // After the shift column 23 carries the start marker, tag "-1", that was at 22; the end that
    // was at 23 has been pushed off the strip.
    QCOMPARE(strip->markerPanel(23)->tag(), QStringLiteral("-1"));
    QVERIFY(f.program().modified());
}

void tst_EditorGestures::deleteColumn()
{
    WindowFixture f;
    fillAllSteps(f);
    StepStrip *strip = f.window->stepStrip();
    const QString after6 = strip->stepTile(5)->tag();
    const QString time6 = strip->timeSpinner(5)->text();
    // Sensor tiles 0 and 2 go in slots 0 and 1, giving the condition pair "ac", so the test can
    // check that a column delete leaves the light sensor alone.
    f.document().apply({.kind = EditKind::PlaceSensorTile, .at = 0, .tile = PaletteTile::ledA(0)});
    f.document().apply({.kind = EditKind::PlaceSensorTile, .at = 1, .tile = PaletteTile::ledA(2)});
    f.hooks->popupChoice = QStringLiteral("mnuRowDelete");
    QTest::mousePress(strip->stepTile(4), Qt::RightButton);

    // The light sensor stays set, and the window shows it as set.
    QCOMPARE(f.program().sensors().conditionPair(), std::string("ac"));
    QCOMPARE(f.window->lightSensorPanel()->conditionSlot(0)->tag(), QStringLiteral("a"));
    QCOMPARE(f.window->lightSensorPanel()->conditionSlot(3)->picture(), QStringLiteral("response-off"));

    // Deleting column 4 pulls every later column one place left: old column 5 is now at 4, and the
    // end marker from 23 is now at 22 with tag "1".
    QCOMPARE(strip->stepTile(4)->tag(), after6);
    QCOMPARE(strip->timeSpinner(4)->text(), time6);
    QCOMPARE(strip->markerPanel(22)->tag(), QStringLiteral("1"));
    QCOMPARE(strip->stepTile(23)->picture(), QStringLiteral("step-blank"));
    QCOMPARE(strip->timeSpinner(23)->text(), QString());
    QVERIFY(!strip->timeSpinner(23)->isEnabled());
    QCOMPARE(strip->markerPanel(23)->tag(), QString());
    // The freed last column is blank, its spinner is disabled, and its marker panel is empty but
    // still shows its outline.
    QVERIFY(strip->markerPanel(23)->isShapeVisible());
}

void tst_EditorGestures::shiftedTimeTravelsAsText()
{
    WindowFixture f;
    StepStrip *strip = f.window->stepStrip();
    dropTile(strip->stepTile(3), colour(LightColor::White));
    // End sets the top time code 21, shown as "on", before the column insert.
    QTest::keyClick(strip->timeSpinner(3)->spinButton(), Qt::Key_End);
    QCOMPARE(strip->timeSpinner(3)->value(), 21);
    f.hooks->popupChoice = QStringLiteral("mnuRowInsert");
    QTest::mousePress(strip->stepTile(0), Qt::RightButton);
    // After the insert moves step 3 to column 4, the text stays "on" while the spinner value and
    // the stored code both become 20, so the text and the value differ by one.
    QCOMPARE(strip->timeSpinner(4)->text(), QStringLiteral("on"));
    QCOMPARE(strip->timeSpinner(4)->value(), 20);
    QCOMPARE(f.program().step(4).timeCode, 20);
}

void tst_EditorGestures::columnOperationsOnLastColumn_data()
{
    QTest::addColumn<QString>("item");
    QTest::newRow("add") << QStringLiteral("mnuRowInsert");
    QTest::newRow("delete") << QStringLiteral("mnuRowDelete");
}

void tst_EditorGestures::columnOperationsOnLastColumn()
{
    QFETCH(QString, item);
    WindowFixture f;
    fillAllSteps(f);
    StepStrip *strip = f.window->stepStrip();
    const QString before = strip->stepTile(22)->tag();
    f.hooks->popupChoice = item;
    // On column 23 both insert and delete leave column 22 and its start marker untouched and only
    // empty column 23, whose end marker is gone.
    QTest::mousePress(strip->stepTile(23), Qt::RightButton);
    QCOMPARE(strip->stepTile(22)->tag(), before);
    QCOMPARE(strip->markerPanel(22)->tag(), QStringLiteral("-1"));
    QCOMPARE(strip->stepTile(23)->picture(), QStringLiteral("step-blank"));
    QCOMPARE(strip->markerPanel(23)->tag(), QString());
}

void tst_EditorGestures::markerRules()
{
    WindowFixture f;
    StepStrip *strip = f.window->stepStrip();
    // place drops a marker tile and returns the panel's tag, which is empty when the drop was
    // refused.
    auto place = [&](int column, const PaletteTile &tile) {
        dropTile(strip->markerPanel(column), tile);
        return strip->markerPanel(column)->tag();
    };
    QCOMPARE(place(2, PaletteTile::repeatStart()), QStringLiteral("-1"));
    QCOMPARE(strip->panelLook(2), RepeatMarker::Look::StartIcon);
    QVERIFY(!strip->markerPanel(2)->isShapeVisible());
    // A placed start hides the panel's outline and draws the start icon, which must show green on
    // over a fifth of its pixels.
    QVERIFY(share(strip->markerPanel(2)->grab().toImage(), isGreen) > 0.2);
    // A second start at 5 is refused while the start at 2 has no end; an end at 5 is then accepted
    // and closes the pair 2 to 5.
    QCOMPARE(place(5, PaletteTile::repeatStart()), QString());
    QCOMPARE(place(5, PaletteTile::repeatEnd()), QStringLiteral("1"));
    QCOMPARE(strip->panelLook(5), RepeatMarker::Look::EndIcon);
    QCOMPARE(place(7, PaletteTile::repeatStart()), QStringLiteral("-1"));
    // Column 4 lies inside the pair 2 to 5, so a start there is refused and the panel keeps its
    // empty outline.
    QCOMPARE(place(4, PaletteTile::repeatStart()), QString());
    QVERIFY(strip->markerPanel(4)->isShapeVisible());
    // A start replaces an end when its neighbours allow it.
    f.document().apply({.kind = EditKind::ResetProgram});
    place(5, PaletteTile::repeatEnd());
    QCOMPARE(place(5, PaletteTile::repeatStart()), QStringLiteral("-1"));
    // An end on an empty strip is fine.
    f.document().apply({.kind = EditKind::ResetProgram});
    QCOMPARE(place(9, PaletteTile::repeatEnd()), QStringLiteral("1"));
}

void tst_EditorGestures::markerRefusalLeavesModified()
{
    WindowFixture f;
    StepStrip *strip = f.window->stepStrip();
    // A start on the last column and an end on the first are both refused; unlike the refused
    // drops in other tests, these leave the program unmodified.
    dropTile(strip->markerPanel(23), PaletteTile::repeatStart());
    dropTile(strip->markerPanel(0), PaletteTile::repeatEnd());
    QCOMPARE(strip->markerPanel(23)->tag(), QString());
    QCOMPARE(strip->markerPanel(0)->tag(), QString());
    QVERIFY(!f.program().modified());
}

void tst_EditorGestures::colourOnMarkerPanel()
{
    WindowFixture f;
    MarkerPanel *panel = f.window->stepStrip()->markerPanel(3);
    // A colour dropped on a marker panel is accepted by the drop yet places no marker, and it
    // still sets the modified flag.
    QVERIFY(dropTile(panel, colour(LightColor::Yellow)));
    QCOMPARE(panel->tag(), QString());
    QVERIFY(panel->isShapeVisible());
    QVERIFY(f.program().modified());
}

void tst_EditorGestures::filterDeleteOnMarker()
{
    WindowFixture f;
    MarkerPanel *panel = f.window->stepStrip()->markerPanel(6);
    f.hooks->popupChoice = QStringLiteral("mnuFilterDelete");
    // The press aims at panelPoint, the picture's centre, because QTest presses the widget's
    // centre when no point is given.
    QTest::mousePress(panel, Qt::RightButton, {}, panelPoint(panel));
    // A right press on a marker panel opens the "mnuFilter" popup, aimed at column 6 and not at a
    // sensor slot.
    QCOMPARE(f.hooks->popupsOpened, QStringList{QStringLiteral("mnuFilter")});
    QCOMPARE(f.window->filterTarget(), 6);
    QVERIFY(!f.window->filterOnSensor());
    QVERIFY(f.program().modified());
    // Empty before, and now without even its outline.
    QCOMPARE(panel->tag(), QString());
    QVERIFY(!panel->isShapeVisible());
    QVERIFY(!panel->picture().has_value());
    // Every pixel must be exactly the strip colour, so any outline or icon left behind would make
    // the share fall below 1.0.
    QCOMPARE(share(panel->grab().toImage(), isStripBlue), 1.0);

    // A placed marker goes the same way.
    dropTile(f.window->stepStrip()->markerPanel(8), PaletteTile::repeatStart());
    QTest::mousePress(f.window->stepStrip()->markerPanel(8), Qt::RightButton, {},
                      panelPoint(f.window->stepStrip()->markerPanel(8)));
    QCOMPARE(f.window->stepStrip()->markerPanel(8)->tag(), QString());
    QVERIFY(!f.window->stepStrip()->markerPanel(8)->picture().has_value());
}

void tst_EditorGestures::leftPressOnMarkerPanelSetsModified()
{
    WindowFixture f;
    MarkerPanel *panel = f.window->stepStrip()->markerPanel(12);
    // A left click on an empty marker panel changes no marker and opens no popup, but still counts
    // as a change.
    QTest::mouseClick(panel, Qt::LeftButton, {}, panelPoint(panel));
    QVERIFY(f.program().modified());
    QVERIFY(f.hooks->popupsOpened.isEmpty());
    QCOMPARE(panel->tag(), QString());
}

void tst_EditorGestures::doubleClickStartOpensNothing()
{
    WindowFixture f;
    MarkerPanel *panel = f.window->stepStrip()->markerPanel(2);
    dropTile(panel, PaletteTile::repeatStart());
    f.document().setModified(false);
    QTest::mouseDClick(panel, Qt::LeftButton, {}, panelPoint(panel));
    // A double click on a start, or on an empty panel, never asks for a repeat count, yet each one
    // sets the modified flag.
    QVERIFY(f.hooks->repeatCountAsked.empty());
    QVERIFY(f.program().modified());
    f.document().setModified(false);
    QTest::mouseDClick(f.window->stepStrip()->markerPanel(10), Qt::LeftButton, {},
                       panelPoint(f.window->stepStrip()->markerPanel(10)));
    QVERIFY(f.hooks->repeatCountAsked.empty());
    QVERIFY(f.program().modified());
}

void tst_EditorGestures::doubleClickEndSetsCount()
{
    WindowFixture f;
    MarkerPanel *panel = f.window->stepStrip()->markerPanel(4);
    dropTile(panel, PaletteTile::repeatEnd());
    // The hook answers the count question instead of a dialog; it is passed the current count and
    // returns the new one.
    f.hooks->repeatCount = [](const std::string &) { return std::string("Continuous"); };
    QTest::mouseDClick(panel, Qt::LeftButton, {}, panelPoint(panel));
    // The question is asked with the end's current tag "1", and the answer becomes the panel's tag
    // while the end icon stays.
    QCOMPARE(f.hooks->repeatCountAsked, std::vector<std::string>{"1"});
    QCOMPARE(panel->tag(), QStringLiteral("Continuous"));
    QCOMPARE(f.window->stepStrip()->panelLook(4), RepeatMarker::Look::EndIcon);

    // Cancel answers "": the count stays.
    f.hooks->repeatCount = [](const std::string &) { return std::string(); };
    // An empty answer stands for cancel: the hook is still asked, this time with "Continuous", and
    // the tag keeps that value.
    QTest::mouseDClick(panel, Qt::LeftButton, {}, panelPoint(panel));
    QCOMPARE(f.hooks->repeatCountAsked.back(), std::string("Continuous"));
    QCOMPARE(panel->tag(), QStringLiteral("Continuous"));
}

void tst_EditorGestures::paletteLeftDragCarriesItsTile_data()
{
    QTest::addColumn<bool>("sensorTile");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("key");
    QTest::newRow("white") << false << 0 << QStringLiteral("led:0");
    QTest::newRow("lights off") << false << 7 << QStringLiteral("led:7");
    QTest::newRow("repeat start") << false << 8 << QStringLiteral("led:8");
    QTest::newRow("repeat end") << false << 9 << QStringLiteral("led:9");
    QTest::newRow("bright") << true << 0 << QStringLiteral("ledA:0");
    QTest::newRow("lights out") << true << 3 << QStringLiteral("ledA:3");
}

void tst_EditorGestures::paletteLeftDragCarriesItsTile()
{
    QFETCH(bool, sensorTile);
    QFETCH(int, index);
    QFETCH(QString, key);
    WindowFixture f;
    // Rows with sensorTile set take the tile from the light sensor panel; the other rows take it
    // from the palette, at the same index.
    PictureBox *tile = sensorTile ? f.window->lightSensorPanel()->sensorTile(index) : f.window->palette()->paletteTile(index);
    const QPoint from = tile->rect().center();
    QTest::mousePress(tile, Qt::LeftButton, {}, from);
    QVERIFY(f.hooks->drags.empty());   // a press alone is not yet a drag
    // Moving by QApplication::startDragDistance() is what turns the press into a drag, which the
    // hooks record instead of running a real drag loop.
    QTest::mouseMove(tile, from + QPoint(QApplication::startDragDistance(), 0));
    QTest::mouseRelease(tile, Qt::LeftButton, {}, from + QPoint(QApplication::startDragDistance(), 0));
    QCOMPARE(f.hooks->drags.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(f.hooks->drags.front().key()), key);
    // The hooks also record the source widget's object name and the picture shown under the
    // pointer, one entry per drag.
    QCOMPARE(f.hooks->dragSources.front(), tile->objectName());
    // The pupil sees the drag picture under the pointer.
    QVERIFY(!f.hooks->dragPictures.front().isNull());
    // The drag's release is no click: nothing is left carried.
    QVERIFY(!f.window->tilePicker()->isCarrying());
    // What the drag carries is what the drop targets read.
    std::unique_ptr<QMimeData> data(palettedrag::mimeData(f.hooks->drags.front()));
    // The tile's key is stored as UTF-8 under palettedrag::kMimeType, the type the drop targets
    // read.
    QCOMPARE(QString::fromUtf8(data->data(palettedrag::kMimeType)), key);
    // Starting a drag never changes the program, so the modified flag stays clear.
    QVERIFY(!f.program().modified());
}

void tst_EditorGestures::paletteRightPressStartsNoDrag()
{
    WindowFixture f;
    // Right presses on the palette and on the sensor tiles start no drag and open no popup.
    QTest::mousePress(f.window->palette()->paletteTile(2), Qt::RightButton);
    QTest::mousePress(f.window->lightSensorPanel()->sensorTile(1), Qt::RightButton);
    QVERIFY(f.hooks->drags.empty());
    QVERIFY(f.hooks->popupsOpened.isEmpty());
}

void tst_EditorGestures::sensorSlotDrops()
{
    WindowFixture f;
    LightSensorPanel *a = f.window->lightSensorPanel();
    QCOMPARE(a->conditionSlot(0)->picture(), QStringLiteral("placeholder-sensor"));
    QCOMPARE(a->conditionSlot(1)->picture(), QStringLiteral("placeholder-response"));
    dropTile(a->conditionSlot(0), PaletteTile::ledA(0));
    // Filling one slot also fills its partner: bright in slot 0 puts dark in slot 2, and off in
    // slot 3 puts flash in slot 1, giving the tags a, c, b and d.
    dropTile(a->conditionSlot(3), PaletteTile::ledA(3));
    const QStringList tags = {a->conditionSlot(0)->tag(), a->conditionSlot(1)->tag(), a->conditionSlot(2)->tag(),
                              a->conditionSlot(3)->tag()};
    QCOMPARE(tags, (QStringList{"a", "c", "b", "d"}));
    QCOMPARE(a->conditionSlot(0)->picture(), QStringLiteral("sensor-bright"));
    QCOMPARE(a->conditionSlot(1)->picture(), QStringLiteral("response-flash"));
    QCOMPARE(a->conditionSlot(2)->picture(), QStringLiteral("sensor-dark"));
    QCOMPARE(a->conditionSlot(3)->picture(), QStringLiteral("response-off"));
    // The condition pair is read from slots 0 and 1 only, here "a" and "c".
    QCOMPARE(f.program().sensors().conditionPair(), std::string("ac"));

    // Bright dropped on slot 2 flips slot 0 to dark, tag "b", since the two sensor slots always
    // hold opposite choices.
    dropTile(a->conditionSlot(2), PaletteTile::ledA(0));
    QCOMPARE(a->conditionSlot(0)->tag(), QStringLiteral("b"));
    QCOMPARE(a->conditionSlot(0)->picture(), QStringLiteral("sensor-dark"));
}

void tst_EditorGestures::sensorSlotWrongKind()
{
    WindowFixture f;
    LightSensorPanel *a = f.window->lightSensorPanel();
    // Slot 0 takes only sensor tiles (ledA 0 and 1) and slot 1 only response tiles (ledA 2 and 3);
    // here the tile kind does not fit the slot and a colour is never allowed.
    dropTile(a->conditionSlot(0), PaletteTile::ledA(2));
    dropTile(a->conditionSlot(1), colour(LightColor::Red));
    QCOMPARE(a->conditionSlot(0)->tag(), QString());
    QCOMPARE(a->conditionSlot(0)->picture(), QStringLiteral("placeholder-sensor"));
    QCOMPARE(a->conditionSlot(1)->picture(), QStringLiteral("placeholder-response"));
    // Both wrong drops are refused and the slots keep their placeholders, but the program is still
    // marked modified.
    QVERIFY(f.program().modified());
}

void tst_EditorGestures::sensorSlotPopupDelete()
{
    WindowFixture f;
    LightSensorPanel *a = f.window->lightSensorPanel();
    dropTile(a->conditionSlot(0), PaletteTile::ledA(1));
    dropTile(a->conditionSlot(1), PaletteTile::ledA(2));
    f.document().setModified(false);
    f.hooks->popupChoice = QStringLiteral("mnuFilterDelete");
    // A right press on slot 3 opens the same "mnuFilter" popup as a marker panel, but aimed at
    // sensor slot 3.
    QTest::mousePress(a->conditionSlot(3), Qt::RightButton);
    QCOMPARE(f.hooks->popupsOpened, QStringList{QStringLiteral("mnuFilter")});
    QCOMPARE(f.window->filterTarget(), 3);
    QVERIFY(f.window->filterOnSensor());
    // Delete on a response slot clears both responses to placeholders while the sensor slots keep
    // "b" and "a", which leaves the light sensor unset.
    QCOMPARE(a->conditionSlot(1)->picture(), QStringLiteral("placeholder-response"));
    QCOMPARE(a->conditionSlot(3)->picture(), QStringLiteral("placeholder-response"));
    QCOMPARE(a->conditionSlot(1)->tag(), QString());
    QCOMPARE(a->conditionSlot(0)->tag(), QStringLiteral("b"));
    QCOMPARE(a->conditionSlot(2)->tag(), QStringLiteral("a"));
    QVERIFY(!f.program().sensors().lightSensorSet());
    QVERIFY(f.program().modified());
}

void tst_EditorGestures::sensorSlotLeftPress()
{
    WindowFixture f;
    LightSensorPanel *a = f.window->lightSensorPanel();
    // The right press leaves the window aimed at a sensor slot; the later left press on a slot
    // clears that aim without opening a second popup.
    QTest::mousePress(a->conditionSlot(1), Qt::RightButton);
    QVERIFY(f.window->filterOnSensor());
    f.document().setModified(false);
    QTest::mousePress(a->conditionSlot(2), Qt::LeftButton);
    QVERIFY(!f.window->filterOnSensor());
    QVERIFY(f.program().modified());
    QCOMPARE(f.hooks->popupsOpened.size(), 1);
}

void tst_EditorGestures::soundSwitch()
{
    WindowFixture f;
    SensorSwitchPanel *b = f.window->soundPanel();
    // mnuEqb toggles the sound panel; the first trigger shows it with the off dot chosen.
    f.window->action(QStringLiteral("mnuEqb"))->trigger();
    QVERIFY(b->isVisible());
    QCOMPARE(b->onDot()->picture(), QStringLiteral("radio-off"));
    QCOMPARE(b->offDot()->picture(), QStringLiteral("radio-on"));

    // While pressed the button shows its down picture; only the release sets soundOn and moves the
    // chosen dot to the on side.
    QTest::mousePress(b->onButton(), Qt::LeftButton);
    QCOMPARE(b->onButton()->picture(), QStringLiteral("button-on-down"));
    QTest::mouseRelease(b->onButton(), Qt::LeftButton);
    QCOMPARE(b->onButton()->picture(), QStringLiteral("button-on"));
    QVERIFY(f.program().sensors().soundOn);
    QCOMPARE(b->onDot()->picture(), QStringLiteral("radio-on"));
    QCOMPARE(b->offDot()->picture(), QStringLiteral("radio-off"));
    QVERIFY(f.program().modified());
    // The chosen side's dot is drawn yellow, the other grey.
    QVERIFY(share(b->onDot()->grab().toImage(), isYellow) > 0.15);
    QVERIFY(share(b->offDot()->grab().toImage(), isYellow) < 0.02);

    // Again: still on, and still a change.
    f.document().setModified(false);
    // Pressing on again while already on still counts as a change.
    QTest::mouseClick(b->onButton(), Qt::LeftButton);
    QVERIFY(f.program().sensors().soundOn);
    QVERIFY(f.program().modified());

    QTest::mousePress(b->offButton(), Qt::LeftButton);
    QCOMPARE(b->offButton()->picture(), QStringLiteral("button-off-down"));
    QTest::mouseRelease(b->offButton(), Qt::LeftButton);
    QCOMPARE(b->offButton()->picture(), QStringLiteral("button-off"));
    QVERIFY(!f.program().sensors().soundOn);
    QCOMPARE(b->offDot()->picture(), QStringLiteral("radio-on"));

    // Showing or hiding the panel switches the sensor off.
    QTest::mouseClick(b->onButton(), Qt::LeftButton);
    // Hiding the panel switches the sound sensor off; showing it again comes back with the off dot
    // chosen.
    f.window->action(QStringLiteral("mnuEqb"))->trigger();
    QVERIFY(!f.program().sensors().soundOn);
    f.window->action(QStringLiteral("mnuEqb"))->trigger();
    QCOMPARE(b->onDot()->picture(), QStringLiteral("radio-off"));
}

void tst_EditorGestures::infraredSwitch()
{
    WindowFixture f;
    SensorSwitchPanel *c = f.window->infraredPanel();
    // mnuEqC shows the infrared panel, which works like the sound panel: each click sets
    // infraredOn and moves the chosen dot.
    f.window->action(QStringLiteral("mnuEqC"))->trigger();
    QTest::mouseClick(c->onButton(), Qt::LeftButton);
    QVERIFY(f.program().sensors().infraredOn);
    QCOMPARE(c->onDot()->picture(), QStringLiteral("radio-on"));
    QTest::mouseClick(c->offButton(), Qt::LeftButton);
    QVERIFY(!f.program().sensors().infraredOn);
    QCOMPARE(c->offDot()->picture(), QStringLiteral("radio-on"));
    QVERIFY(f.program().modified());
}

void tst_EditorGestures::sliderMovesSetModified()
{
    WindowFixture f;
    Slider *light = f.window->lightSensorPanel()->thresholdSlider();
    // The light threshold runs from -3 to 3 on a rail pressed near its top.
    QCOMPARE(light->min(), -3);
    QCOMPARE(light->max(), 3);
    // A press at the top of the rail jumps the thumb there.
    QTest::mousePress(light, Qt::LeftButton, {}, QPoint(light->width() / 2, 2));
    QTest::mouseRelease(light, Qt::LeftButton, {}, QPoint(light->width() / 2, 2));
    QCOMPARE(light->value(), 3);
    QCOMPARE(f.program().sensors().lightThreshold, 3);

    f.window->action(QStringLiteral("mnuEqb"))->trigger();
    Slider *sound = f.window->soundPanel()->slider();
    QCOMPARE(sound->min(), -5);
    QCOMPARE(sound->max(), 5);
    // The sound slider lies across: two pixels from its left end is the minimum, so the value
    // jumps to -5.
    QTest::mousePress(sound, Qt::LeftButton, {}, QPoint(2, sound->height() / 2));
    QTest::mouseRelease(sound, Qt::LeftButton, {}, QPoint(2, sound->height() / 2));
    QCOMPARE(sound->value(), -5);
    QCOMPARE(f.program().sensors().soundThreshold, -5);
    // Thresholds and which panels show are saved: changes that need saving.
    QVERIFY(f.program().modified());

    // Reset brings both back to 0 on screen too.
    f.window->action(QStringLiteral("mnuProgInit"))->trigger();
    QCOMPARE(light->value(), 0);
    QCOMPARE(sound->value(), 0);
}

QTEST_MAIN(tst_EditorGestures)
#include "tst_editorgestures.moc"
