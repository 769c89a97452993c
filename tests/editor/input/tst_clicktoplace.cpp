// SPDX-License-Identifier: GPL-3.0-or-later
// Click to place on the real window: a click on a palette tile picks it up,
// a click on a step, marker panel or condition slot places it exactly as a
// drop there does (same bytes, same modified, same undo step), and Esc, a
// right-click or a click on the same tile puts it down. Dragging is untouched.

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

#include "controls/markerpanel.h"
#include "controls/spinbutton.h"
#include "editor/regions/lightsensorpanel.h"
#include "editor/regions/palette.h"
#include "editor/regions/picturebox.h"
#include "editor/regions/stepstrip.h"
#include "editor/regions/tilehalo.h"
#include "editor/input/tilepicker.h"
#include "editor/regions/timespinner.h"
#include "programbytes.h"
#include "windowfixture.h"

using namespace kovra;

namespace {

// "palette:1", "sensor:0", "step:3", "marker:5", "slot:2".
QWidget *control(WindowFixture &f, const QString &key)
{
    // The key is split at its colon. A key with no colon gives index 0, because the missing part
    // reads as an empty string, and an unknown kind gives nullptr, so the caller's click would
    // dereference null.
    const QStringList parts = key.split(QLatin1Char(':'));
    const int i = parts.value(1).toInt();
    const QString kind = parts.value(0);
    if (kind == QLatin1String("palette"))
        return f.window->palette()->paletteTile(i);
    if (kind == QLatin1String("sensor"))
        return f.window->lightSensorPanel()->sensorTile(i);
    if (kind == QLatin1String("step"))
        return f.window->stepStrip()->stepTile(i);
    if (kind == QLatin1String("marker"))
        return f.window->stepStrip()->markerPanel(i);
    if (kind == QLatin1String("slot"))
        return f.window->lightSensorPanel()->conditionSlot(i);
    return nullptr;
}

// This is where the helpers click a widget. For a MarkerPanel it is the centre of its picture
// rectangle; for any other widget it is the centre of its own rect.
QPoint clickPoint(QWidget *widget)
{
    // A marker panel answers over its picture only.
    if (auto *panel = qobject_cast<MarkerPanel *>(widget))
        return panel->pictureRect().center().toPoint();
    return widget->rect().center();
}

void click(QWidget *widget, Qt::MouseButton button = Qt::LeftButton)
{
    // No modifiers are passed, and the point comes from clickPoint, so every helper click lands
    // where the control takes clicks.
    QTest::mouseClick(widget, button, {}, clickPoint(widget));
}

// The tile a palette key stands for.
PaletteTile tileOf(const QString &key)
{
    // The index is whatever follows the first colon. "sensor:2" maps to PaletteTile::ledA(2); any
    // other key, for example "palette:5" or "palette:8", maps to PaletteTile::led with that index.
    const int i = key.section(QLatin1Char(':'), 1).toInt();
    return key.startsWith(QLatin1String("sensor")) ? PaletteTile::ledA(i) : PaletteTile::led(i);
}

// Both fixtures in clickPlacesAsADrop start from this same program, so a click and a drop are
// compared on equal ground.
void startingProgram(WindowFixture &f)
{
    LightProgram program;
    program.placeColor(0, PaletteTile::led(1));
    program.placeMarker(3, PaletteTile::repeatStart());
    program.placeSensorTile(0, PaletteTile::ledA(1));
    // Modified is cleared before the replace, so any modified flag seen later comes from the
    // placing alone.
    program.setModified(false);
    f.document().replace(program);
}

} // namespace

