// SPDX-License-Identifier: GPL-3.0-or-later
// The editor from the keyboard alone, on the real window: the Tab stops in
// reading order, the arrows inside each group, Space and Enter to pick up and
// place, 1 to 8 on a step, Delete and the Menu key as the popup's, Enter on a
// repeat end, the switches, sliders and icons, the focus frame; each checked
// against the same gesture made with the mouse, byte for byte.

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "controls/markerpanel.h"
#include "controls/slider.h"
#include "controls/spinbutton.h"
#include "editor/input/editorkeyboard.h"
#include "editor/input/keystroke.h"
#include "editor/regions/lightsensorpanel.h"
#include "editor/regions/palette.h"
#include "editor/regions/picturebox.h"
#include "editor/regions/pressicon.h"
#include "editor/regions/reportstrip.h"
#include "editor/regions/sensorswitchpanel.h"
#include "editor/regions/stepstrip.h"
#include "editor/regions/tilehalo.h"
#include "editor/input/tilepicker.h"
#include "editor/regions/timespinner.h"
#include "editor/regions/transferstrip.h"
#include "programbytes.h"
#include "windowfixture.h"

using namespace kovra;

namespace {

// The focused control's name; a time spinner's arrows by the spinner's.
QString focused()
{
    // Names the focused control by its object name, or "(none)" when nothing has the focus. A lost
    // focus then shows in a QCOMPARE as a name rather than a crash.
    QWidget *w = QApplication::focusWidget();
    if (!w)
        return QStringLiteral("(none)");
    // The time spinner's SpinButton takes the focus, but stops and arrows are checked by the
    // spinner's name, as "UpDown1(9)".
    if (qobject_cast<SpinButton *>(w) && w->parentWidget())
        return w->parentWidget()->objectName();
    return w->objectName();
}

// A key as the keyboard gives it: to whatever has the focus.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Keys go to whatever has the focus at that moment, so each press follows wherever the
    // previous one moved the focus. With nothing focused, QVERIFY2 fails and returns from press
    // only; the test carries on, already marked failed.
    QWidget *w = QApplication::focusWidget();
    QVERIFY2(w, "nothing has the focus");
    QTest::keyClick(w, Qt::Key(key), modifiers);
}

// Where a test starts: the focus put there, as no key or click would.
void focus(QWidget *widget)
{
    // Fails at once if the widget could not take the focus, so no key sequence starts from the
    // wrong place.
    widget->setFocus(Qt::OtherFocusReason);
    QCOMPARE(QApplication::focusWidget(), widget);
}

void startingProgram(WindowFixture &f)
{
    // Colours on steps 2 and 3, a repeat start and end on markers 2 and 3, and sensor tiles in
    // slots 0 and 1. The rows below count on these: marker 3 holds the end that Enter counts,
    // while step 7 and marker 9 are empty. The flag is cleared so that a test sees only its own
    // change as modified.
    LightProgram program;
    program.placeColor(2, PaletteTile::led(1));
    program.placeColor(3, PaletteTile::led(3));
    program.placeMarker(2, PaletteTile::repeatStart());
    program.placeMarker(3, PaletteTile::repeatEnd());
    program.placeSensorTile(0, PaletteTile::ledA(0));
    program.placeSensorTile(1, PaletteTile::ledA(3));
    program.setModified(false);
    f.document().replace(program);
}

QWidget *stepControl(WindowFixture &f, const QString &kind, int index)
{
    // Any kind other than step, marker or time falls to a condition slot; the rows pass "slot".
    // For "time" the spin button inside the spinner is returned.
    if (kind == QLatin1String("step"))
        return f.window->stepStrip()->stepTile(index);
    if (kind == QLatin1String("marker"))
        return f.window->stepStrip()->markerPanel(index);
    if (kind == QLatin1String("time"))
        return f.window->stepStrip()->timeSpinner(index)->spinButton();
    return f.window->lightSensorPanel()->conditionSlot(index);
}

// The Qt keys a key of the map's table comes as (Return and the keypad's Enter alike).
QList<int> qtKeysNamed(const QString &name)
{
    // A name not in this table, and not a single digit, gives an empty list, which the test
    // reports by name.
    static const QHash<QString, QList<int>> keys = {
        {"ArrowLeft", {Qt::Key_Left}}, {"ArrowRight", {Qt::Key_Right}}, {"ArrowUp", {Qt::Key_Up}},
        {"ArrowDown", {Qt::Key_Down}}, {"Home", {Qt::Key_Home}}, {"End", {Qt::Key_End}},
        {"PageUp", {Qt::Key_PageUp}}, {"PageDown", {Qt::Key_PageDown}}, {"Space", {Qt::Key_Space}},
        {"Enter", {Qt::Key_Return, Qt::Key_Enter}}, {"Delete", {Qt::Key_Delete}}, {"Backspace", {Qt::Key_Backspace}},
        {"Escape", {Qt::Key_Escape}}, {"ContextMenu", {Qt::Key_Menu}}, {"F10", {Qt::Key_F10}}, {"Tab", {Qt::Key_Tab}},
    };
    // A one-digit name is its digit key: "7" gives Qt::Key_0 + 7, that is Qt::Key_7.
    if (name.size() == 1 && name.at(0).isDigit())
        return {Qt::Key_0 + name.at(0).digitValue()};
    return keys.value(name);
}

