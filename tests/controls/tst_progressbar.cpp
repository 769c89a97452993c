// SPDX-License-Identifier: GPL-3.0-or-later
// The progress bar: the guarded range and position, its colours and the
// stored configuration.

#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>

#include "controls/progressbar.h"
#include "controltesthelpers.h"

using namespace kovra;
using namespace kovra::testing;

class TestProgress final : public QObject {
    Q_OBJECT

private slots:
    void guards_data();
    void guards();
    void laterMinLeavesValue();
    void fillsWithColours();
};

void TestProgress::guards_data()
{
    // Each row names the property written and the value, whether the setter must report
    // acceptance, and the Min, Max and Value expected afterwards.
    QTest::addColumn<QString>("property");
    QTest::addColumn<int>("written");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("value");

    // Start: Min 10, Max 100, Value 50.
    QTest::newRow("Max 65535 ignored") << "Max" << 65535 << false << 10 << 100 << 50;
    // 65534 is the largest Max accepted, and 65535 is refused.
    QTest::newRow("Max 65534 accepted") << "Max" << 65534 << true << 10 << 65534 << 50;
    QTest::newRow("Max equal to Min ignored") << "Max" << 10 << false << 10 << 100 << 50;
    QTest::newRow("Max below Min ignored") << "Max" << 5 << false << 10 << 100 << 50;
    // Max may drop below the current Value: it is accepted, and Value stays at 50, outside the new
    // range.
    QTest::newRow("Max below Value accepted") << "Max" << 20 << true << 10 << 20 << 50;
    QTest::newRow("Min equal to Max ignored") << "Min" << 100 << false << 10 << 100 << 50;
    // Min must not be negative and must stay below Max.
    QTest::newRow("negative Min ignored") << "Min" << -1 << false << 10 << 100 << 50;
    QTest::newRow("Min 0 accepted") << "Min" << 0 << true << 0 << 100 << 50;
    // Value must lie between Min and Max, and both ends are accepted.
    QTest::newRow("Value above Max ignored") << "Value" << 101 << false << 10 << 100 << 50;
    QTest::newRow("Value below Min ignored") << "Value" << 9 << false << 10 << 100 << 50;
    QTest::newRow("Value Max accepted") << "Value" << 100 << true << 10 << 100 << 100;
    QTest::newRow("Value Min accepted") << "Value" << 10 << true << 10 << 100 << 10;
}

void TestProgress::guards()
{
    QFETCH(QString, property);
    QFETCH(int, written);
    QFETCH(bool, accepted);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, value);
    ProgressBar bar;
    // Sets up the starting state the table names: Min 10 and Value 50, under a Max of 100 that the
    // test never writes.
    QVERIFY(bar.setMin(10));
    QVERIFY(bar.setValue(50));
    bool took = false;
    if (property == QLatin1String("Max"))
        took = bar.setMax(written);
    else if (property == QLatin1String("Min"))
        took = bar.setMin(written);
    else
        took = bar.setValue(written);
    // A refused write returns false and leaves every property, and the inner QProgressBar's range,
    // as it was.
    QCOMPARE(took, accepted);
    QCOMPARE(bar.min(), min);
    QCOMPARE(bar.max(), max);
    QCOMPARE(bar.value(), value);
    // The inner bar's range must follow Min and Max whichever setter ran.
    QCOMPARE(bar.bar()->minimum(), min);
    QCOMPARE(bar.bar()->maximum(), max);
}

void TestProgress::laterMinLeavesValue()
{
    ProgressBar bar;
    bar.setValue(5);
    // Raising Min above the Value is accepted and does not pull the Value up.
    QVERIFY(bar.setMin(20));
    QCOMPARE(bar.value(), 5);
}

void TestProgress::fillsWithColours()
{
    ProgressBar bar;
    bar.resize(150, 19);  // 2250 x 280 twips
    // Colours are packed with red in the lowest byte: 16777215 is white and 16750899 is (51, 153,
    // 255), the two colours compared below.
    bar.setBackColor(16777215);
    bar.setFillColor(16750899);
    const QColor white(255, 255, 255);
    const QColor fill(51, 153, 255);

    // As the transfer window opens it: Max 100, Min 0, Value Min: an empty bar.
    bar.setMax(100);
    bar.setMin(0);
    bar.setValue(bar.min());
    QImage image = snapshot(&bar);
    // Pixel (4, 9) sits near the left end and (140, 9) near the right, so together they tell an
    // empty, a partly filled and a full bar apart.
    QCOMPARE(pixelAt(image, 4, 9), white);
    QCOMPARE(pixelAt(image, 140, 9), white);

    // Half way fills the left end but not the far right.
    bar.setValue(50);
    image = snapshot(&bar);
    QCOMPARE(pixelAt(image, 4, 9), fill);
    QCOMPARE(pixelAt(image, 140, 9), white);

    bar.setValue(100);
    image = snapshot(&bar);
    QCOMPARE(pixelAt(image, 4, 9), fill);
    QCOMPARE(pixelAt(image, 138, 9), fill);  // the last whole segment
}

QTEST_MAIN(TestProgress)
#include "tst_progressbar.moc"
