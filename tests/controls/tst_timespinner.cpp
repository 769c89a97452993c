// SPDX-License-Identifier: GPL-3.0-or-later
// The text spinners: the time spinner with its blank, its "on" and its move
// from 0 to 1, and the count spinner with "Continuous".

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "controls/spinbutton.h"
#include "controltesthelpers.h"
#include "editor/regions/repeatcountspinner.h"
#include "editor/regions/timespinner.h"

using namespace kovra;
using namespace kovra::testing;

namespace {

// The 21 texts of a step's time list: "", "0.5" .. "9.5", "on".
void fillTimes(TimeSpinner &spinner)
{
    spinner.addItem(QString());
    for (int j = 1; j <= 19; ++j)
        spinner.addItem(QString::number(j * 0.5, 'f', 1));
    spinner.addItem(QStringLiteral("on"));
}

// "1" .. "20", "Continuous".
void fillCounts(TimeSpinner &spinner)
{
    for (int j = 1; j <= 20; ++j)
        spinner.addItem(QString::number(j));
    spinner.addItem(QStringLiteral("Continuous"));
}

QPoint upperHalf(const TimeSpinner &spinner)
{
    const QRect spin = spinner.spinButton()->geometry();
    return QPoint(spin.width() / 2, 3);
}

QPoint lowerHalf(const TimeSpinner &spinner)
{
    const QRect spin = spinner.spinButton()->geometry();
    return QPoint(spin.width() / 2, spin.height() - 4);
}

void click(SpinButton *spin, const QPoint &at)
{
    moveTo(spin, at);
    pressAt(spin, at);
    releaseAt(spin, at);
}

} // namespace

class TestTextUpDown final : public QObject {
    Q_OBJECT

private slots:
    void startsEmptyAndBlank();
    void timeSpinnerValues_data();
    void timeSpinnerValues();
    void timeSpinnerTexts_data();
    void timeSpinnerTexts();
    void countSpinner_data();
    void countSpinner();
    void upButtonRunsToOnAndStays();
    void downButtonStopsAtFirstTime();
    void homeAndEnd();
    void countDownAtZeroStays();
    void reportsChangesOnce();
    void disabledShowsTextAndDoesNotStep();
    void textOnEmptyListDoesNotLoop();
    void growsBackToMinimumAndLaysOut();
    void alignment();
};

void TestTextUpDown::startsEmptyAndBlank()
{
    TimeSpinner spinner;
    QCOMPARE(spinner.count(), 0);
    QCOMPARE(spinner.value(), 0);
    QCOMPARE(spinner.text(), QString());
    QVERIFY(spinner.textBox()->isReadOnly());
    QCOMPARE(spinner.spinButton()->mouseInterval(), 200);
    fillTimes(spinner);
    // Setting a list of 21 texts makes the spin button's maximum 21, one past the last item's
    // index, so the top position can sit above the final "on".
    QCOMPARE(spinner.spinButton()->max(), FixedDecimal(21));
    QCOMPARE(spinner.text(), QString());  // the list alone changes no position
}

void TestTextUpDown::timeSpinnerValues_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("written");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("shown");

    // Each row first sets position 5 and then writes a value. The expected positions show how the
    // time spinner treats the ends of its range: 0 steps on to 1, -1 is kept and shows the blank,
    // and 40 is clamped to the top at 21.
    QTest::newRow("0 moves on to 1") << 5 << 0 << 1 << "0.5";
    QTest::newRow("-1 stays blank") << 5 << -1 << -1 << "";
    QTest::newRow("a time") << 5 << 19 << 19 << "9.5";
    QTest::newRow("the first on") << 5 << 20 << 20 << "on";
    QTest::newRow("the top reads on") << 5 << 21 << 21 << "on";
    QTest::newRow("above the top clamps") << 5 << 40 << 21 << "on";
    // Unlike -1, a value of -2 is not kept as the blank; it ends at 1, the same as writing 0.
    QTest::newRow("below the blank clamps and moves on") << 5 << -2 << 1 << "0.5";
}

void TestTextUpDown::timeSpinnerValues()
{
    QFETCH(int, start);
    QFETCH(int, written);
    QFETCH(int, position);
    QFETCH(QString, shown);
    TimeSpinner spinner;
    fillTimes(spinner);
    // Starting at 5 rather than the default makes the written value a real change from somewhere
    // else.
    spinner.setValue(start);
    spinner.setValue(written);
    QCOMPARE(spinner.value(), position);
    QCOMPARE(spinner.text(), shown);
}

void TestTextUpDown::timeSpinnerTexts_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("written");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("shown");

    // Both 20 and 21 read "on". Writing the text picks 20, the first position with that text,
    // rather than keeping 21.
    QTest::newRow("on from the top goes to the first on") << 21 << "on" << 20 << "on";
    QTest::newRow("blank text moves on to 0.5") << 5 << "" << 1 << "0.5";
    QTest::newRow("a listed time") << 5 << "3.0" << 6 << "3.0";
    // "7.25" is not in the list, so the position stays at 5, which still shows "2.5".
    QTest::newRow("an unknown text stays") << 5 << "7.25" << 5 << "2.5";
    QTest::newRow("an unknown text at the blank stays blank") << -1 << "x" << -1 << "";
}

