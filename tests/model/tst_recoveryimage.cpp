// SPDX-License-Identifier: GPL-3.0-or-later
// The kept copy of unsaved work: everything a pupil sees comes back, with
// modified set, and a torn or foreign copy is refused whole.
#include <QtTest>

#include "model/lightprogram.h"
#include "model/programfile.h"
#include "model/recoveryimage.h"
#include "programfixtures.h"

using namespace kovra;

namespace {

void must(bool accepted)
{
    if (!accepted)
        qFatal("fixture value refused");
}

// Builds one of four test programs by row number: 0 is empty, 1 is the worked example, 2 holds
// settings outside what a program file carries, and 3 is the worked example with the infrared
// panel shown and both thresholds set; any other number falls through to the empty program.
LightProgram program(int which)
{
    LightProgram p;
    switch (which) {
    case 0:
        break;
    case 1:
        p = fixtures::workedExample();
        break;
    case 2: // what a program file cannot hold
        p.placeColor(3, PaletteTile::forColor(LightColor::Green));
        p.setTimeCode(3, 7);
        p.placeSensorTile(0, PaletteTile::ledA(1)); // one slot only
        // must() stops the run if the threshold is refused, so the row never quietly tests a
        // program other than the one it describes.
        must(p.setLightThreshold(-2));
        p.toggleSoundPanel();                       // shown, sensor off
        must(p.setSoundThreshold(4));
        p.toggleInfraredPanel();
        break;
    case 3:
        p = fixtures::workedExample();
        p.toggleInfraredPanel();
        p.clickInfrared(true);
        must(p.setSoundThreshold(-5));
        must(p.setLightThreshold(3));
        break;
    }
    return p;
}

// Two programs count as the same here when their program-file images match byte for byte and their
// sensors compare equal; the second check is needed because the image alone misses what row 2
// adds.
bool sameShown(const LightProgram &a, const LightProgram &b)
{
    return buildProgramFileImage(a) == buildProgramFileImage(b) && a.sensors() == b.sensors();
}

} // namespace

class TestRecoveryImage final : public QObject {
    Q_OBJECT

private slots:
    void comesBackAsItWas_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("empty") << 0;
        QTest::newRow("worked example") << 1;
        QTest::newRow("what a file cannot hold") << 2;
        QTest::newRow("every sensor on") << 3;
    }

    void comesBackAsItWas()
    {
        QFETCH(int, which);
        const LightProgram kept = program(which);
        const auto bytes = buildRecoveryImage(kept);
        // The image has a fixed size whatever the program, the empty one included.
        QCOMPARE(bytes.size(), kRecoveryImageSize);
        LightProgram restored;
        // loadRecoveryImage returns an optional error, so an empty result means the copy was
        // accepted.
        QVERIFY(!loadRecoveryImage(restored, bytes));
        QVERIFY(sameShown(restored, kept));
        QVERIFY(restored.sameContent(kept));
        // A restored copy is unsaved work, so it must come back marked modified even though its
        // content equals the kept program.
        QVERIFY(restored.modified());
    }

    void damagedCopiesAreRefusedWhole_data()
    {
        QTest::addColumn<int>("damage");
        QTest::newRow("empty file") << 0;
        QTest::newRow("cut short") << 1;
        QTest::newRow("a byte changed") << 2;
        QTest::newRow("someone else's file") << 3;
        QTest::newRow("one byte too many") << 4;
    }

    void damagedCopiesAreRefusedWhole()
    {
        QFETCH(int, damage);
        auto bytes = buildRecoveryImage(fixtures::workedExample());
        // Row 1 cuts the image to 60 bytes, row 2 flips bit 0x10 of byte 30, row 3 overwrites the
        // first byte, and row 4 appends one zero byte.
        switch (damage) {
        case 0: bytes.clear(); break;
        case 1: bytes.resize(60); break;
        case 2: bytes[30] ^= 0x10; break;
        case 3: bytes[0] = 'X'; break;
        case 4: bytes.push_back(0); break;
        }
        // The target starts with its own content and with modified cleared, so a partial load
        // would show either as changed content or as the flag turning on.
        LightProgram on;
        on.placeColor(0, PaletteTile::forColor(LightColor::Red));
        on.setModified(false);
        const LightProgram before = on;
        const auto error = loadRecoveryImage(on, bytes);
        QVERIFY(error);
        // A refusal must also carry some text to show, not just an empty error.
        QVERIFY(!error->empty());
        QVERIFY(sameShown(on, before));
        QVERIFY(!on.modified());
    }
};

QTEST_APPLESS_MAIN(TestRecoveryImage)
#include "tst_recoveryimage.moc"
