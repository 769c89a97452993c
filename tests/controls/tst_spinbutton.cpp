// SPDX-License-Identifier: GPL-3.0-or-later
// The spin button: clamping with the blank value, stepping by press, key,
// double-click and repeat tick, the event order, and the drawing of its halves.

#include <QSignalSpy>
#include <QTest>

#include "controls/spinbutton.h"
#include "controls/cyclespinbutton.h"
#include "controltesthelpers.h"

using namespace kovra;
using namespace kovra::testing;

namespace {

// Border, Front and Down are the default control's border and divider, face and pressed-half
// colours, White is the hot outline and GreyArrow the disabled arrow.
const QColor Border(128, 128, 255);
const QColor Front(191, 208, 240);
const QColor Down(141, 158, 190);
const QColor White(255, 255, 255);
const QColor Black(0, 0, 0);
const QColor GreyArrow(172, 168, 153);

// Turns each recorded change into the whole-number part of its value: the scaled integer divided
// by Scale, truncated toward zero.
QList<qint64> changes(const QSignalSpy &spy)
{
    QList<qint64> values;
    for (const auto &arguments : spy)
        values.append(arguments.at(0).value<FixedDecimal>().scaled() / FixedDecimal::Scale);
    return values;
}

// Returns the cycling variant or the plain one behind the same base pointer, so one table can
// drive both.
std::unique_ptr<SpinButton> make(bool cycle)
{
    if (cycle)
        return std::make_unique<CycleSpinButton>();
    return std::make_unique<SpinButton>();
}

} // namespace

class TestSpinButton final : public QObject {
    Q_OBJECT

private slots:
    void newControlDefaults();
    void clampAndStep_data();
    void clampAndStep();
    void minIgnoredWhileBlank();
    void sameValueRaisesNothingButEndDoes();
    void keysStepThenReportKeyDown();
    void disabledKeysRaiseNothing();
    void pressUpperStepsAndRepeats();
    void moveIntoLowerHalfStopsStepping();
    void midpointPressStepsBothWays();
    void intervalZeroMeansNoRepeat();
    void doubleClickStepsTwice();
    void otherButtonsOnlyReport();
    void pointerArgumentsInTwips();
    void wheelReportsWithoutChanging();
    void hoverReportedOncePerVisit();
    void leaveResetsHalves();
    void growsToMinimumSize();
    void drawsNormalFace();
    void drawsHotAndPressedHalves();
    void drawsHorizontalArrows();
    void disabledDrawsGreyAndDoesNotStep();
    void unRefreshKeepsDrawing();
};

void TestSpinButton::newControlDefaults()
{
    SpinButton spin;
    // A new control holds 50 in the range 0 to 100, steps by 1 and repeats every 200 ms; direction
    // 1 gives up and down arrows, where 0 gives left and right.
    QCOMPARE(spin.value(), FixedDecimal(50));
    QCOMPARE(spin.min(), FixedDecimal(0));
    QCOMPARE(spin.max(), FixedDecimal(100));
    QCOMPARE(spin.smallChange(), FixedDecimal(1));
    QCOMPARE(spin.mouseInterval(), 200);
    QCOMPARE(spin.direction(), 1);
    // Packed with red in the lowest byte, 16744576 is (128, 128, 255), the Border colour checked
    // in the drawings.
    QCOMPARE(spin.borderColor().raw(), 16744576u);
    QCOMPARE(spin.repeatTimer()->isActive(), false);
}