void TestTextUpDown::timeSpinnerTexts()
{
    QFETCH(int, start);
    QFETCH(QString, written);
    QFETCH(int, position);
    QFETCH(QString, shown);
    TimeSpinner spinner;
    fillTimes(spinner);
    spinner.setValue(start);
    spinner.setText(written);
    QCOMPARE(spinner.value(), position);
    QCOMPARE(spinner.text(), shown);
}

void TestTextUpDown::countSpinner_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("written");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("shown");

    // A value of 99 is not a position here; it tells countSpinner to call setText with the written
    // text instead of calling setValue.
    QTest::newRow("Continuous by text") << 3 << "Continuous" << 99 << 20 << "Continuous";
    // "25" is not in the list, so the spinner stays at position 3, which shows "4" because the
    // counts start at "1" for position 0.
    QTest::newRow("25 is not listed") << 3 << "25" << 99 << 3 << "4";
    QTest::newRow("0 shows 1 and stays") << 3 << "" << 0 << 0 << "1";
    // Unlike the time spinner, the count spinner raises -1 to 0 instead of keeping it as a blank.
    QTest::newRow("-1 is raised to 0") << 3 << "" << -1 << 0 << "1";
    QTest::newRow("the top reads Continuous") << 3 << "" << 21 << 21 << "Continuous";
}

void TestTextUpDown::countSpinner()
{
    QFETCH(int, start);
    QFETCH(QString, written);
    QFETCH(int, value);
    QFETCH(int, position);
    QFETCH(QString, shown);
    RepeatCountSpinner spinner;
    fillCounts(spinner);
    spinner.setValue(start);
    // Choose between writing the text and writing the number, depending on the 99 flag.
    if (value == 99)
        spinner.setText(written);
    else
        spinner.setValue(value);
    QCOMPARE(spinner.value(), position);
    QCOMPARE(spinner.text(), shown);
}

void TestTextUpDown::upButtonRunsToOnAndStays()
{
    TimeSpinner spinner;
    fillTimes(spinner);
    spinner.setValue(19);
    QStringList shown;
    for (int i = 0; i < 3; ++i) {
        click(spinner.spinButton(), upperHalf(spinner));
        shown << spinner.text() + QLatin1Char('@') + QString::number(spinner.value());
    }
    // Starting from 19 ("9.5"), one click reaches 20 and a second reaches the top at 21. Both show
    // "on", and a third click cannot go past the maximum.
    QCOMPARE(shown, (QStringList{"on@20", "on@21", "on@21"}));
}

void TestTextUpDown::downButtonStopsAtFirstTime()
{
    TimeSpinner spinner;
    fillTimes(spinner);
    spinner.setValue(2);
    click(spinner.spinButton(), lowerHalf(spinner));
    QCOMPARE(spinner.text(), QStringLiteral("0.5"));
    // From 1, a step down lands on 0 and moves straight back to 1, so a second click leaves "0.5"
    // unchanged.
    click(spinner.spinButton(), lowerHalf(spinner));
    QCOMPARE(spinner.value(), 1);
    QCOMPARE(spinner.text(), QStringLiteral("0.5"));
}

void TestTextUpDown::homeAndEnd()
{
    TimeSpinner spinner;
    fillTimes(spinner);
    spinner.setValue(7);
    // Home goes to 1, not 0, because 0 always moves on to 1. End goes to the maximum, 21.
    QTest::keyClick(spinner.spinButton(), Qt::Key_Home);
    QCOMPARE(spinner.value(), 1);
    QCOMPARE(spinner.text(), QStringLiteral("0.5"));
    QTest::keyClick(spinner.spinButton(), Qt::Key_End);
    QCOMPARE(spinner.value(), 21);
    QCOMPARE(spinner.text(), QStringLiteral("on"));
}

void TestTextUpDown::countDownAtZeroStays()
{
    RepeatCountSpinner spinner;
    fillCounts(spinner);
    spinner.setValue(1);
    click(spinner.spinButton(), lowerHalf(spinner));
    // The count spinner does keep 0, so one click down from 1 stops there. Further clicks stay at
    // 0, which shows "1".
    QCOMPARE(spinner.value(), 0);
    click(spinner.spinButton(), lowerHalf(spinner));
    QCOMPARE(spinner.value(), 0);
    QCOMPARE(spinner.text(), QStringLiteral("1"));
}

