// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "model/timelist.h"

using namespace kovra;

class TestTimeList final : public QObject {
    Q_OBJECT

private slots:
    // The list has 21 entries: index 0 is blank, indices 1 to 19 are half-second steps (index n
    // shows n times 0.5, so 3 shows 1.5), and index 20 is "on"; the optional character replaces
    // the decimal point.
    void texts()
    {
        const auto list = TimeList::texts();
        QCOMPARE(list.size(), std::size_t(21));
        QCOMPARE(QString::fromStdString(list[0]), QString());
        QCOMPARE(QString::fromStdString(list[1]), QStringLiteral("0.5"));
        QCOMPARE(QString::fromStdString(list[2]), QStringLiteral("1.0"));
        QCOMPARE(QString::fromStdString(list[19]), QStringLiteral("9.5"));
        QCOMPARE(QString::fromStdString(list[20]), QStringLiteral("on"));
        QCOMPARE(QString::fromStdString(TimeList::texts(',')[3]), QStringLiteral("1,5"));
    }

    void settle_data()
    {
        QTest::addColumn<int>("written");
        QTest::addColumn<int>("settled");
        QTest::addColumn<QString>("shown");
        // Position 21 is accepted by settle and shown as "on" even though the text list stops at
        // index 20; only values above 21 clamp, and anything from 0 down to -2 lands on 1 instead
        // of the blank.
        QTest::newRow("-1 stays blank") << -1 << -1 << "";
        QTest::newRow("-2 clamps to 0, then 1") << -2 << 1 << "0.5";
        QTest::newRow("0 moves on to 1") << 0 << 1 << "0.5";
        QTest::newRow("19") << 19 << 19 << "9.5";
        QTest::newRow("20") << 20 << 20 << "on";
        QTest::newRow("21") << 21 << 21 << "on";
        QTest::newRow("22 clamps") << 22 << 21 << "on";
    }
    void settle()
    {
        QFETCH(int, written);
        QFETCH(int, settled);
        QFETCH(QString, shown);
        QCOMPARE(TimeList::settle(written), settled);
        QCOMPARE(QString::fromStdString(TimeList::textAt(settled)), shown);
    }

    void spun_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("by");
        QTest::addColumn<int>("landed");
        // Spinning stays between 1 and 21: it never steps onto the blank, and a blank value counts
        // as position 0, so a step of +1 gives 1.
        QTest::newRow("up one") << 3 << 1 << 4;
        QTest::newRow("down from the first time rests on it") << 1 << -1 << 1;
        QTest::newRow("a page down past the start") << 3 << -5 << 1;
        QTest::newRow("up past the end stops at the last on") << 19 << 5 << 21;
        QTest::newRow("a blank step starts from the first time") << -1 << 1 << 1;
    }
    void spun()
    {
        QFETCH(int, current);
        QFETCH(int, by);
        QFETCH(int, landed);
        QCOMPARE(TimeList::spun(current, by), landed);
    }

    void positionForText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("position");
        // Text maps back to a position: "on" always gives 20, even when the current position is
        // 21; a blank gives 1 rather than 0; text that is not in the list keeps the current
        // position.
        QTest::newRow("on lands on the first on") << "on" << 21 << 20;
        QTest::newRow("blank lands on 0, then 1") << "" << 7 << 1;
        QTest::newRow("1.5") << "1.5" << 1 << 3;
        QTest::newRow("unknown keeps the position") << "25" << 7 << 7;
    }
    void positionForText()
    {
        QFETCH(QString, text);
        QFETCH(int, current);
        QFETCH(int, position);
        QCOMPARE(TimeList::positionForText(text.toStdString(), current), position);
    }
};

QTEST_APPLESS_MAIN(TestTimeList)
#include "tst_timelist.moc"
