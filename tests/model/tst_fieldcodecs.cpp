// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "model/fieldcodecs.h"

using namespace kovra;

// Checks each single-field codec on its own (binary text, colour codes, time bytes, repeat bytes,
// and the light, sound and infrared sensor bytes), in both directions wherever a decoder exists.
class TestFieldCodecs final : public QObject {
    Q_OBJECT

    static ProgramStep coloured(std::optional<LightColor> c, int time = 1)
    {
        // Builds a step with only a colour and a time code, so each codec sees one field change at
        // a time.
        ProgramStep s;
        s.color = c;
        s.timeCode = time;
        return s;
    }

private slots:
    void binaryText_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("text");
        // Zero maps to the empty string, and the empty string reads back as 0; 32767 gives fifteen
        // ones.
        QTest::newRow("0") << 0 << "";
        QTest::newRow("1") << 1 << "1";
        QTest::newRow("5") << 5 << "101";
        QTest::newRow("64") << 64 << "1000000";
        QTest::newRow("128") << 128 << "10000000";
        QTest::newRow("255") << 255 << "11111111";
        QTest::newRow("32767") << 32767 << "111111111111111";
    }
    void binaryText()
    {
        QFETCH(int, number);
        QFETCH(QString, text);
        // Both directions are checked on every row, so each text must be the shortest form, with
        // no leading zeros.
        QCOMPARE(QString::fromStdString(tenTOtwo(number)), text);
        QCOMPARE(binaryTextToNumber(text.toStdString()), number);
    }

    void colorCodes_data()
    {
        QTest::addColumn<int>("color"); // -1 = empty step
        QTest::addColumn<int>("code");
        // The eight colours take codes 0 to 7. A step with no colour is written as 255, and 255
        // reads back as no colour.
        QTest::newRow("White") << int(LightColor::White) << 7;
        QTest::newRow("Red") << int(LightColor::Red) << 1;
        QTest::newRow("Yellow") << int(LightColor::Yellow) << 4;
        QTest::newRow("Green") << int(LightColor::Green) << 2;
        QTest::newRow("Blue") << int(LightColor::Blue) << 3;
        QTest::newRow("Light Blue") << int(LightColor::LightBlue) << 5;
        QTest::newRow("Purple") << int(LightColor::Purple) << 6;
        QTest::newRow("Lights off") << int(LightColor::LightsOff) << 0;
        QTest::newRow("empty") << -1 << 255;
    }
    void colorCodes()
    {
        QFETCH(int, color);
        QFETCH(int, code);
        // The -1 sentinel becomes std::nullopt, so the empty row checks the same round trip as a
        // coloured one.
        const std::optional<LightColor> c = color < 0 ? std::nullopt : std::optional(LightColor(color));
        QCOMPARE(int(colorCode(coloured(c))), code);
        QCOMPARE(colorFromCode(std::uint8_t(code)), c);
    }

    void unknownColorCodesAreEmpty()
    {
        // Every code from 8 to 255 inclusive must decode to no colour; the failure message names
        // the code.
        for (int code = 8; code <= 255; ++code)
            QVERIFY2(!colorFromCode(std::uint8_t(code)), qPrintable(QString::number(code)));
    }

    void timeBytes_data()
    {
        QTest::addColumn<bool>("hasColor");
        QTest::addColumn<int>("timeCode");
        QTest::addColumn<int>("byte");
        // A coloured step's byte is its time code unchanged, here 1 to 21. A step with no colour
        // writes 0 whatever its time code, even -1.
        QTest::newRow("0.5") << true << 1 << 1;
        QTest::newRow("9.5") << true << 19 << 19;
        QTest::newRow("on") << true << 20 << 20;
        QTest::newRow("on at the top") << true << 21 << 21;
        QTest::newRow("empty step with a time") << false << 7 << 0;
        QTest::newRow("empty step blank") << false << -1 << 0;
    }
    void timeBytes()
    {
        QFETCH(bool, hasColor);
        QFETCH(int, timeCode);
        QFETCH(int, byte);
        const auto step = coloured(hasColor ? std::optional(LightColor::Red) : std::nullopt, timeCode);
        QCOMPARE(int(timeByte(step)), byte);
    }

    void repeatBytes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("byte");
        // The rows show the layout: 0 means no marker and 64 a start. An end is 192 plus its
        // count, so 1 gives 193 and 20 gives 212. Continuous is 255.
        QTest::newRow("none") << "" << 0;
        QTest::newRow("start") << "-1" << 64;
        QTest::newRow("count 1") << "1" << 193;
        QTest::newRow("count 5") << "5" << 197;
        QTest::newRow("count 20") << "20" << 212;
        // A file's count beyond the dialog's 20 keeps its six bits: 36 saves back as 228.
        QTest::newRow("count 36") << "36" << 228;
        QTest::newRow("continuous") << "Continuous" << 255;
    }
    void repeatBytes()
    {
        QFETCH(QString, text);
        QFETCH(int, byte);
        // Encoding goes through a RepeatMarker with the EndIcon look, and the byte alone must give
        // the same text back.
        QCOMPARE(int(repeatByte(RepeatMarker(text.toStdString(), RepeatMarker::Look::EndIcon))), byte);
        QCOMPARE(QString::fromStdString(repeatTextFromByte(std::uint8_t(byte))), text);
    }

    void repeatDecodeOnly_data()
    {
        QTest::addColumn<int>("byte");
        QTest::addColumn<QString>("text");
        // Bytes the encoder never writes still decode. Both 128 and 192 give count 0, and a byte
        // below 128 yields its low six bits, so 100 (64 + 36) reads as "36" and 127 as "63".
        QTest::newRow("128 is an end with count 0") << 128 << "0";
        QTest::newRow("192 is an end with count 0") << 192 << "0";
        QTest::newRow("65 low bits") << 65 << "1";
        QTest::newRow("100 low bits") << 100 << "36";
        QTest::newRow("1") << 1 << "1";
        QTest::newRow("127") << 127 << "63";
    }
    void repeatDecodeOnly()
    {
        QFETCH(int, byte);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(repeatTextFromByte(std::uint8_t(byte))), text);
    }

    void lightSensorBytes_data()
    {
        QTest::addColumn<QString>("pair");
        QTest::addColumn<int>("frameBase"); // byte at threshold -3
        QTest::addColumn<int>("fileBase");
        // Each pair has a base at threshold -3, and the threshold adds on top. So "ac" spans 193
        // to 199 in the file and 129 to 135 in the frame; only "bc" has the same base in both.
        QTest::newRow("ac") << "ac" << 129 << 193;
        QTest::newRow("ad") << "ad" << 65 << 129;
        QTest::newRow("bc") << "bc" << 65 << 65;
        QTest::newRow("bd") << "bd" << 129 << 1;
    }
    void lightSensorBytes()
    {
        QFETCH(QString, pair);
        QFETCH(int, frameBase);
        QFETCH(int, fileBase);
        for (int t = -3; t <= 3; ++t) {
            SensorSettings s;
            s.setConditionPair(pair.toStdString());
            s.lightThreshold = t;
            QCOMPARE(int(lightSensorFrameByte(s)), frameBase + t + 3);
            const int file = lightSensorFileByte(s);
            QCOMPARE(file, fileBase + t + 3);
            // Only the file byte has a decoder, and it must recover both the pair and the
            // threshold for all seven thresholds.
            const LightSensorSetting back = lightSensorFromFileByte(std::uint8_t(file));
            QCOMPARE(QString::fromStdString(back.pair), pair);
            QCOMPARE(back.threshold, t);
        }
    }

    void lightSensorUnset()
    {
        SensorSettings s;
        // With only the level slots filled no pair forms, so an unset light sensor is 0 in both
        // encodings, and 0 decodes to an empty pair.
        s.conditionSlots = {'a', '\0', 'b', '\0'}; // only the levels
        QCOMPARE(int(lightSensorFrameByte(s)), 0);
        QCOMPARE(int(lightSensorFileByte(s)), 0);
        QVERIFY(lightSensorFromFileByte(0).pair.empty());
    }

    void lightThresholdFieldOutOfRange_data()
    {
        QTest::addColumn<int>("byte");
        QTest::addColumn<QString>("pair");
        // Each byte lies just outside its pair's seven values (bd 1 to 7, bc 65 to 71, ac 193 to
        // 199, ad 129 to 135). The pair still decodes, but the threshold falls back to 0.
        QTest::newRow("8") << 8 << "bd";
        QTest::newRow("64") << 64 << "bc";
        QTest::newRow("192") << 192 << "ac";
        QTest::newRow("136") << 136 << "ad";
    }
    void lightThresholdFieldOutOfRange()
    {
        QFETCH(int, byte);
        QFETCH(QString, pair);
        const LightSensorSetting s = lightSensorFromFileByte(std::uint8_t(byte));
        QCOMPARE(QString::fromStdString(s.pair), pair);
        QCOMPARE(s.threshold, 0);
    }

    void soundAndInfrared()
    {
        SensorSettings s;
        s.soundPanelShown = true;
        for (int t = -5; t <= 5; ++t) {
            s.soundThreshold = t;
            s.soundOn = true;
            // With sound on, the byte is 134 plus the threshold, so -5 to 5 spans 129 to 139.
            // Switching sound off writes 0 whatever the threshold.
            QCOMPARE(int(soundSensorByte(s)), 134 + t);
            QCOMPARE(soundThresholdFromByte(std::uint8_t(134 + t)), t);
            s.soundOn = false;
            QCOMPARE(int(soundSensorByte(s)), 0);
        }
        s.infraredOn = true;
        // Infrared has no threshold: on is 128 and off is 0.
        QCOMPARE(int(infraredSensorByte(s)), 128);
        s.infraredOn = false;
        QCOMPARE(int(infraredSensorByte(s)), 0);
    }
};

QTEST_APPLESS_MAIN(TestFieldCodecs)
#include "tst_fieldcodecs.moc"