void TestSpinButton::clampAndStep_data()
{
    QTest::addColumn<bool>("cycle");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("argument");
    QTest::addColumn<int>("expected");
    // Each row starts from a value, then presses a key or writes a value directly, and lists the
    // final value and every change reported.
    QTest::addColumn<QList<qint64>>("reported");

    // Min 0, Max 100 throughout.
    QTest::newRow("down from 0 rests at the blank -1") << false << 0 << "down" << 0 << -1 << QList<qint64>{-1};
    // The plain control allows the blank -1 just below Min 0: a step down from 0 rests there, and
    // a further step down clamps back to 0.
    QTest::newRow("down from -1 clamps to 0") << false << -1 << "down" << 0 << 0 << QList<qint64>{0};
    QTest::newRow("up from -1 gives 0") << false << -1 << "up" << 0 << 0 << QList<qint64>{0};
    QTest::newRow("cycle down from 0 stays and reports") << true << 0 << "down" << 0 << 0 << QList<qint64>{0};
    // A step that cannot move still reports the change.
    QTest::newRow("up at Max stays and reports") << false << 100 << "up" << 0 << 100 << QList<qint64>{100};
    QTest::newRow("set -1 keeps the blank") << false << 5 << "set" << -1 << -1 << QList<qint64>{-1};
    // Anything below the blank -1 clamps to Min, and the cycling variant clamps -1 itself to Min.
    QTest::newRow("set -3 clamps to Min") << false << 5 << "set" << -3 << 0 << QList<qint64>{0};
    QTest::newRow("cycle set -1 clamps to Min") << true << 5 << "set" << -1 << 0 << QList<qint64>{0};
    QTest::newRow("set above Max clamps") << false << 5 << "set" << 150 << 100 << QList<qint64>{100};
    QTest::newRow("Home jumps to Min") << false << 40 << "home" << 0 << 0 << QList<qint64>{0};
    QTest::newRow("End jumps to Max") << true << 40 << "end" << 0 << 100 << QList<qint64>{100};
}

void TestSpinButton::clampAndStep()
{
    QFETCH(bool, cycle);
    QFETCH(int, start);
    QFETCH(QString, action);
    QFETCH(int, argument);
    QFETCH(int, expected);
    QFETCH(QList<qint64>, reported);

    auto spin = make(cycle);
    // The start value is set before the spy exists, so only the action's reports are recorded.
    spin->setValue(start);
    QSignalSpy spy(spin.get(), &SpinButton::change);
    if (action == QLatin1String("down"))
        QTest::keyClick(spin.get(), Qt::Key_Down);
    else if (action == QLatin1String("up"))
        QTest::keyClick(spin.get(), Qt::Key_Up);
    else if (action == QLatin1String("home"))
        QTest::keyClick(spin.get(), Qt::Key_Home);
    else if (action == QLatin1String("end"))
        QTest::keyClick(spin.get(), Qt::Key_End);
    else
        spin->setValue(argument);
    QCOMPARE(spin->value(), FixedDecimal(expected));
    QCOMPARE(changes(spy), reported);
}

void TestSpinButton::minIgnoredWhileBlank()
{
    SpinButton spin;
    spin.setValue(-1);
    QSignalSpy spy(&spin, &SpinButton::change);
    // While the value is blank, a new Min is refused and Min stays 0.
    spin.setMin(1);
    QCOMPARE(spin.min(), FixedDecimal(0));
    QCOMPARE(spin.value(), FixedDecimal(-1));
    // Writing the blank again is the same value and reports nothing.
    spin.setValue(-1);
    QCOMPARE(spy.count(), 0);
    // Max below Min leaves the value at Min.
    spin.setValue(3);
    // Raising Min to 5 lifts the value 3 up to 5.
    spin.setMin(5);
    spin.setMax(2);
    QCOMPARE(spin.value(), FixedDecimal(5));
}

void TestSpinButton::sameValueRaisesNothingButEndDoes()
{
    SpinButton spin;
    QSignalSpy spy(&spin, &SpinButton::change);
    // 50 is already the value, so nothing is reported.
    spin.setValue(50);
    QCOMPARE(spy.count(), 0);
    spin.setValue(100);
    spy.clear();
    // End reports even though the value is already at Max.
    QTest::keyClick(&spin, Qt::Key_End);
    QCOMPARE(changes(spy), QList<qint64>{100});
}