// The column's tile lies wholly inside the strip's viewport.
bool inView(WindowFixture &f, int column)
{
    StepStrip *strip = f.window->stepStrip();
    // The tile's geometry is relative to the scrolled content, so adding the content's position
    // puts it in the holder's coordinates. contains() needs the whole rectangle inside, so a tile
    // half cut off by the edge is not in view.
    const QRect tile = strip->stepTile(column)->geometry().translated(strip->content()->pos());
    return QRect(QPoint(0, 0), strip->holder()->size()).contains(tile);
}

} // namespace

class tst_Keyboard : public QObject {
    Q_OBJECT

private slots:
    void tabStopsInReadingOrder_data();
    void tabStopsInReadingOrder();
    void paletteArrowsChooseAndPickUp();
    void stripArrowsMoveAndScroll();
    void digitsPlacePaletteColours_data();
    void digitsPlacePaletteColours();
    void spaceAndEnterPlaceAsADrop_data();
    void spaceAndEnterPlaceAsADrop();
    void deleteIsThePopupsDelete_data();
    void deleteIsThePopupsDelete();
    void menuKeyOpensThePopup_data();
    void menuKeyOpensThePopup();
    void enterOnRepeatEndAsksTheCount();
    void switchesAndSliders();
    void iconsAreButtons();
    void existingKeysKeepTheirMeaning();
    void focusFrameAfterKeysOnly();
    void programByKeyboardAlone();
    void keysNamedAsTheMapNamesThem_data();
    void keysNamedAsTheMapNamesThem();
};

void tst_Keyboard::tabStopsInReadingOrder_data()
{
    // The second row triggers the two menu actions, marks the device present and colours step 0.
    // Its extra stops, such as UpDown1(0), PicSound0, PicRay0 and PicSendicon, come from these.
    QTest::addColumn<bool>("everythingShown");
    QTest::addColumn<QStringList>("stops");
    QTest::newRow("as started") << false
                                << QStringList{"picLed(0)", "picAction(0)", "picLedA(0)", "picActionA(0)",
                                               "Slider1(1)", "PicReporticon"};
    QTest::newRow("B, C, a light and a coloured step")
        << true
        << QStringList{"picLed(0)", "picAction(0)", "UpDown1(0)", "picLedA(0)", "picActionA(0)", "Slider1(1)",
                       "PicSound0", "Slider1(0)", "PicRay0", "PicSendicon", "PicReporticon"};
}

void tst_Keyboard::tabStopsInReadingOrder()
{
    QFETCH(bool, everythingShown);
    QFETCH(QStringList, stops);
    WindowFixture f;
    if (everythingShown) {
        f.window->action(QStringLiteral("mnuEqb"))->trigger();
        f.window->action(QStringLiteral("mnuEqC"))->trigger();
        f.window->showDevicePresent(true);
        f.document().apply({.kind = EditKind::PlaceColor, .at = 0, .tile = PaletteTile::led(1)});
    }
    focus(f.window->palette()->paletteTile(0));
    // The first stop is where the focus was put, so n stops need only n - 1 Tabs.
    QStringList forward{focused()};
    for (int i = 1; i < stops.size(); ++i) {
        press(Qt::Key_Tab);
        forward << focused();
    }
    QCOMPARE(forward, stops);
    // Round again, and back the same way.
    press(Qt::Key_Tab);
    QCOMPARE(focused(), stops.constFirst());
    QStringList backward;
    // Shift+Tab from the first stop goes to the last. Prepending each name rebuilds the list in
    // forward order: the presses give stop n, n - 1, and so on, and the nth press, back on the
    // first stop, puts it at the front.
    for (int i = 0; i < stops.size(); ++i) {
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        backward.prepend(focused());
    }
    QCOMPARE(backward, stops);
}