// Every slot builds its own WindowFixture, so no carried tile, cursor or history leaks from one
// test into the next.
class tst_ClickToPlace : public QObject {
    Q_OBJECT

private slots:
    void clickPicksUp_data();
    void clickPicksUp();
    void clickPlacesAsADrop_data();
    void clickPlacesAsADrop();
    void tileStaysPickedUp();
    void otherTileTakesItsPlace();
    void putDown_data();
    void putDown();
    void movedPressIsNoClick();
    void pressBecomesClickOrDrag_data();
    void pressBecomesClickOrDrag();
    void doubleClickPicksUpOnce();
    void draggingStillWorks();
    void programByClicksAlone();
    void clickWhereNothingGoesPutsDown_data();
    void clickWhereNothingGoesPutsDown();
    void carryingIsSaidInWords();
    void doubleClickOnARepeatEndAsksItsCount_data();
    void doubleClickOnARepeatEndAsksItsCount();
};

// The rows cover colour and marker tiles from the palette and tiles from the light sensor panel,
// since a tile of each kind must be picked up alike.
void tst_ClickToPlace::clickPicksUp_data()
{
    QTest::addColumn<QString>("tile");
    QTest::newRow("white") << QStringLiteral("palette:0");
    QTest::newRow("lights off") << QStringLiteral("palette:7");
    QTest::newRow("repeat start") << QStringLiteral("palette:8");
    QTest::newRow("repeat end") << QStringLiteral("palette:9");
    QTest::newRow("bright") << QStringLiteral("sensor:0");
    QTest::newRow("lights out") << QStringLiteral("sensor:3");
}

void tst_ClickToPlace::clickPicksUp()
{
    QFETCH(QString, tile);
    WindowFixture f;
    TilePicker *picker = f.window->tilePicker();
    QWidget *source = control(f, tile);
    QVERIFY(!picker->isCarrying());
    // Before anything is picked up, the central widget shows the plain arrow; the checks after the
    // click compare against this.
    QCOMPARE(f.window->centralWidget()->cursor().shape(), Qt::ArrowCursor);

    click(source);
    QVERIFY(picker->isCarrying());
    QCOMPARE(*picker->carried(), tileOf(tile));
    QCOMPARE(picker->source(), source);
    // A click is no drag.
    QVERIFY(f.hooks->drags.empty());
    // Shown as carried: a ring around the tile, and the pointer carries a copy.
    auto *mark = f.window->findChild<TileHalo *>(QStringLiteral("carriedMark"));
    QVERIFY(mark);
    QVERIFY(mark->isVisible());
    QCOMPARE(mark->target(), source);
    // The halo's geometry contains the tile's geometry, so the ring is drawn around the tile
    // rather than inside it.
    QVERIFY(mark->geometry().contains(source->geometry()));
    QCOMPARE(f.window->centralWidget()->cursor().shape(), Qt::BitmapCursor);
    QVERIFY(!f.window->centralWidget()->cursor().pixmap().isNull());
    // The source tile reports itself as checkable and checked, which is how its picked-up state is
    // exposed to accessibility tools.
    QAccessibleInterface *readout = QAccessible::queryAccessibleInterface(source);
    QVERIFY(readout->state().checkable);
    QVERIFY(readout->state().checked);
    // Picking up alone never counts as an edit.
    QVERIFY(!f.program().modified());
}

// Some rows pair a tile with a place that may not take it, such as a colour on a marker panel or
// on a slot. The test asks only that a click does exactly what a drop does there.
void tst_ClickToPlace::clickPlacesAsADrop_data()
{
    QTest::addColumn<QString>("tile");
    QTest::addColumn<QString>("target");
    QTest::newRow("red on an empty step") << "palette:1" << "step:4";
    QTest::newRow("blue on a red step") << "palette:5" << "step:0";
    QTest::newRow("repeat start on a step") << "palette:8" << "step:2";
    QTest::newRow("bright on a step") << "sensor:0" << "step:2";
    QTest::newRow("repeat end after a start") << "palette:9" << "marker:6";
    QTest::newRow("repeat start after a start") << "palette:8" << "marker:6";
    QTest::newRow("repeat end on column 1") << "palette:9" << "marker:0";
    QTest::newRow("repeat start on column 24") << "palette:8" << "marker:23";
    QTest::newRow("colour on a marker panel") << "palette:3" << "marker:9";
    QTest::newRow("bright on a level slot") << "sensor:0" << "slot:2";
    QTest::newRow("flash on a response slot") << "sensor:2" << "slot:3";
    QTest::newRow("flash on a level slot") << "sensor:2" << "slot:0";
    QTest::newRow("colour on a slot") << "palette:1" << "slot:1";
}