void TestTextUpDown::reportsChangesOnce()
{
    TimeSpinner spinner;
    fillTimes(spinner);
    spinner.setValue(3);
    // valueChanged is expected for every change of position. valueEdited is expected only for
    // changes made with the spin button; setValue and setText must not emit it.
    QSignalSpy changed(&spinner, &TimeSpinner::valueChanged);
    QSignalSpy edited(&spinner, &TimeSpinner::valueEdited);
    spinner.setValue(0);  // through 0 to 1: one report, with the final position
    QCOMPARE(changed.count(), 1);
    // The single report carries 1, the final position, not the 0 that was passed in.
    QCOMPARE(changed.at(0).at(0).toInt(), 1);
    QCOMPARE(edited.count(), 0);

    click(spinner.spinButton(), upperHalf(spinner));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(1).at(0).toInt(), 2);
    QCOMPARE(edited.count(), 1);
    QCOMPARE(edited.at(0).at(0).toInt(), 2);

    // Down twice: 2 to 1, then 1 to 0 and straight back to 1, which is no change.
    click(spinner.spinButton(), lowerHalf(spinner));
    click(spinner.spinButton(), lowerHalf(spinner));
    // The second click down emits neither signal, because 1 to 0 and back to 1 ends where it
    // began.
    QCOMPARE(edited.count(), 2);
    QCOMPARE(changed.count(), 3);

    // Setting the text "on" reports position 20, the first "on", and counts as no edit.
    spinner.setText(QStringLiteral("on"));
    QCOMPARE(changed.last().at(0).toInt(), 20);
    QCOMPARE(edited.count(), 2);
}

void TestTextUpDown::disabledShowsTextAndDoesNotStep()
{
    TimeSpinner spinner;
    fillTimes(spinner);
    spinner.setValue(4);
    spinner.setEnabled(false);
    QVERIFY(!spinner.spinButton()->controlEnabled());
    QCOMPARE(spinner.text(), QStringLiteral("2.0"));
    const QPalette pal = spinner.textBox()->palette();
    // While disabled, the text box's top-left pixel still matches the palette's active Base
    // colour, so the text stays readable rather than greyed out.
    QCOMPARE(rgbText(pixelAt(snapshot(spinner.textBox()), 1, 1)), rgbText(pal.color(QPalette::Active, QPalette::Base)));
    QCOMPARE(pixelAt(snapshot(spinner.spinButton()), 8, 3), QColor(172, 168, 153));  // grey arrow
    // Neither the repeat timer's tick nor the Up key may step a disabled spinner, so the position
    // must still be 4.
    spinner.spinButton()->repeatTick();
    QTest::keyClick(spinner.spinButton(), Qt::Key_Up);
    QCOMPARE(spinner.value(), 4);
    spinner.setEnabled(true);
    QVERIFY(spinner.spinButton()->controlEnabled());
}

void TestTextUpDown::textOnEmptyListDoesNotLoop()
{
    // With no texts the spinner cannot leave 0; it must not keep trying.
    TimeSpinner spinner;
    spinner.setText(QStringLiteral("x"));
    QCOMPARE(spinner.value(), 0);
    QCOMPARE(spinner.text(), QStringLiteral("on"));
}

void TestTextUpDown::growsBackToMinimumAndLaysOut()
{
    TimeSpinner spinner;
    // A resize below the minimum is grown back up to 44 by 18.
    spinner.resize(10, 10);
    QCOMPARE(spinner.size(), QSize(44, 18));  // 660 x 265 twips
    spinner.resize(60, 22);
    spinner.show();
    const QRect spin = spinner.spinButton()->geometry();
    const QRect text = spinner.textBox()->geometry();
    // The text box is inset 3 pixels from the left and top, is 16 pixels high, and leaves room for
    // the spin button. For a spin button w pixels wide, the text box is 54 - w wide and its right
    // edge is at 56 - w.
    QCOMPARE(text, QRect(3, 3, 60 - spin.width() - 6, 16));
    // The spin button starts one pixel after the text box's right edge. Continuing the example, it
    // starts at 58 - w and ends at 57, leaving 2 pixels at the right of the 60-pixel spinner.
    QCOMPARE(spin.left(), text.right() + 2);
    QCOMPARE(spin.top(), 2);
    QCOMPARE(spin.height(), 18);
}

void TestTextUpDown::alignment()
{
    TimeSpinner spinner;
    // The spinner's own alignment starts as AlignLeft. setAlignment passes the chosen alignment to
    // the text box as the matching Qt horizontal flag, so AlignCenter becomes Qt::AlignHCenter.
    QCOMPARE(spinner.alignment(), int(TimeSpinner::AlignLeft));
    QVERIFY(spinner.textBox()->alignment() & Qt::AlignLeft);
    spinner.setAlignment(TimeSpinner::AlignCenter);
    QVERIFY(spinner.textBox()->alignment() & Qt::AlignHCenter);
}

// QTEST_MAIN builds the application object that these widgets need and runs every private slot as
// a test.
QTEST_MAIN(TestTextUpDown)
#include "tst_timespinner.moc"