void tst_Keyboard::paletteArrowsChooseAndPickUp()
{
    WindowFixture f;
    Palette *palette = f.window->palette();
    focus(palette->paletteTile(0));
    // Left on the first tile stays there, because the arrows do not wrap.
    press(Qt::Key_Left);
    QCOMPARE(focused(), QStringLiteral("picLed(0)"));
    for (int i = 0; i < 3; ++i)
        press(Qt::Key_Right);
    QCOMPARE(focused(), QStringLiteral("picLed(3)"));
    // Up and Down step back and forward one tile, like Left and Right. From picLed(3), Up gives
    // picLed(2), and Home, Down, Right give tiles 0, 1 and 2.
    press(Qt::Key_Up);
    QCOMPARE(focused(), QStringLiteral("picLed(2)"));
    press(Qt::Key_End);
    QCOMPARE(focused(), QStringLiteral("picLed(9)"));
    press(Qt::Key_Down);
    QCOMPARE(focused(), QStringLiteral("picLed(9)"));
    press(Qt::Key_Home);
    press(Qt::Key_Down);
    press(Qt::Key_Right);
    QCOMPARE(focused(), QStringLiteral("picLed(2)"));

    // Space on the focused tile picks it up. Return on the same tile puts it down, Enter picks it
    // up again, and Escape drops it. None of these edits the program, as the last check shows.
    press(Qt::Key_Space);
    QCOMPARE(*f.window->tilePicker()->carried(), PaletteTile::led(2));
    press(Qt::Key_Return);
    QVERIFY(!f.window->tilePicker()->isCarrying());
    press(Qt::Key_Enter);
    QVERIFY(f.window->tilePicker()->isCarrying());
    press(Qt::Key_Escape);
    QVERIFY(!f.window->tilePicker()->isCarrying());
    // The palette remembers its tile for the next Tab into it.
    press(Qt::Key_Tab);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focused(), QStringLiteral("picLed(2)"));
    QVERIFY(!f.program().modified());
}

void tst_Keyboard::stripArrowsMoveAndScroll()
{
    WindowFixture f;
    StepStrip *strip = f.window->stepStrip();
    focus(f.window->palette()->paletteTile(0));
    press(Qt::Key_Tab);
    QCOMPARE(focused(), QStringLiteral("picAction(0)"));
    // End goes to the last column, 23, and scrolls the strip to show it; Home scrolls back to 0.
    press(Qt::Key_End);
    QCOMPARE(focused(), QStringLiteral("picAction(23)"));
    QVERIFY(inView(f, 23));
    QVERIFY(strip->scrollBar()->value() > 0);
    press(Qt::Key_Home);
    QCOMPARE(focused(), QStringLiteral("picAction(0)"));
    QCOMPARE(strip->scrollBar()->value(), 0);
    // PageDown from column 0 lands on column 8.
    press(Qt::Key_PageDown);
    QCOMPARE(focused(), QStringLiteral("picAction(8)"));
    QVERIFY(inView(f, 8));
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    QCOMPARE(focused(), QStringLiteral("picAction(10)"));
    QVERIFY(inView(f, 10));
    // Up leaves the step for the marker panel of the same column; a second Up has nowhere to go.
    press(Qt::Key_Up);
    QCOMPARE(focused(), QStringLiteral("pnlCycle(10)"));
    press(Qt::Key_Up);
    QCOMPARE(focused(), QStringLiteral("pnlCycle(10)"));
    press(Qt::Key_Left);
    QCOMPARE(focused(), QStringLiteral("pnlCycle(9)"));
    press(Qt::Key_Down);
    QCOMPARE(focused(), QStringLiteral("picAction(9)"));
    // No colour, no time to go down to.
    press(Qt::Key_Down);
    QCOMPARE(focused(), QStringLiteral("picAction(9)"));
    // Key 2 colours step 9, which gives it a time below for Down to reach. Up there changes that
    // time to code 2 instead of moving the focus.
    press(Qt::Key_2);
    press(Qt::Key_Down);
    QCOMPARE(focused(), QStringLiteral("UpDown1(9)"));
    // There the arrows are the spinner's, and Shift+Tab goes back up.
    press(Qt::Key_Up);
    QCOMPARE(f.program().step(9).timeCode, 2);
    press(Qt::Key_Left);
    QCOMPARE(focused(), QStringLiteral("UpDown1(9)"));
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focused(), QStringLiteral("picAction(9)"));

    // Scrolled away by the bar, Tab into the strip brings the column back.
    strip->scrollBar()->setValue(strip->scrollBar()->maximum());
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focused(), QStringLiteral("picLed(0)"));
    press(Qt::Key_Tab);
    QCOMPARE(focused(), QStringLiteral("picAction(9)"));
    QVERIFY(inView(f, 9));
}

void tst_Keyboard::digitsPlacePaletteColours_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("colour");
    const QStringList names = {"white", "red", "yellow", "green", "light blue", "blue", "purple", "lights off"};
    // Row k sends Qt::Key_1 + k and expects kPaletteColors[k], so key 1 gives the first palette
    // colour and key 8 the eighth; names gives each row its title.
    for (int k = 0; k < 8; ++k)
        QTest::addRow("%d %s", k + 1, qPrintable(names.at(k))) << int(Qt::Key_1) + k << int(kPaletteColors.at(std::size_t(k)));
}

