// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "model/deviceframe.h"
#include "model/lightprogram.h"
#include "programfixtures.h"

using namespace kovra;
using namespace kovra::fixtures;

namespace {

// The reset frame with bytes changed (offset, value), then its 255, checksum
// and end byte set as a sound frame has them.
QByteArray frameWith(std::initializer_list<std::pair<int, int>> changes)
{
    // Starts from the reset frame, applies each (offset, value) change, then rewrites offsets 76
    // to 78 and recomputes the checksum, so any change list gives a frame that passes the checks.
    // Changes aimed at offsets 76, 77 or 78 are overwritten.
    QByteArray frame;
    for (int b : resetFrame())
        frame.append(char(b));
    for (auto [offset, value] : changes)
        frame[offset] = char(value);
    frame[76] = char(255);
    // XOR of offsets 1 to 76. For the unchanged reset frame, the 24 bytes of 255 at offsets 1 to
    // 24 cancel to 0, and the 255 at offset 76 leaves 255, matching the checksum that resetFrame
    // stores.
    quint8 check = 0;
    for (int i = 1; i <= 76; ++i)
        check ^= quint8(frame[i]);
    frame[77] = char(check);
    frame[78] = 3;
    return frame;
}

// Copies the frame's bytes so that built frames can be compared with, or stored as, QByteArray
// test data.
QByteArray toBytes(const DeviceFrame &frame)
{
    return QByteArray(reinterpret_cast<const char *>(frame.data()), qsizetype(frame.size()));
}

// Only views the QByteArray's bytes, so the span is valid only while that array lives unchanged.
std::span<const std::uint8_t> spanOf(const QByteArray &bytes)
{
    return {reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size())};
}

} // namespace

// Each slot builds frames from programs, reads frames back into programs, or checks that broken
// frames are refused with an exact message.
class TestDeviceFrame final : public QObject {
    Q_OBJECT

private slots:
    void resetProgramFrame()
    {
        // The worked example is reset so the test shows that resetting clears every part of the
        // frame it had set, giving the same bytes as a new program.
        LightProgram p = workedExample();
        p.resetProgram();
        QCOMPARE(bytesOf(buildDeviceFrame(p)), resetFrame());
        QCOMPARE(bytesOf(buildDeviceFrame(LightProgram())), resetFrame());
    }

    void workedExampleFrame()
    {
        // Layout traced by this list: start byte 2, then 24 step bytes (two placed, 22 empty as
        // 255), then 24 time bytes (2 and 20 as set, then zeros), then 24 marker bytes, then
        // offsets 73 to 75, the 255 at 76, checksum 106 at 77 and end byte 3 at 78, 79 bytes in
        // all.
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
        // Each row gives two sensor-tile arrangements, named by their condition pair, that must
        // encode to identical frames.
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
        // The programs do differ in the model, so equal frames show the frame cannot tell the
        // pairs apart.
        QVERIFY(one.sensors().conditionPair() != two.sensors().conditionPair());
        QCOMPARE(bytesOf(buildDeviceFrame(one)), bytesOf(buildDeviceFrame(two)));
    }

    void soundThresholdWhileOffSendsZero()
    {
        LightProgram p;
        p.toggleSoundPanel();
        QVERIFY(p.setSoundThreshold(4));
        // Offset 74 carries sound. While sound is off it stays 0 even with a threshold set, and
        // the threshold only shows once sound is clicked on.
        QCOMPARE(int(buildDeviceFrame(p)[74]), 0);
        p.clickSound(true);
        QCOMPARE(int(buildDeviceFrame(p)[74]), 138);
    }

    void checksumCoversOffsets1To76()
    {
        const DeviceFrame f = buildDeviceFrame(workedExample());
        std::uint8_t x = 0;
        // Including offset 77 cancels the stored checksum against the XOR of offsets 1 to 76, so
        // the total must be 0.
        for (std::size_t i = 1; i <= 77; ++i)
            x ^= f[i];
        QCOMPARE(int(x), 0);
    }

    // Reading a frame back.

    void readsBackWhatWasBuilt_data()
    {
        // Each row holds a frame to load and the frame that rebuilding the loaded program must
        // give. Rows made by same expect an exact round trip.
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QByteArray>("rebuilt");
        const auto same = [](const char *name, const QByteArray &frame) { QTest::newRow(name) << frame << frame; };
        same("reset", frameWith({}));
        same("worked example", toBytes(buildDeviceFrame(workedExample())));
        // Offsets 1 to 24 hold step colours, 25 to 48 times, 49 to 72 markers, and 73, 74 and 75
        // light, sound and infrared, as the worked example's layout shows.
        same("every colour, times up to both on positions",
             frameWith({{1, 7}, {2, 1}, {3, 4}, {4, 2}, {5, 5}, {6, 3}, {7, 6}, {8, 0}, {24, 1},
                        {25, 1}, {26, 19}, {27, 20}, {28, 21}, {29, 2}, {30, 3}, {31, 4}, {32, 5}, {48, 10}}));
        same("markers of every kind, paired or not, on empty steps too",
             frameWith({{49, 64}, {50, 212}, {52, 64}, {53, 255}, {55, 193}, {57, 192}, {72, 64}}));
        same("light sensor, first mode", frameWith({{73, 128 + 4 + 3}}));
        same("light sensor, second mode", frameWith({{73, 64 + 4 - 3}}));
        same("sound and infrared", frameWith({{74, 139}, {75, 128}}));

        // What a program cannot hold reads as the nearest it can.
        QTest::newRow("unknown colour code is an empty step")
            << frameWith({{1, 9}, {25, 5}}) << frameWith({});
        QTest::newRow("time 0 moves on to 0.5, past 21 is on")
            << frameWith({{1, 1}, {2, 2}, {25, 0}, {26, 30}}) << frameWith({{1, 1}, {2, 2}, {25, 1}, {26, 21}});
        QTest::newRow("light byte of neither mode is not set") << frameWith({{73, 200}}) << frameWith({});
        // Taken with the light-sensor rows above, which write the mode bit plus 4 plus the
        // threshold, 132 is the first mode with threshold 0.
        QTest::newRow("light threshold out of range is 0") << frameWith({{73, 128}}) << frameWith({{73, 132}});
        QTest::newRow("sound threshold below range") << frameWith({{74, 1}}) << frameWith({{74, 129}});
        QTest::newRow("sound threshold above range") << frameWith({{74, 200}}) << frameWith({{74, 139}});
        QTest::newRow("any infrared byte but 0 is on") << frameWith({{75, 5}}) << frameWith({{75, 128}});
    }
    void readsBackWhatWasBuilt()
    {
        QFETCH(QByteArray, frame);
        QFETCH(QByteArray, rebuilt);
        // Loading into an edited program shows that a load replaces every field and clears the
        // modified flag rather than merging.
        LightProgram program = workedExample();
        const std::optional<std::string> problem = loadDeviceFrame(program, spanOf(frame));
        QVERIFY2(!problem, problem ? problem->c_str() : "");
        QVERIFY(!program.modified());
        QCOMPARE(toBytes(buildDeviceFrame(program)), rebuilt);
    }

