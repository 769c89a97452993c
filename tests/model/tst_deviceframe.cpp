#include <QtTest>

#include "model/deviceframe.h"
#include "model/lightprogram.h"
#include "programfixtures.h"

using namespace kovra;
using namespace kovra::fixtures;

class TestDeviceFrame final : public QObject {
    Q_OBJECT

private slots:
    void resetProgramFrame()
    {
        LightProgram p = workedExample();
        p.resetProgram();
        QCOMPARE(bytesOf(buildDeviceFrame(p)), resetFrame());
        QCOMPARE(bytesOf(buildDeviceFrame(LightProgram())), resetFrame());
    }

    void workedExampleFrame()
    {
        std::vector<int> expected{2, 1, 3};
        expected.insert(expected.end(), 22, 255);
        expected.insert(expected.end(), {2, 20});
        expected.insert(expected.end(), 22, 0);
        expected.insert(expected.end(), {64, 195});
        expected.insert(expected.end(), 22, 0);
        expected.insert(expected.end(), {132, 134, 0, 255, 106, 3});
        QCOMPARE(bytesOf(buildDeviceFrame(workedExample())), expected);
    }

    void pairsOfTheSameBehaviourGiveTheSameFrame_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("response");
        QTest::addColumn<int>("otherLevel");
        QTest::addColumn<int>("otherResponse");
        QTest::newRow("ac = bd") << 0 << 2 << 1 << 3;
        QTest::newRow("ad = bc") << 0 << 3 << 1 << 2;
    }
    void pairsOfTheSameBehaviourGiveTheSameFrame()
    {
        QFETCH(int, level);
        QFETCH(int, response);
        QFETCH(int, otherLevel);
        QFETCH(int, otherResponse);
        LightProgram one, two;
        one.placeSensorTile(0, PaletteTile::ledA(level));
        one.placeSensorTile(1, PaletteTile::ledA(response));
        two.placeSensorTile(0, PaletteTile::ledA(otherLevel));
        two.placeSensorTile(1, PaletteTile::ledA(otherResponse));
        one.setLightThreshold(2);
        two.setLightThreshold(2);
        QVERIFY(one.sensors().conditionPair() != two.sensors().conditionPair());
        QCOMPARE(bytesOf(buildDeviceFrame(one)), bytesOf(buildDeviceFrame(two)));
    }

    void soundThresholdWhileOffSendsZero()
    {
        LightProgram p;
        p.toggleSoundPanel();
        QVERIFY(p.setSoundThreshold(4));
        QCOMPARE(int(buildDeviceFrame(p)[74]), 0);
        p.clickSound(true);
        QCOMPARE(int(buildDeviceFrame(p)[74]), 138);
    }

    void checksumCoversOffsets1To76()
    {
        const DeviceFrame f = buildDeviceFrame(workedExample());
        std::uint8_t x = 0;
        for (std::size_t i = 1; i <= 77; ++i)
            x ^= f[i];
        QCOMPARE(int(x), 0);
    }
};

QTEST_APPLESS_MAIN(TestDeviceFrame)
#include "tst_deviceframe.moc"