void tst_Keyboard::digitsPlacePaletteColours()
{
    QFETCH(int, key);
    QFETCH(int, colour);
    WindowFixture dropped;
    startingProgram(dropped);
    // The reference fixture places the same colour by a drop, the mouse's way.
    dropTile(dropped.window->stepStrip()->stepTile(3), PaletteTile::forColor(LightColor(colour)));

    WindowFixture typed;
    startingProgram(typed);
    focus(typed.window->stepStrip()->stepTile(3));
    press(key);
    QCOMPARE(typed.program().step(3).color, LightColor(colour));
    // Bytes, modified, undo text and the step's drawn picture must all agree with the drop, and
    // the digit leaves nothing picked up.
    QCOMPARE(test::programBytes(typed.program()), test::programBytes(dropped.program()));
    QCOMPARE(typed.program().modified(), dropped.program().modified());
    QCOMPARE(typed.document().history().undoText(), dropped.document().history().undoText());
    QCOMPARE(typed.window->stepStrip()->stepTile(3)->picture(), dropped.window->stepStrip()->stepTile(3)->picture());
    QVERIFY(!typed.window->tilePicker()->isCarrying());
    // Digits mean nothing on a marker panel.
    focus(typed.window->stepStrip()->markerPanel(5));
    // Key 3 on marker panel 5 must leave the bytes as they were after the colour.
    press(Qt::Key_3);
    QCOMPARE(test::programBytes(typed.program()), test::programBytes(dropped.program()));
}

void tst_Keyboard::spaceAndEnterPlaceAsADrop_data()
{
    QTest::addColumn<int>("tile");          // palette index; 10.. for the sensor tiles
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("key");
    // Rows the program refuses are compared with the same refused drop, so the keys must refuse as
    // the drop does.
    QTest::newRow("purple on step 6") << 6 << "step" << 5 << int(Qt::Key_Space);
    QTest::newRow("end on marker 7") << 9 << "marker" << 6 << int(Qt::Key_Return);
    QTest::newRow("start on marker 3, refused") << 8 << "marker" << 2 << int(Qt::Key_Space);
    QTest::newRow("red on marker 9") << 1 << "marker" << 8 << int(Qt::Key_Enter);
    QTest::newRow("dark on slot 3") << 11 << "slot" << 2 << int(Qt::Key_Space);
    QTest::newRow("bright on slot 2") << 10 << "slot" << 1 << int(Qt::Key_Space);
}

void tst_Keyboard::spaceAndEnterPlaceAsADrop()
{
    QFETCH(int, tile);
    QFETCH(QString, target);
    QFETCH(int, index);
    QFETCH(int, key);
    // Tile 10 gives ledA(0) and sensorTile(0); tile 6 gives led(6) and paletteTile(6).
    const PaletteTile what = tile < 10 ? PaletteTile::led(tile) : PaletteTile::ledA(tile - 10);
    WindowFixture dropped;
    startingProgram(dropped);
    dropTile(stepControl(dropped, target, index), what);

    WindowFixture typed;
    startingProgram(typed);
    QWidget *source = tile < 10 ? typed.window->palette()->paletteTile(tile)
                                : typed.window->lightSensorPanel()->sensorTile(tile - 10);
    focus(source);
    // Space picks the tile up, whatever its source, and the row's own key then places it.
    press(Qt::Key_Space);
    focus(stepControl(typed, target, index));
    press(key);
    QCOMPARE(test::programBytes(typed.program()), test::programBytes(dropped.program()));
    QCOMPARE(typed.program().modified(), dropped.program().modified());
    QCOMPARE(typed.document().history().count(), dropped.document().history().count());
    // No placement asks a count, not even the repeat end in one row, and the tile stays picked up
    // afterwards for another placement.
    QVERIFY(typed.hooks->repeatCountAsked.empty());
    QVERIFY(typed.window->tilePicker()->isCarrying());
}

void tst_Keyboard::deleteIsThePopupsDelete_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("key");
    QTest::newRow("coloured step") << "step" << 2 << "mnuDelete" << int(Qt::Key_Delete);
    QTest::newRow("empty step") << "step" << 7 << "mnuDelete" << int(Qt::Key_Delete);
    QTest::newRow("repeat start") << "marker" << 2 << "mnuFilterDelete" << int(Qt::Key_Delete);
    QTest::newRow("empty marker panel") << "marker" << 9 << "mnuFilterDelete" << int(Qt::Key_Backspace);
    QTest::newRow("response slot") << "slot" << 3 << "mnuFilterDelete" << int(Qt::Key_Delete);
}