    void pairsReadBackAsTheirFirstArrangement_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("response");
        QTest::addColumn<QString>("pair");
        QTest::newRow("ac") << 0 << 2 << "ac";
        // Pairs of the same behaviour share one frame, so bd reads back as ac and bc as ad.
        QTest::newRow("bd") << 1 << 3 << "ac";
        QTest::newRow("ad") << 0 << 3 << "ad";
        QTest::newRow("bc") << 1 << 2 << "ad";
    }
    void pairsReadBackAsTheirFirstArrangement()
    {
        QFETCH(int, level);
        QFETCH(int, response);
        QFETCH(QString, pair);
        LightProgram sent;
        sent.placeSensorTile(0, PaletteTile::ledA(level));
        sent.placeSensorTile(1, PaletteTile::ledA(response));
        // A negative threshold is used so the test also checks that its sign survives the round
        // trip.
        QVERIFY(sent.setLightThreshold(-2));
        LightProgram read;
        QVERIFY(!loadDeviceFrame(read, buildDeviceFrame(sent)));
        QCOMPARE(QString::fromStdString(read.sensors().conditionPair()), pair);
        QCOMPARE(read.sensors().lightThreshold, -2);
    }

    void refusesBrokenFrames_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QString>("reason");
        // A frame with one step at offsets 1 and 25 and a valid checksum. Each row below breaks
        // one thing in it.
        const QByteArray good = frameWith({{1, 1}, {25, 2}});
        QByteArray wrong;
        QTest::newRow("no bytes") << QByteArray()
                                  << "The bytes are not a program frame: they are 0 bytes, a program frame is 79.";
        QTest::newRow("one short") << good.left(78)
                                   << "The bytes are not a program frame: they are 78 bytes, a program frame is 79.";
        QTest::newRow("one too many") << good + char(3)
                                      << "The bytes are not a program frame: they are 80 bytes, a program frame is 79.";
        wrong = good;
        wrong[0] = 4;
        QTest::newRow("start byte") << wrong
                                    << "The bytes are not a program frame: the first byte is 4, not the start byte 2.";
        wrong = good;
        wrong[78] = 5;
        QTest::newRow("end byte") << wrong
                                  << "The bytes are not a program frame: the last byte is 5, not the end byte 3.";
        wrong = good;
        // Going from 255 to 254 flips bit 0, so flipping bit 0 of the checksum keeps the XOR
        // consistent and only the 255 check can fail.
        wrong[76] = char(254);
        wrong[77] = char(quint8(wrong[77]) ^ 1);
        QTest::newRow("no 255 before the checksum")
            << wrong << "The bytes are not a program frame: the byte before the checksum is 254, not 255.";
        wrong = good;
        // The message gives the stored checksum first and then the one computed from the bytes.
        wrong[77] = char(quint8(good[77]) ^ 16);
        QTest::newRow("checksum") << wrong
                                  << QStringLiteral("The bytes are not a program frame: the checksum is %1 but the "
                                                    "bytes give %2.")
                                         .arg(quint8(wrong[77]))
                                         .arg(quint8(good[77]));
        wrong = good;
        // Offset 30 is 0 in the good frame, so writing 7 changes the computed XOR by exactly 7
        // while the stored checksum stays as it was.
        wrong[30] = 7;
        QTest::newRow("a byte changed on the way")
            << wrong << QStringLiteral("The bytes are not a program frame: the checksum is %1 but the bytes give %2.")
                            .arg(quint8(good[77]))
                            .arg(quint8(good[77]) ^ 7);
    }
    void refusesBrokenFrames()
    {
        QFETCH(QByteArray, frame);
        QFETCH(QString, reason);
        // The worked example is built by edits and so is modified. A refused load must leave both
        // that flag and the frame unchanged.
        LightProgram program = workedExample();
        const DeviceFrame before = buildDeviceFrame(program);
        QCOMPARE(checkDeviceFrame(spanOf(frame)), std::optional<std::string>(reason.toStdString()));
        QCOMPARE(loadDeviceFrame(program, spanOf(frame)), std::optional<std::string>(reason.toStdString()));
        QVERIFY(program.modified());
        QCOMPARE(buildDeviceFrame(program), before);
    }
};

// Runs the tests without creating an application object, which these model-only tests do not need.
QTEST_APPLESS_MAIN(TestDeviceFrame)
#include "tst_deviceframe.moc"