void TestSpinButton::keysStepThenReportKeyDown()
{
    SpinButton spin;
    QStringList order;
    connect(&spin, &SpinButton::change, this, [&](FixedDecimal v) { order << QStringLiteral("change %1").arg(v.toString()); });
    connect(&spin, &SpinButton::keyDown, this, [&](int code, int shift) { order << QStringLiteral("keydown %1 %2").arg(code).arg(shift); });
    connect(&spin, &SpinButton::keyUp, this, [&](int code, int) { order << QStringLiteral("keyup %1").arg(code); });
    // Left steps up, while Right and Down step down.
    QTest::keyClick(&spin, Qt::Key_Left);
    QTest::keyClick(&spin, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&spin, Qt::Key_Down);
    QTest::keyClick(&spin, Qt::Key_A);
    // Each change comes before the keydown of the key that caused it; the codes are the Windows
    // virtual-key numbers (Left 37, Right 39, Down 40, Shift 16, A 65), the keydown's second
    // argument is 1 while Shift is held, and A, which steps nothing, still reports down and up.
    QCOMPARE(order, (QStringList{"change 51", "keydown 37 0", "keyup 37", "keydown 16 1", "change 50", "keydown 39 1",
                                 "keyup 39", "keyup 16", "change 49", "keydown 40 0", "keyup 40", "keydown 65 0", "keyup 65"}));
}

void TestSpinButton::disabledKeysRaiseNothing()
{
    SpinButton spin;
    // Clears the control's own enabled flag, not the widget's, so keys still reach it.
    spin.setControlEnabled(false);
    QSignalSpy changed(&spin, &SpinButton::change);
    QSignalSpy keyDown(&spin, &SpinButton::keyDown);
    QTest::keyClick(&spin, Qt::Key_Up);
    QTest::keyClick(&spin, Qt::Key_End);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(keyDown.count(), 0);
    // Keys neither step the value nor report a key down.
    QCOMPARE(spin.value(), FixedDecimal(50));
}

void TestSpinButton::pressUpperStepsAndRepeats()
{
    SpinButton spin;
    QSignalSpy spy(&spin, &SpinButton::change);
    // Moving there first makes the upper half hot; the press then turns it pressed.
    moveTo(&spin, QPointF(8, 3));
    QCOMPARE(spin.firstHalfState(), SpinButton::HalfState::Hot);
    pressAt(&spin, QPointF(8, 3));
    // The press itself steps once, before any repeat tick.
    QCOMPARE(changes(spy), QList<qint64>{51});
    QCOMPARE(spin.firstHalfState(), SpinButton::HalfState::Pressed);
    QVERIFY(spin.repeatTimer()->isActive());
    QCOMPARE(spin.repeatTimer()->interval(), 200);
    // Ticks are sent directly rather than waiting on the 200 ms timer; each one steps once more.
    spin.repeatTick();
    spin.repeatTick();
    QCOMPARE(changes(spy), (QList<qint64>{51, 52, 53}));
    releaseAt(&spin, QPointF(8, 3));
    // On release the half goes back to hot, because the pointer is still over it.
    QCOMPARE(spin.firstHalfState(), SpinButton::HalfState::Hot);
    QVERIFY(!spin.repeatTimer()->isActive());
}

void TestSpinButton::moveIntoLowerHalfStopsStepping()
{
    SpinButton spin;
    moveTo(&spin, QPointF(8, 3));
    pressAt(&spin, QPointF(8, 3));
    // Dragging into the lower half with the button held drops the upper half to normal and makes
    // the lower half hot, not pressed.
    moveTo(&spin, QPointF(8, 13), Qt::LeftButton);
    QCOMPARE(spin.firstHalfState(), SpinButton::HalfState::Normal);
    QCOMPARE(spin.secondHalfState(), SpinButton::HalfState::Hot);
    QSignalSpy spy(&spin, &SpinButton::change);
    spin.repeatTick();
    // With no half pressed, a repeat tick steps nothing.
    QCOMPARE(spy.count(), 0);
    const QImage image = snapshot(&spin);
    QCOMPARE(pixelAt(image, 5, 15), White);  // the lower half's hot outline
    QCOMPARE(pixelAt(image, 3, 3), Front);   // the upper half is no longer filled
}