// Two separate windows start alike. One gets dropTile on the target, and the other gets a click on
// the tile and a click on the target. Their bytes, modified flag, undo count and undo text must
// then match.
void tst_ClickToPlace::clickPlacesAsADrop()
{
    QFETCH(QString, tile);
    QFETCH(QString, target);
    WindowFixture dropped;
    startingProgram(dropped);
    dropTile(control(dropped, target), tileOf(tile));

    WindowFixture clicked;
    startingProgram(clicked);
    click(control(clicked, tile));
    click(control(clicked, target));

    QCOMPARE(test::programBytes(clicked.program()), test::programBytes(dropped.program()));
    QCOMPARE(clicked.program().modified(), dropped.program().modified());
    // Matching history counts mean one click-placing makes as many undo steps as one drop, whether
    // that is one or none.
    QCOMPARE(clicked.document().history().count(), dropped.document().history().count());
    QCOMPARE(clicked.document().history().undoText(), dropped.document().history().undoText());
    // And what the window shows of it.
    QWidget *shown = control(clicked, target);
    // Step tiles and condition slots are compared as PictureBox by picture and tag. The else
    // branch is reached for marker keys and compares MarkerPanel tags.
    if (auto *box = qobject_cast<PictureBox *>(shown)) {
        QCOMPARE(box->picture(), qobject_cast<PictureBox *>(control(dropped, target))->picture());
        QCOMPARE(box->tag(), qobject_cast<PictureBox *>(control(dropped, target))->tag());
    } else {
        QCOMPARE(qobject_cast<MarkerPanel *>(shown)->tag(), qobject_cast<MarkerPanel *>(control(dropped, target))->tag());
    }
    // Placing by click opens no popup in the clicked window.
    QVERIFY(clicked.hooks->popupsOpened.isEmpty());
}

void tst_ClickToPlace::tileStaysPickedUp()
{
    WindowFixture f;
    click(control(f, "palette:1"));
    // One pick-up serves three placements, with no new click on the palette in between.
    for (int step : {2, 3, 5})
        click(control(f, QStringLiteral("step:%1").arg(step)));
    for (int step : {2, 3, 5})
        QCOMPARE(f.program().step(step).color, LightColor::Red);
    // Step 4, which was never clicked, stays empty. This shows only the clicked steps were
    // coloured.
    QVERIFY(f.program().step(4).isEmpty());
    QVERIFY(f.window->tilePicker()->isCarrying());
    // Each placing is its own step to take back.
    QCOMPARE(f.document().history().count(), 3);
}

void tst_ClickToPlace::otherTileTakesItsPlace()
{
    WindowFixture f;
    click(control(f, "palette:1"));
    // A click on a second tile while one is carried swaps the carried tile and its source; it does
    // not put down.
    click(control(f, "palette:5"));
    QCOMPARE(*f.window->tilePicker()->carried(), PaletteTile::led(5));
    QCOMPARE(f.window->tilePicker()->source(), control(f, "palette:5"));
    click(control(f, "step:0"));
    QCOMPARE(f.program().step(0).color, LightColor::Blue);
    // The pointer carries a small blue tile now.
    const QImage pointer = f.window->centralWidget()->cursor().pixmap().toImage();
    // Counts pixels that are nearly opaque (alpha over 200), strongly blue (over 150) and low in
    // red (under 100). More than 10 such pixels show that the cursor image changed to the blue
    // tile.
    int blue = 0;
    for (int y = 0; y < pointer.height(); ++y)
        for (int x = 0; x < pointer.width(); ++x) {
            const QColor c = pointer.pixelColor(x, y);
            blue += c.alpha() > 200 && c.blue() > 150 && c.red() < 100 ? 1 : 0;
        }
    QVERIFY(blue > 10);
}