void tst_Keyboard::deleteIsThePopupsDelete()
{
    QFETCH(QString, target);
    QFETCH(int, index);
    QFETCH(QString, item);
    QFETCH(int, key);
    WindowFixture clicked;
    startingProgram(clicked);
    // The clicked fixture's popup is answered with the row's item as it opens.
    clicked.hooks->popupChoice = item;
    QWidget *widget = stepControl(clicked, target, index);
    QPoint at = widget->rect().center();
    // On a marker panel the right press aims at the picture.
    if (auto *panel = qobject_cast<MarkerPanel *>(widget))
        at = panel->pictureRect().center().toPoint();
    QTest::mousePress(widget, Qt::RightButton, {}, at);

    WindowFixture typed;
    startingProgram(typed);
    focus(stepControl(typed, target, index));
    press(key);
    QCOMPARE(test::programBytes(typed.program()), test::programBytes(clicked.program()));
    QCOMPARE(typed.program().modified(), clicked.program().modified());
    QCOMPARE(typed.document().history().count(), clicked.document().history().count());
    // The key acts without opening any popup, yet must leave the same bytes, flag and history
    // length as the popup's item.
    QVERIFY(typed.hooks->popupsOpened.isEmpty());
    // For a marker panel, the drawn shape's visibility must match as well.
    if (target == QLatin1String("marker"))
        QCOMPARE(typed.window->stepStrip()->markerPanel(index)->isShapeVisible(),
                 clicked.window->stepStrip()->markerPanel(index)->isShapeVisible());
}

void tst_Keyboard::menuKeyOpensThePopup_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("shiftF10");
    QTest::addColumn<QString>("popup");
    QTest::addColumn<QString>("item");
    // Each row pairs a target with the popup its right press opens: LedAction for steps and times,
    // mnuFilter for markers and slots. The last row chooses no item, so its popup closes without a
    // change.
    QTest::newRow("step, Menu, add a column") << "step" << 1 << false << "LedAction" << "mnuRowInsert";
    QTest::newRow("step, Shift+F10, delete a column") << "step" << 2 << true << "LedAction" << "mnuRowDelete";
    QTest::newRow("time, Menu, delete") << "time" << 3 << false << "LedAction" << "mnuDelete";
    QTest::newRow("marker, Shift+F10, delete") << "marker" << 3 << true << "mnuFilter" << "mnuFilterDelete";
    QTest::newRow("slot, Menu, delete") << "slot" << 0 << false << "mnuFilter" << "mnuFilterDelete";
    QTest::newRow("step, Menu, closed") << "step" << 2 << false << "LedAction" << "";
}

void tst_Keyboard::menuKeyOpensThePopup()
{
    QFETCH(QString, target);
    QFETCH(int, index);
    QFETCH(bool, shiftF10);
    QFETCH(QString, popup);
    QFETCH(QString, item);
    WindowFixture clicked;
    startingProgram(clicked);
    clicked.hooks->popupChoice = item;
    QWidget *widget = stepControl(clicked, target, index);
    // For a time row, the mouse reference right-presses the step tile of that column. Menu on the
    // time spinner must therefore open the same step popup.
    if (target == QLatin1String("time"))
        widget = clicked.window->stepStrip()->stepTile(index);
    QPoint at = widget->rect().center();
    if (auto *panel = qobject_cast<MarkerPanel *>(widget))
        at = panel->pictureRect().center().toPoint();
    QTest::mousePress(widget, Qt::RightButton, {}, at);

    WindowFixture typed;
    startingProgram(typed);
    typed.hooks->popupChoice = item;
    focus(stepControl(typed, target, index));
    if (shiftF10)
        press(Qt::Key_F10, Qt::ShiftModifier);
    else
        press(Qt::Key_Menu);
    // The key opens exactly one popup, the row's. The popup's step, filter target and sensor flag
    // are then compared with the mouse's.
    QCOMPARE(typed.hooks->popupsOpened, QStringList{popup});
    QCOMPARE(typed.window->popupStep(), clicked.window->popupStep());
    QCOMPARE(typed.window->filterTarget(), clicked.window->filterTarget());
    QCOMPARE(typed.window->filterOnSensor(), clicked.window->filterOnSensor());
    QCOMPARE(test::programBytes(typed.program()), test::programBytes(clicked.program()));
    QCOMPARE(typed.program().modified(), clicked.program().modified());
}

void tst_Keyboard::enterOnRepeatEndAsksTheCount()
{
    WindowFixture f;
    startingProgram(f);
    // The hook answers "Continuous" to any question; repeatCountAsked records the text it was
    // asked with.
    f.hooks->repeatCount = [](const std::string &) { return std::string("Continuous"); };
    focus(f.window->stepStrip()->markerPanel(3));
    press(Qt::Key_Return);
    // One question, asked with "1". The answer becomes the end's marker text and marks the program
    // modified.
    QCOMPARE(f.hooks->repeatCountAsked, std::vector<std::string>{"1"});
    QCOMPARE(f.program().step(3).marker.text(), std::string("Continuous"));
    QVERIFY(f.program().modified());

    // A start, or an empty panel, has no count: nothing is asked or changed.
    f.document().setModified(false);
    // Column 2 holds the repeat start and column 8 is empty. Return on either leaves the question
    // count at one and the flag clear.
    for (int column : {2, 8}) {
        focus(f.window->stepStrip()->markerPanel(column));
        press(Qt::Key_Return);
    }
    QCOMPARE(f.hooks->repeatCountAsked.size(), std::size_t(1));
    QVERIFY(!f.program().modified());
}