void TestSpinButton::midpointPressStepsBothWays()
{
    // 18 pixels high is 270 twips; the midpoint m = 135 twips lies on pixel row 9.
    SpinButton spin;
    // 18 pixels at 15 twips a pixel gives the 270 twips above.
    spin.resize(17, 18);
    QSignalSpy spy(&spin, &SpinButton::change);
    // A pointer on the midpoint row counts as inside both halves.
    moveTo(&spin, QPointF(8, 9));
    QCOMPARE(spin.firstHalfState(), SpinButton::HalfState::Hot);
    QCOMPARE(spin.secondHalfState(), SpinButton::HalfState::Hot);
    pressAt(&spin, QPointF(8, 9));
    // The press steps up for the first half and then down for the second, ending back at 50.
    QCOMPARE(changes(spy), (QList<qint64>{51, 50}));
    QCOMPARE(spin.firstHalfState(), SpinButton::HalfState::Pressed);
    QCOMPARE(spin.secondHalfState(), SpinButton::HalfState::Pressed);
    spin.repeatTick();
    QCOMPARE(spin.value(), FixedDecimal(51));  // the first half wins the repeat
}

void TestSpinButton::intervalZeroMeansNoRepeat()
{
    SpinButton spin;
    // With a zero interval the press steps once and starts no repeat timer.
    spin.setMouseInterval(0);
    moveTo(&spin, QPointF(8, 3));
    pressAt(&spin, QPointF(8, 3));
    QCOMPARE(spin.value(), FixedDecimal(51));
    QVERIFY(!spin.repeatTimer()->isActive());
}

void TestSpinButton::doubleClickStepsTwice()
{
    SpinButton spin;
    QSignalSpy spy(&spin, &SpinButton::change);
    QSignalSpy dbl(&spin, &SpinButton::mouseDblClick);
    moveTo(&spin, QPointF(8, 13));
    // The first click steps down once, to 49.
    pressAt(&spin, QPointF(8, 13));
    releaseAt(&spin, QPointF(8, 13));
    // The double click steps again, to 48, and keeps the lower half pressed until the release.
    QTest::mouseDClick(&spin, Qt::LeftButton, {}, QPoint(8, 13));
    QCOMPARE(spin.secondHalfState(), SpinButton::HalfState::Pressed);
    releaseAt(&spin, QPointF(8, 13));
    QCOMPARE(changes(spy), (QList<qint64>{49, 48}));
    QCOMPARE(dbl.count(), 1);
    QCOMPARE(spin.secondHalfState(), SpinButton::HalfState::Hot);
    // The double click starts no repeat.
    QVERIFY(!spin.repeatTimer()->isActive());
}

void TestSpinButton::otherButtonsOnlyReport()
{
    SpinButton spin;
    QSignalSpy changed(&spin, &SpinButton::change);
    QSignalSpy down(&spin, &SpinButton::mouseDown);
    QSignalSpy up(&spin, &SpinButton::mouseUp);
    moveTo(&spin, QPointF(8, 3));
    // Right and middle presses only report: right comes through as 2 and middle as 4, and neither
    // steps the value.
    pressAt(&spin, QPointF(8, 3), Qt::RightButton);
    releaseAt(&spin, QPointF(8, 3), Qt::RightButton);
    pressAt(&spin, QPointF(8, 3), Qt::MiddleButton);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(down.count(), 2);
    QCOMPARE(down.at(0).at(0).toInt(), 2);
    QCOMPARE(down.at(1).at(0).toInt(), 4);
    // The release reports the right button as 2 as well.
    QCOMPARE(up.at(0).at(0).toInt(), 2);
}

void TestSpinButton::pointerArgumentsInTwips()
{
    SpinButton spin;
    QSignalSpy moved(&spin, &SpinButton::mouseMove);
    // A move that changes no button, with right and left held and Shift and Control down.
    sendMouse(&spin, QEvent::MouseMove, QPointF(4, 6), Qt::NoButton, Qt::LeftButton | Qt::RightButton,
              Qt::ShiftModifier | Qt::ControlModifier);
    // At 15 twips a pixel, the point (4, 6) reports as 60 and 90.
    QCOMPARE(moved.count(), 1);
    // Button: the held button, right before left; Shift, Control; x and y in twips.
    QCOMPARE(moved.at(0), (QList<QVariant>{2, 1, 1, 60, 90}));
}