// There are six ways to put a tile down: Esc, a right-click on four kinds of place, or a left
// click on the tile being carried.
void tst_ClickToPlace::putDown_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("esc") << "esc";
    QTest::newRow("right-click on a step") << "right step";
    QTest::newRow("right-click on a marker panel") << "right marker";
    QTest::newRow("right-click on the window") << "right window";
    QTest::newRow("right-click on the tile") << "right tile";
    QTest::newRow("click on the same tile") << "same tile";
}

void tst_ClickToPlace::putDown()
{
    QFETCH(QString, how);
    WindowFixture f;
    QWidget *red = control(f, "palette:1");
    click(red);
    QVERIFY(f.window->tilePicker()->isCarrying());
    // A popup answer is set up before the put-down. If a right-click opened its menu, the menu
    // would be answered, so the checks below on popupsOpened and modified would catch it.
    f.hooks->popupChoice = QStringLiteral("mnuDelete");
    if (how == QLatin1String("esc"))
        QTest::keyClick(f.window->stepStrip()->stepTile(0), Qt::Key_Escape);
    else if (how == QLatin1String("right step"))
        click(control(f, "step:1"), Qt::RightButton);
    else if (how == QLatin1String("right marker"))
        click(control(f, "marker:1"), Qt::RightButton);
    else if (how == QLatin1String("right window"))
        QTest::mouseClick(f.window->centralWidget(), Qt::RightButton, {}, QPoint(3, 3));
    else if (how == QLatin1String("right tile"))
        click(red, Qt::RightButton);
    else
        click(red);

    QVERIFY(!f.window->tilePicker()->isCarrying());
    QCOMPARE(f.window->centralWidget()->cursor().shape(), Qt::ArrowCursor);
    QVERIFY(!f.window->findChild<TileHalo *>(QStringLiteral("carriedMark"))->isVisible());
    // The source tile is no longer reported as checked once the tile is put down.
    QVERIFY(!QAccessible::queryAccessibleInterface(red)->state().checked);
    // Putting down is all a right-click does then: no popup, no change.
    QVERIFY(f.hooks->popupsOpened.isEmpty());
    QVERIFY(!f.program().modified());
    // A click on a step is a plain press again.
    click(control(f, "step:2"));
    QVERIFY(f.program().step(2).isEmpty());
    QVERIFY(f.program().modified());
}