void tst_Keyboard::switchesAndSliders()
{
    WindowFixture f;
    focus(f.window->palette()->paletteTile(0));
    // Ctrl+B shows the sound panel while the focus is still on the palette.
    press(Qt::Key_B, Qt::ControlModifier);
    QVERIFY(f.window->soundPanel()->isVisible());
    SensorSwitchPanel *b = f.window->soundPanel();
    focus(b->onButton());
    press(Qt::Key_Space);
    QVERIFY(f.program().sensors().soundOn);
    QCOMPARE(b->onDot()->picture(), QStringLiteral("radio-on"));
    QVERIFY(f.program().modified());
    // Right goes from the on button to the off button, PicSound1, and Return there turns the
    // sensor off.
    press(Qt::Key_Right);
    QCOMPARE(focused(), QStringLiteral("PicSound1"));
    press(Qt::Key_Return);
    QVERIFY(!f.program().sensors().soundOn);
    press(Qt::Key_Left);
    QCOMPARE(focused(), QStringLiteral("PicSound0"));

    f.document().setModified(false);
    Slider *light = f.window->lightSensorPanel()->thresholdSlider();
    focus(light);
    // Up and Right both raise the threshold; after the two, the slider and the program both read
    // 2.
    press(Qt::Key_Up);
    press(Qt::Key_Right);
    QCOMPARE(light->value(), 2);
    QCOMPARE(f.program().sensors().lightThreshold, 2);
    // End then Up stays at 3, the top. Home goes to -3, and PageUp from -3 reaches -1, a step of
    // 2.
    press(Qt::Key_End);
    press(Qt::Key_Up);
    QCOMPARE(f.program().sensors().lightThreshold, 3);
    press(Qt::Key_Home);
    QCOMPARE(f.program().sensors().lightThreshold, -3);
    press(Qt::Key_PageUp);
    QCOMPARE(f.program().sensors().lightThreshold, -1);
    Slider *sound = b->slider();
    focus(sound);
    // Each Left lowers the sound threshold, and two of them bring it to -2.
    press(Qt::Key_Left);
    press(Qt::Key_Left);
    QCOMPARE(f.program().sensors().soundThreshold, -2);
    // As with the mouse, a threshold is saved: a change that needs saving.
    QVERIFY(f.program().modified());

    press(Qt::Key_C, Qt::ControlModifier);
    // Left from the off button reaches the on button, and Space there turns the infrared sensor
    // on.
    focus(f.window->infraredPanel()->offButton());
    press(Qt::Key_Left);
    press(Qt::Key_Space);
    QVERIFY(f.program().sensors().infraredOn);
}

void tst_Keyboard::iconsAreButtons()
{
    WindowFixture f;
    QSignalSpy transfer(f.window.get(), &MainWindow::transferRequested);
    // Return on the send icon emits one transfer request. Tab then moves to the report icon, where
    // Space shows the report once.
    f.window->showDevicePresent(true);
    focus(f.window->transferStrip()->sendIcon());
    press(Qt::Key_Return);
    QCOMPARE(transfer.count(), 1);
    press(Qt::Key_Tab);
    QCOMPARE(focused(), QStringLiteral("PicReporticon"));
    press(Qt::Key_Space);
    QCOMPARE(f.hooks->reportShown, 1);
}

