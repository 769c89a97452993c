// SPDX-License-Identifier: GPL-3.0-or-later
// Shared pieces of the controls: colour values, fixed-point decimals and twips.

#include <QTest>
#include <QWidget>

#include "controls/colorvalue.h"
#include "controls/fixeddecimal.h"
#include "controls/twips.h"

using namespace kovra;

class TestControlHelpers final : public QObject {
    Q_OBJECT

private slots:
    void rgbValues_data();
    void rgbValues();
    void systemColours_data();
    void systemColours();
    void decimals_data();
    void decimals();
    void decimalRounding_data();
    void decimalRounding();
    void twipsAt96Dpi();
};

// Raw values pack red + 256 × green + 65536 × blue. For panel blue, 76 + 134 × 256 + 195 × 65536 =
// 12813900.
void TestControlHelpers::rgbValues_data()
{
    QTest::addColumn<quint32>("raw");
    QTest::addColumn<QColor>("color");
    QTest::newRow("black") << 0u << QColor(0, 0, 0);
    QTest::newRow("spin border") << 16744576u << QColor(128, 128, 255);
    QTest::newRow("spin face") << 15782079u << QColor(191, 208, 240);
    QTest::newRow("panel blue") << 12813900u << QColor(76, 134, 195);
    QTest::newRow("dialog button") << 15199212u << QColor(236, 235, 231);
    QTest::newRow("sensor panels") << 9190929u << QColor(17, 62, 140);
}

// Each row checks both directions: raw to colour, and colour to raw through both rgb and
// fromColor. Plain RGB values never carry the system flag.
void TestControlHelpers::rgbValues()
{
    QFETCH(quint32, raw);
    QFETCH(QColor, color);
    QCOMPARE(ColorValue(raw).resolve(QPalette()), color);
    QCOMPARE(ColorValue::rgb(color.red(), color.green(), color.blue()).raw(), raw);
    QCOMPARE(ColorValue::fromColor(color).raw(), raw);
    QVERIFY(!ColorValue(raw).isSystem());
}

// Every system value sets the top bit, 0x80000000, above a small index, and each maps to one
// palette role.
void TestControlHelpers::systemColours_data()
{
    QTest::addColumn<quint32>("raw");
    QTest::addColumn<int>("role");
    QTest::newRow("window background") << 0x80000005u << int(QPalette::Base);
    QTest::newRow("window text") << 0x80000008u << int(QPalette::Text);
    QTest::newRow("button face") << 0x8000000Fu << int(QPalette::Button);
    QTest::newRow("info background") << 0x80000018u << int(QPalette::ToolTipBase);
    QTest::newRow("3D light") << 0x80000016u << int(QPalette::Midlight);
    QTest::newRow("3D dark shadow") << 0x80000015u << int(QPalette::Shadow);
}

void TestControlHelpers::systemColours()
{
    QFETCH(quint32, raw);
    QFETCH(int, role);
    QPalette palette;
    // Only the Active group gets the test colour, so resolve must read that group to return it.
    palette.setColor(QPalette::Active, QPalette::ColorRole(role), QColor(12, 34, 56));
    QVERIFY(ColorValue(raw).isSystem());
    QCOMPARE(ColorValue(raw).resolve(palette), QColor(12, 34, 56));
}

// Values are held scaled by 10000, so "0.25" becomes 2500 and "-1" becomes -10000. toString drops
// trailing zeros, so 500000 shows as "50".
void TestControlHelpers::decimals_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("scaled");
    QTest::addColumn<QString>("shown");
    QTest::newRow("whole") << "50" << qint64(500000) << "50";
    QTest::newRow("blank value") << "-1" << qint64(-10000) << "-1";
    QTest::newRow("fraction") << "0.25" << qint64(2500) << "0.25";
    QTest::newRow("ten-thousandth") << "-0.0001" << qint64(-1) << "-0.0001";
    // The fifth decimal rounds the fourth up: 1.23456 × 10000 = 12345.6, which becomes 12346.
    QTest::newRow("rounded to four places") << "1.23456" << qint64(12346) << "1.2346";
}

void TestControlHelpers::decimals()
{
    QFETCH(QString, text);
    QFETCH(qint64, scaled);
    QFETCH(QString, shown);
    bool ok = false;
    const FixedDecimal value = FixedDecimal::fromString(text, &ok);
    QVERIFY(ok);
    QCOMPARE(value.scaled(), scaled);
    QCOMPARE(value.toString(), shown);
}

// toInt rounds halves to the even whole: 2.5 gives 2, 3.5 gives 4, and -2.5 gives -2. -2.6 is past
// the half, so it gives -3.
void TestControlHelpers::decimalRounding_data()
{
    QTest::addColumn<qint64>("scaled");
    QTest::addColumn<int>("whole");
    QTest::newRow("2.5 to 2") << qint64(25000) << 2;
    QTest::newRow("3.5 to 4") << qint64(35000) << 4;
    QTest::newRow("-2.5 to -2") << qint64(-25000) << -2;
    QTest::newRow("-2.6 to -3") << qint64(-26000) << -3;
    QTest::newRow("1.4999 to 1") << qint64(14999) << 1;
}

void TestControlHelpers::decimalRounding()
{
    QFETCH(qint64, scaled);
    QFETCH(int, whole);
    QCOMPARE(FixedDecimal::fromScaled(scaled).toInt(), whole);
}

void TestControlHelpers::twipsAt96Dpi()
{
    QWidget widget;
    // Checked first because the numbers below hold only at 96 DPI, where 1440 twips per inch make
    // 15 twips a pixel.
    QCOMPARE(widget.logicalDpiX(), 96);
    QCOMPARE(Twips::perPixelX(&widget), 15.0);
    // 255 / 15 = 17 exactly, while 265 / 15 ≈ 17.67 rounds to 18. Converting from pixels keeps the
    // fraction: 8.5 × 15 = 127.5.
    QCOMPARE(Twips::toPixelsX(255, &widget), 17);
    QCOMPARE(Twips::toPixelsY(265, &widget), 18);
    QCOMPARE(Twips::fromPixelsY(8.5, &widget), 127.5);
}

QTEST_MAIN(TestControlHelpers)
#include "tst_controlhelpers.moc"