void tst_ClickToPlace::movedPressIsNoClick()
{
    WindowFixture f;
    QWidget *red = control(f, "palette:1");
    // The press is 3 pixels in from the top-left and the release 3 pixels in from the bottom-right
    // of the same tile. Moving between press and release stops this from counting as a click.
    QTest::mousePress(red, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseRelease(red, Qt::LeftButton, {}, QPoint(red->width() - 3, red->height() - 3));
    QVERIFY(!f.window->tilePicker()->isCarrying());
    // Released over another tile than the one pressed: no click either.
    QTest::mousePress(red, Qt::LeftButton);
    QTest::mouseRelease(control(f, "palette:2"), Qt::LeftButton);
    QVERIFY(!f.window->tilePicker()->isCarrying());
}

void tst_ClickToPlace::pressBecomesClickOrDrag_data()
{
    // Where the pointer moves with the button held: pixels to the right of the press.
    QTest::addColumn<QList<int>>("moves");
    QTest::addColumn<bool>("drag");
    // Moves are measured against Qt's drag distance. If it is 10, the trembling row moves 1, 9 and
    // 0 and stays a click, while moving 10 starts a drag.
    const int far = QApplication::startDragDistance();
    QTest::newRow("still") << QList<int>{} << false;
    QTest::newRow("trembling, short of the drag distance") << QList<int>{1, far - 1, 0} << false;
    QTest::newRow("moved the drag distance") << QList<int>{far} << true;
    // Once the drag distance has been crossed, moving back to the start still ends as a drag, not
    // a click.
    QTest::newRow("moved away and back") << QList<int>{far, 0} << true;
}

void tst_ClickToPlace::pressBecomesClickOrDrag()
{
    QFETCH(QList<int>, moves);
    QFETCH(bool, drag);
    WindowFixture f;
    QWidget *red = control(f, "palette:1");
    // The press starts a quarter of the way across the tile, which leaves room for the moves to
    // the right.
    const QPoint from(red->width() / 4, red->height() / 2);
    QTest::mousePress(red, Qt::LeftButton, {}, from);
    for (const int x : moves)
        QTest::mouseMove(red, from + QPoint(x, 0));
    // The release comes where the last move left the pointer, or at the press point when there
    // were no moves.
    QTest::mouseRelease(red, Qt::LeftButton, {}, from + QPoint(moves.isEmpty() ? 0 : moves.back(), 0));
    // Each press ends as exactly one of the two: a single drag of red, or red carried with no
    // drag.
    QCOMPARE(f.hooks->drags.size(), std::size_t(drag ? 1 : 0));
    QCOMPARE(f.window->tilePicker()->isCarrying(), !drag);
    if (drag)
        QCOMPARE(f.hooks->drags.front(), PaletteTile::led(1));
}

// Qt delivers press, release, double-click and release for a double-click. The second click must
// not put down the tile the first one picked up, as a click on the same tile otherwise would.
void tst_ClickToPlace::doubleClickPicksUpOnce()
{
    WindowFixture f;
    QWidget *red = control(f, "palette:1");
    QTest::mousePress(red, Qt::LeftButton);
    QTest::mouseRelease(red, Qt::LeftButton);
    QTest::mouseDClick(red, Qt::LeftButton);
    QTest::mouseRelease(red, Qt::LeftButton);
    QVERIFY(f.window->tilePicker()->isCarrying());
    QVERIFY(f.hooks->drags.empty());
}

void tst_ClickToPlace::draggingStillWorks()
{
    WindowFixture f;
    click(control(f, "palette:1"));
    // A drop while red is carried places its own dropped tile, blue. The carried red tile stays in
    // hand.
    QVERIFY(dropTile(control(f, "step:3"), PaletteTile::led(5)));
    QCOMPARE(f.program().step(3).color, LightColor::Blue);
    QCOMPARE(*f.window->tilePicker()->carried(), PaletteTile::led(1));
}

// A pupil who only clicks builds a program with colours, markers and sensor
// settings, and saves it: the file holds what the model's own operations make.
void tst_ClickToPlace::programByClicksAlone()
{
    WindowFixture f;
    // Red goes on steps 0 and 1 and blue on step 2. A repeat start goes on marker 0 and a repeat
    // end on marker 2. Sensor tiles 1 and 2 go into slots 0 and 1.
    click(control(f, "palette:1"));
    click(control(f, "step:0"));
    click(control(f, "step:1"));
    click(control(f, "palette:5"));
    click(control(f, "step:2"));
    click(control(f, "palette:8"));
    click(control(f, "marker:0"));
    click(control(f, "palette:9"));
    click(control(f, "marker:2"));
    click(control(f, "sensor:1"));
    click(control(f, "slot:0"));
    click(control(f, "sensor:2"));
    click(control(f, "slot:1"));
    click(control(f, "sensor:2"));   // put down
    QVERIFY(!f.window->tilePicker()->isCarrying());
    // The time spinner's arrows are clicks too.
    QWidget *arrows = f.window->stepStrip()->timeSpinner(2)->spinButton();
    // The click is two pixels below the spin button's top edge, and step 2's time code reads 2
    // afterwards.
    QTest::mouseClick(arrows, Qt::LeftButton, {}, QPoint(arrows->width() / 2, 2));
    QCOMPARE(f.program().step(2).timeCode, 2);

    // The expected program is built by the model's own operations, in a different order from the
    // clicks. Equal bytes show the order of clicking leaves no trace.
    LightProgram expected;
    expected.placeColor(0, PaletteTile::led(1));
    expected.placeColor(1, PaletteTile::led(1));
    expected.placeColor(2, PaletteTile::led(5));
    expected.setTimeCode(2, 2);
    expected.placeMarker(0, PaletteTile::repeatStart());
    expected.placeMarker(2, PaletteTile::repeatEnd());
    expected.placeSensorTile(0, PaletteTile::ledA(1));
    expected.placeSensorTile(1, PaletteTile::ledA(2));
    QCOMPARE(test::programBytes(f.program()), test::programBytes(expected));

    const QString path = f.dir.filePath(QStringLiteral("clicked.dat"));
    // The save hook hands the save action this path instead of asking for one.
    f.hooks->savePaths = {path};
    f.window->action(QStringLiteral("mnuFileSave"))->trigger();
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const ProgramFileImage image = buildProgramFileImage(expected);
    // The saved file must equal, byte for byte, the image built from the expected program.
    QCOMPARE(saved.readAll(), QByteArray(reinterpret_cast<const char *>(image.data()), qsizetype(image.size())));
}

// A left click anywhere that takes no tile puts the carried tile down, and
// places nothing.
void tst_ClickToPlace::clickWhereNothingGoesPutsDown_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("the window's background") << "background";
    QTest::newRow("a label") << "label";
    QTest::newRow("beside a marker panel's picture") << "marker edge";
    QTest::newRow("the strip's sheet between tiles") << "sheet";
}