void tst_Keyboard::existingKeysKeepTheirMeaning()
{
    WindowFixture f;
    StepStrip *strip = f.window->stepStrip();
    focus(strip->stepTile(4));
    // Key 4 on an empty step gives green, the fourth palette colour.
    press(Qt::Key_4);
    QCOMPARE(f.program().step(4).color, LightColor::Green);
    // Ctrl+Z takes the colour back, wherever the focus is.
    press(Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(f.program().step(4).isEmpty());
    // Ctrl+Shift+Z puts the colour back.
    press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(f.program().step(4).color, LightColor::Green);
    // Ctrl+C is "Sensor control C", also on a step.
    press(Qt::Key_C, Qt::ControlModifier);
    QVERIFY(f.program().sensors().infraredPanelShown);
    // The time spinner's own keys.
    press(Qt::Key_Down);
    QCOMPARE(focused(), QStringLiteral("UpDown1(4)"));
    press(Qt::Key_End);
    QCOMPARE(f.program().step(4).timeCode, 21);
    press(Qt::Key_Home);
    QCOMPARE(f.program().step(4).timeCode, 1);
    press(Qt::Key_Up);
    press(Qt::Key_Up);
    QCOMPARE(strip->timeSpinner(4)->text(), QStringLiteral("1.5"));
    // F-keys of the Run menu.
    QSignalSpy start(f.window.get(), &MainWindow::startRequested);
    // F5 reaches the Run menu's start even with the focus on the spinner.
    press(Qt::Key_F5);
    QCOMPARE(start.count(), 1);
}

void tst_Keyboard::focusFrameAfterKeysOnly()
{
    WindowFixture f;
    Palette *palette = f.window->palette();
    PictureBox *red = palette->paletteTile(1);
    focus(palette->paletteTile(0));
    // A key moves the focus, and the frame follows it to the red tile and encloses that tile's
    // geometry.
    press(Qt::Key_Right);
    TileHalo *frame = f.window->keyboard()->focusFrame();
    QVERIFY(frame);
    QVERIFY(frame->isVisible());
    QCOMPARE(frame->target(), red);
    QVERIFY(frame->geometry().contains(red->geometry()));
    // Drawn: light and dark pixels just left of the tile, plain card blue elsewhere.
    const QImage shot = palette->grab().toImage();
    const int y = red->geometry().center().y();
    bool light = false;
    bool dark = false;
    for (int x = red->x() - 6; x < red->x(); ++x) {
        const QColor c = shot.pixelColor(x, y);
        light = light || (c.red() > 220 && c.green() > 220 && c.blue() > 220);
        dark = dark || (c.red() < 30 && c.green() < 50 && c.blue() < 90);
    }
    QVERIFY(light);
    QVERIFY(dark);

    // A time spinner is framed whole.
    f.document().apply({.kind = EditKind::PlaceColor, .at = 0, .tile = PaletteTile::led(1)});
    // Down from coloured step 0 reaches its time spinner. The frame targets the spinner itself,
    // not the SpinButton that has the focus.
    focus(f.window->stepStrip()->stepTile(0));
    press(Qt::Key_Down);
    QCOMPARE(frame->target(), f.window->stepStrip()->timeSpinner(0));

    // A click hides it; the next key brings it back.
    QTest::mouseClick(red, Qt::RightButton);
    QVERIFY(!frame->isVisible());
    focus(red);
    QVERIFY(!frame->isVisible());
    press(Qt::Key_Left);
    QVERIFY(frame->isVisible());
    QCOMPARE(frame->target(), palette->paletteTile(0));
}

// The whole of the task: a program with colours, times, markers and sensor
// settings, built and saved with the keyboard alone.
void tst_Keyboard::programByKeyboardAlone()
{
    WindowFixture f;
    // The save hook answers with this path in the fixture's directory, and the count hook answers
    // "3".
    const QString path = f.dir.filePath(QStringLiteral("typed.dat"));
    f.hooks->savePaths = {path};
    f.hooks->repeatCount = [](const std::string &) { return std::string("3"); };
    focus(f.window->palette()->paletteTile(0));

    press(Qt::Key_Tab);   // the strip, at step 1
    // Digits 2, 6 and 8 colour steps 1 to 3 with palette tiles 1, 5 and 7, as expected has them
    // below.
    press(Qt::Key_2);
    press(Qt::Key_Right);
    press(Qt::Key_6);
    press(Qt::Key_Right);
    press(Qt::Key_8);
    // Home returns to step 1; two Ups give the time code 3 that expected sets.
    press(Qt::Key_Home);
    press(Qt::Key_Down);   // step 1's time: 0.5 up to 1.5
    press(Qt::Key_Up);
    press(Qt::Key_Up);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focused(), QStringLiteral("picAction(0)"));

    // From the palette, End and Left reach tile 8, the repeat start. Tab back into the strip lands
    // on step 1, and Up reaches marker panel 0, where Space places the start.
    press(Qt::Key_Backtab, Qt::ShiftModifier);   // the palette: a repeat start
    press(Qt::Key_End);
    press(Qt::Key_Left);
    press(Qt::Key_Space);
    press(Qt::Key_Tab);
    press(Qt::Key_Up);
    press(Qt::Key_Space);
    // Back on palette tile 8, Right reaches 9, the repeat end. Tab now returns to marker panel 0,
    // the strip's last stop. Two Rights reach column 3, Space places the end, Escape drops the
    // tile and Return asks the count.
    press(Qt::Key_Backtab, Qt::ShiftModifier);   // and a repeat end on column 3
    press(Qt::Key_Right);
    press(Qt::Key_Space);
    press(Qt::Key_Tab);
    QCOMPARE(focused(), QStringLiteral("pnlCycle(0)"));
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    press(Qt::Key_Space);
    press(Qt::Key_Escape);
    press(Qt::Key_Return);   // 3 times

    press(Qt::Key_Tab);   // step 3's time
    press(Qt::Key_Tab);   // sensor control A: Dark in condition 1, then Flash
    QCOMPARE(focused(), QStringLiteral("picLedA(0)"));
    // Right picks sensor tile 1, which Tab and Space place in condition 1. Back among the sensor
    // tiles, Right moves to tile 2, then Tab and Right reach condition 2.
    press(Qt::Key_Right);
    press(Qt::Key_Space);
    press(Qt::Key_Tab);
    press(Qt::Key_Space);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    press(Qt::Key_Right);
    press(Qt::Key_Space);
    press(Qt::Key_Tab);
    press(Qt::Key_Right);
    press(Qt::Key_Space);
    press(Qt::Key_Escape);
    // Two Ups raise the light threshold to 2.
    press(Qt::Key_Tab);   // the light threshold
    press(Qt::Key_Up);
    press(Qt::Key_Up);

    press(Qt::Key_B, Qt::ControlModifier);   // sensor control B: on, threshold +3
    press(Qt::Key_Tab);
    QCOMPARE(focused(), QStringLiteral("PicSound0"));
    press(Qt::Key_Space);
    press(Qt::Key_Tab);
    // Three Rights on the sound slider give 3; Ctrl+S then saves to the hook's path.
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    press(Qt::Key_S, Qt::ControlModifier);

    // The same program built by calls and compared by bytes; the keys must also have opened no
    // popup.
    LightProgram expected;
    expected.placeColor(0, PaletteTile::led(1));
    expected.placeColor(1, PaletteTile::led(5));
    expected.placeColor(2, PaletteTile::led(7));
    expected.setTimeCode(0, 3);
    expected.placeMarker(0, PaletteTile::repeatStart());
    expected.placeMarker(2, PaletteTile::repeatEnd());
    expected.setRepeatCount(2, "3");
    expected.placeSensorTile(0, PaletteTile::ledA(1));
    expected.placeSensorTile(1, PaletteTile::ledA(2));
    expected.setLightThreshold(2);
    expected.toggleSoundPanel();
    expected.clickSound(true);
    expected.setSoundThreshold(3);
    QCOMPARE(test::programBytes(f.program()), test::programBytes(expected));
    QVERIFY(f.hooks->popupsOpened.isEmpty());

    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The saved file must equal, byte for byte, the file image built from the expected program,
    // and the save clears the modified flag.
    const ProgramFileImage image = buildProgramFileImage(expected);
    QCOMPARE(saved.readAll(), QByteArray(reinterpret_cast<const char *>(image.data()), qsizetype(image.size())));
    QVERIFY(!f.program().modified());
}