void TestSpinButton::wheelReportsWithoutChanging()
{
    SpinButton spin;
    QSignalSpy wheel(&spin, &SpinButton::mouseWheel);
    // A vertical delta of -120 is one notch toward the user, and 120 one notch away.
    QWheelEvent towards(QPointF(8, 8), spin.mapToGlobal(QPointF(8, 8)), {}, QPoint(0, -120), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&spin, &towards);
    QWheelEvent away(QPointF(8, 8), spin.mapToGlobal(QPointF(8, 8)), {}, QPoint(0, 120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&spin, &away);
    QCOMPARE(wheel.count(), 2);
    // The first argument is nonzero for a notch toward the user and 0 for one away, and neither
    // notch changes the value.
    QVERIFY(wheel.at(0).at(0).toInt() != 0);
    QCOMPARE(wheel.at(1).at(0).toInt(), 0);
    QCOMPARE(spin.value(), FixedDecimal(50));
}

void TestSpinButton::hoverReportedOncePerVisit()
{
    SpinButton spin;
    QSignalSpy hover(&spin, &SpinButton::mouseHover);
    // Hover is reported only after the pointer rests, so QTRY_COMPARE polls until it arrives.
    moveTo(&spin, QPointF(8, 3));
    QTRY_COMPARE(hover.count(), 1);  // after a millisecond's rest
    moveTo(&spin, QPointF(8, 4));
    moveTo(&spin, QPointF(8, 12));
    // Further moves in the same visit, even across into the other half, raise no second hover.
    QTest::qWait(20);
    QCOMPARE(hover.count(), 1);
    QEvent leave(QEvent::Leave);
    // Leaving ends the visit, so the next entry reports hover again.
    QApplication::sendEvent(&spin, &leave);
    moveTo(&spin, QPointF(8, 3));
    QTRY_COMPARE(hover.count(), 2);
}

void TestSpinButton::leaveResetsHalves()
{
    SpinButton spin;
    QSignalSpy left(&spin, &SpinButton::mouseLeave);
    moveTo(&spin, QPointF(8, 3));
    QEvent leave(QEvent::Leave);
    // A leave is reported once and drops the hot half back to normal.
    QApplication::sendEvent(&spin, &leave);
    QCOMPARE(left.count(), 1);
    QCOMPARE(spin.firstHalfState(), SpinButton::HalfState::Normal);
    QCOMPARE(pixelAt(snapshot(&spin), 5, 1), Front);  // the hot outline is gone
}

void TestSpinButton::growsToMinimumSize()
{
    SpinButton spin;
    // Sizes below the minimum are raised to 15 x 17 pixels, which at 15 twips a pixel is 225 x 255
    // twips.
    spin.resize(7, 7);  // about 100 x 100 twips
    QCOMPARE(spin.size(), QSize(15, 17));
    QCOMPARE(spin.widthTwips(), 225);
    QCOMPARE(spin.heightTwips(), 255);
}

void TestSpinButton::drawsNormalFace()
{
    SpinButton spin;
    const QImage image = snapshot(&spin);
    // Opposite corners are Border, the inside is Front, and row 8 holds the divider between the
    // halves.
    QCOMPARE(pixelAt(image, 0, 0), Border);
    QCOMPARE(pixelAt(image, 16, 16), Border);
    QCOMPARE(pixelAt(image, 2, 2), Front);
    QCOMPARE(pixelAt(image, 5, 8), Border);  // the divider
    // Up arrow: tip at (8, 3), base from x 5 to 11 on row 6; down arrow mirrored.
    QCOMPARE(pixelAt(image, 8, 3), Black);
    QCOMPARE(pixelAt(image, 7, 3), Front);
    QCOMPARE(pixelAt(image, 5, 6), Black);
    QCOMPARE(pixelAt(image, 11, 6), Black);
    QCOMPARE(pixelAt(image, 4, 6), Front);
    QCOMPARE(pixelAt(image, 12, 6), Front);
    QCOMPARE(pixelAt(image, 8, 13), Black);
    // The down arrow mirrors the up one: its tip is at (8, 13) and its base is on row 10, from x
    // 5.
    QCOMPARE(pixelAt(image, 5, 10), Black);
}

void TestSpinButton::drawsHotAndPressedHalves()
{
    SpinButton spin;
    moveTo(&spin, QPointF(8, 3));
    QImage image = snapshot(&spin);
    // The hot upper half gets a white outline at its edges: row 1 at the top, columns 1 and 15 at
    // the sides and row 7 beside the divider.
    QCOMPARE(rgbText(pixelAt(image, 5, 1)), rgbText(White));
    QCOMPARE(pixelAt(image, 1, 4), White);
    QCOMPARE(pixelAt(image, 5, 7), White);
    QCOMPARE(pixelAt(image, 15, 4), White);
    QCOMPARE(pixelAt(image, 3, 3), Front);
    QCOMPARE(pixelAt(image, 5, 15), Front);  // the lower half stays plain

    pressAt(&spin, QPointF(8, 3));
    image = snapshot(&spin);
    // Pressing fills the upper half's face with Down, while the lower half keeps Front.
    QCOMPARE(pixelAt(image, 2, 2), Down);
    QCOMPARE(pixelAt(image, 15, 7), Down);
    QCOMPARE(pixelAt(image, 8, 3), Black);  // the arrow stays on top
    QCOMPARE(pixelAt(image, 2, 12), Front);
}

void TestSpinButton::drawsHorizontalArrows()
{
    SpinButton spin;
    // Direction 0 lays the halves side by side, with left and right arrows.
    spin.setDirection(0);
    const QImage image = snapshot(&spin);
    QCOMPARE(pixelAt(image, 8, 5), Border);  // the divider is now a column
    QCOMPARE(pixelAt(image, 3, 8), Black);   // left arrow tip
    QCOMPARE(pixelAt(image, 6, 5), Black);   // its base
    QCOMPARE(pixelAt(image, 13, 8), Black);  // right arrow tip
    QCOMPARE(pixelAt(image, 3, 7), Front);
}

void TestSpinButton::disabledDrawsGreyAndDoesNotStep()
{
    SpinButton spin;
    spin.setControlEnabled(false);
    QSignalSpy changed(&spin, &SpinButton::change);
    QSignalSpy down(&spin, &SpinButton::mouseDown);
    moveTo(&spin, QPointF(8, 3));
    pressAt(&spin, QPointF(8, 3));
    // No press, repeat tick or double click steps the value while the control is disabled.
    spin.repeatTick();
    QTest::mouseDClick(&spin, Qt::LeftButton, {}, QPoint(8, 3));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(down.count(), 1);  // pointer events are still reported
    const QImage image = snapshot(&spin);
    // The arrows turn grey, and neither a hot outline nor a pressed fill is drawn.
    QCOMPARE(pixelAt(image, 8, 3), GreyArrow);
    QCOMPARE(pixelAt(image, 5, 1), Front);  // no hot outline
    QCOMPARE(pixelAt(image, 2, 2), Front);  // no pressed fill

    // Disabling the widget disables the control as well.
    spin.setEnabled(false);
    QVERIFY(!spin.controlEnabled());
    spin.setEnabled(true);
    QVERIFY(spin.controlEnabled());
}

void TestSpinButton::unRefreshKeepsDrawing()
{
    SpinButton spin;
    const QImage before = snapshot(&spin);
    // While the flag is set, property writes do not repaint, so the snapshot still matches the
    // earlier one.
    spin.setUnRefreshControl(true);
    spin.setFrontColor(ColorValue::rgb(255, 0, 0));
    spin.setValue(10);
    QCOMPARE(snapshot(&spin), before);
    spin.setUnRefreshControl(false);
    // Clearing the flag and calling refresh repaints the face in the new red.
    spin.refresh();
    QCOMPARE(pixelAt(snapshot(&spin), 2, 2), QColor(255, 0, 0));
}

QTEST_MAIN(TestSpinButton)
#include "tst_spinbutton.moc"