void tst_ClickToPlace::clickWhereNothingGoesPutsDown()
{
    QFETCH(QString, where);
    WindowFixture f;
    QWidget *red = control(f, "palette:1");
    click(red);
    QVERIFY(f.window->tilePicker()->isCarrying());
    const QByteArray before = test::programBytes(f.program());
    if (where == QLatin1String("background")) {
        // The click lands 3 pixels in from the bottom-left corner of the central widget, on its
        // background.
        QTest::mouseClick(f.window->centralWidget(), Qt::LeftButton, {}, QPoint(3, f.window->centralWidget()->height() - 3));
    } else if (where == QLatin1String("label")) {
        // The label named "lbl(1)" inside the step strip must exist, or the test stops.
        auto *label = f.window->stepStrip()->findChild<QLabel *>(QStringLiteral("lbl(1)"));
        QVERIFY(label);
        QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
    } else if (where == QLatin1String("marker edge")) {
        auto *panel = f.window->stepStrip()->markerPanel(2);
        // (-1, -1) marks that no corner outside the picture has been found yet.
        QPoint outside(-1, -1);
        // (Not (0, 0): QTest takes a null point for the middle.)
        for (const QPoint corner : {QPoint(panel->width() - 1, 0), QPoint(0, panel->height() - 1),
                                    QPoint(panel->width() - 1, panel->height() - 1)}) {
            // The first corner that lies outside the picture rectangle is taken. The top-left
            // corner is left out for the reason given above.
            if (!panel->pictureRect().contains(QPointF(corner))) {
                outside = corner;
                break;
            }
        }
        QVERIFY2(outside.x() >= 0, "the picture fills the whole panel");
        QTest::mouseClick(panel, Qt::LeftButton, {}, outside);
    } else {
        QWidget *tile = f.window->stepStrip()->stepTile(0);
        QWidget *sheet = tile->parentWidget();
        // The click lands on the tile's parent, 4 pixels right of step tile 0 and 2 pixels down,
        // which is the gap before the next tile.
        QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(tile->geometry().right() + 4, 2));
    }
    QVERIFY(!f.window->tilePicker()->isCarrying());
    QCOMPARE(f.window->centralWidget()->cursor().shape(), Qt::ArrowCursor);
    // The program's bytes are unchanged, so the put-down placed nothing.
    QCOMPARE(test::programBytes(f.program()), before);
    // Scrolling the strip keeps a tile carried: the far steps come into view.
    click(red);
    QScrollBar *scroll = f.window->stepStrip()->scrollBar();
    // The scroll bar is clicked 30 pixels from its right end. Unlike other clicks that take no
    // tile, this keeps the tile carried.
    QTest::mouseClick(scroll, Qt::LeftButton, {}, QPoint(scroll->width() - 30, scroll->height() / 2));
    QVERIFY(f.window->tilePicker()->isCarrying());
    QTest::keyClick(red, Qt::Key_Escape);
    // Then a click on a step is a plain press again.
    click(control(f, "step:2"));
    QVERIFY(f.program().step(2).isEmpty());
}