void tst_Keyboard::keysNamedAsTheMapNamesThem_data()
{
    QTest::addColumn<QJsonObject>("row");
    // The key map table is a JSON file whose path is set at build time. A file that cannot be
    // opened fails the data function.
    QFile file(QStringLiteral(KOVRA_KEYMAP_TABLE));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonArray rows = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("rows")).toArray();
    QSet<QString> seen;
    for (const QJsonValue &value : rows) {
        const QJsonObject row = value.toObject();
        // Rows are named from their flags and key, as "shift+ctrl+repeated Enter". A name already
        // seen is skipped, so each combination makes a single row.
        const QString key = QStringLiteral("%1%2%3%4")
                                .arg(row.value(QStringLiteral("shift")).toBool() ? QStringLiteral("shift+") : QString(),
                                     row.value(QStringLiteral("ctrl")).toBool() ? QStringLiteral("ctrl+") : QString(),
                                     row.value(QStringLiteral("repeat")).toBool() ? QStringLiteral("repeated ") : QString(),
                                     row.value(QStringLiteral("key")).toString());
        if (!seen.contains(key)) {
            seen.insert(key);
            QTest::newRow(qPrintable(key)) << row;
        }
    }
}

// Every key of the map's table reaches the map from Qt under the map's name,
// with the keys held beside it: Ctrl, Alt and Meta alike.
void tst_Keyboard::keysNamedAsTheMapNamesThem()
{
    QFETCH(QJsonObject, row);
    const QString name = row.value(QStringLiteral("key")).toString();
    const bool shift = row.value(QStringLiteral("shift")).toBool();
    const bool command = row.value(QStringLiteral("ctrl")).toBool();
    const bool repeat = row.value(QStringLiteral("repeat")).toBool();
    const QList<int> keys = qtKeysNamed(name);
    QVERIFY2(!keys.isEmpty(), qPrintable(name));
    // A ctrl row is tried with Control, Alt and Meta in turn, and each must come out as command;
    // other rows use no modifier.
    const QList<Qt::KeyboardModifiers> helds = command
        ? QList<Qt::KeyboardModifiers>{Qt::ControlModifier, Qt::AltModifier, Qt::MetaModifier}
        : QList<Qt::KeyboardModifiers>{Qt::NoModifier};
    for (int key : keys) {
        for (Qt::KeyboardModifiers held : helds) {
            // Shift is added to whichever modifier is held. An Enter row with ctrl and shift sends
            // six events: two keys by three modifiers.
            if (shift)
                held |= Qt::ShiftModifier;
            // The event carries no text and the row's auto-repeat flag. keyStrokeOf must give back
            // the map's name and all three flags.
            const QKeyEvent event(QEvent::KeyPress, key, held, QString(), repeat);
            const KeyStroke stroke = keyStrokeOf(event);
            QCOMPARE(QString::fromStdString(stroke.key), name);
            QCOMPARE(stroke.shift, shift);
            QCOMPARE(stroke.command, command);
            QCOMPARE(stroke.repeat, repeat);
        }
    }
}

QTEST_MAIN(tst_Keyboard)
#include "tst_keyboard.moc"