// While a tile is carried the window says so in words a screen reader reads.
void tst_ClickToPlace::carryingIsSaidInWords()
{
    WindowFixture f;
    QWidget *red = control(f, "palette:1");
    click(red);
    // The same sentence, with an en dash, must appear in the picker, as the source tile's
    // description and as the central widget's description.
    const QString said = QStringLiteral("Carrying Red \u2013 Esc puts it down");
    QCOMPARE(f.window->tilePicker()->carryingText(), said);
    QCOMPARE(QAccessible::queryAccessibleInterface(red)->text(QAccessible::Description), said);
    QCOMPARE(QAccessible::queryAccessibleInterface(f.window->centralWidget())->text(QAccessible::Description), said);
    QTest::keyClick(red, Qt::Key_Escape);
    QVERIFY(f.window->tilePicker()->carryingText().isEmpty());
    QVERIFY(QAccessible::queryAccessibleInterface(f.window->centralWidget())->text(QAccessible::Description).isEmpty());
    // After the put-down, the tile's description no longer carries the sentence, and the window's
    // description is empty.
    QVERIFY(QAccessible::queryAccessibleInterface(red)->text(QAccessible::Description) != said);
}

// A double-click on a repeat end opens its count dialog whatever is carried.
void tst_ClickToPlace::doubleClickOnARepeatEndAsksItsCount_data()
{
    QTest::addColumn<QString>("carried");
    QTest::newRow("the end tile") << "palette:9";
    QTest::newRow("the start tile") << "palette:8";
    QTest::newRow("a colour") << "palette:2";
}

void tst_ClickToPlace::doubleClickOnARepeatEndAsksItsCount()
{
    QFETCH(QString, carried);
    WindowFixture f;
    // Three edits are applied directly to the document: a repeat start at 1, a repeat end at 4,
    // and a count of "3" on that end.
    f.document().apply({.kind = EditKind::PlaceMarker, .at = 1, .tile = PaletteTile::repeatStart()});
    f.document().apply({.kind = EditKind::PlaceMarker, .at = 4, .tile = PaletteTile::repeatEnd()});
    f.document().apply({.kind = EditKind::SetRepeatCount, .at = 4, .chosen = "3"});
    // The count dialog is answered with "7" by a hook, and repeatCountAsked records each time it
    // is asked.
    f.hooks->repeatCount = [](const std::string &) { return std::string("7"); };
    click(control(f, carried));
    QVERIFY(f.window->tilePicker()->isCarrying());
    auto *panel = f.window->stepStrip()->markerPanel(4);
    // The double-click lands on the panel's picture, the only part of a marker panel that takes
    // clicks.
    QTest::mouseDClick(panel, Qt::LeftButton, {}, clickPoint(panel));
    QCOMPARE(f.hooks->repeatCountAsked.size(), std::size_t(1));
    // The dialog is asked once, and the end's count reads "7", replacing "3". This holds whichever
    // tile is carried.
    QCOMPARE(f.program().step(4).marker.text(), std::string("7"));
}

// QTEST_MAIN creates the application object and runs every private slot of tst_ClickToPlace as a
// test.
QTEST_MAIN(tst_ClickToPlace)
#include "tst_clicktoplace.moc"
