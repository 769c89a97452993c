// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "model/lightprogram.h"
#include "programfixtures.h"

using namespace kovra;
using namespace kovra::fixtures;

namespace {

using Look = RepeatMarker::Look;

// Places markers given as a map from 1-based column to 's' (start) or 'e' (end).
void placeAll(LightProgram &p, std::initializer_list<std::pair<int, char>> markers)
{
    // Columns in the list are 1-based and turned into indices here. Every drop must be accepted,
    // so a fixture that breaks the marker rules fails at this point.
    for (auto [column, kind] : markers) {
        const auto tile = kind == 's' ? PaletteTile::repeatStart() : PaletteTile::repeatEnd();
        QCOMPARE(p.placeMarker(column - 1, tile), LightProgram::MarkerDrop::Placed);
    }
}

// Every column coloured and timed, with alternating markers, so shifts are visible.
LightProgram fullStrip()
{
    // Colours cycle through the eight LEDs and times through 1 to 21, so index 0 gets 1, index 20
    // gets 21 and index 21 gets 1 again. Even indices get starts and odd ones ends, so markers
    // alternate across all 24 columns.
    LightProgram p;
    for (int i = 0; i < 24; ++i) {
        p.placeColor(i, PaletteTile::led(i % 8));
        p.setTimeCode(i, 1 + i % 21);
    }
    for (int i = 0; i < 24; ++i) {
        const auto tile = i % 2 ? PaletteTile::repeatEnd() : PaletteTile::repeatStart();
        // QVERIFY cannot be used here: it returns without a value, and this helper returns a
        // LightProgram.
        if (p.placeMarker(i, tile) != LightProgram::MarkerDrop::Placed)
            qFatal("fixture marker refused");
    }
    // Clears the flag the edits above set, so each test sees only what its own operation does.
    p.setModified(false);
    return p;
}

} // namespace

class TestLightProgram final : public QObject {
    Q_OBJECT

private slots:
    void startsEmpty()
    {
        LightProgram p;
        for (const ProgramStep &s : p.steps()) {
            QVERIFY(s.isEmpty());
            // -1 means no time, and timeEnabled stays false until a colour is placed.
            QCOMPARE(s.timeCode, -1);
            QVERIFY(!s.timeEnabled());
            QVERIFY(s.marker.isEmpty());
            QCOMPARE(s.marker.look(), Look::Outline);
        }
        QVERIFY(!p.modified());
    }

    void placeColorSetsTheFirstTimeOnlyOnABlankStep()
    {
        LightProgram p;
        // The first colour on a blank step gives time code 1 and enables time. A later colour on
        // the same step keeps the time already set, 7 here.
        p.placeColor(3, PaletteTile::forColor(LightColor::Red));
        QCOMPARE(p.step(3).color, std::optional(LightColor::Red));
        QCOMPARE(p.step(3).timeCode, 1);
        QVERIFY(p.step(3).timeEnabled());
        p.setTimeCode(3, 7);
        p.placeColor(3, PaletteTile::forColor(LightColor::Blue));
        QCOMPARE(p.step(3).color, std::optional(LightColor::Blue));
        QCOMPARE(p.step(3).timeCode, 7);
    }

    void nonColourTilesOnAStepOnlySetModified_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("index");
        // Group 0 indexes 8 and 9 and the group 1 sensor tiles do not colour a step when dropped
        // on it, but the drop still sets modified.
        QTest::newRow("repeat start") << 0 << 8;
        QTest::newRow("repeat end") << 0 << 9;
        QTest::newRow("sensor a") << 1 << 0;
        QTest::newRow("sensor d") << 1 << 3;
    }
    void nonColourTilesOnAStepOnlySetModified()
    {
        QFETCH(int, group);
        QFETCH(int, index);
        LightProgram p;
        p.placeColor(0, PaletteTile{PaletteTile::Group(group), index});
        QVERIFY(p.step(0).isEmpty());
        QCOMPARE(p.step(0).timeCode, -1);
        QVERIFY(p.modified());
    }

    void clearStepKeepsTheMarker()
    {
        LightProgram p;
        p.placeColor(4, PaletteTile::forColor(LightColor::Green));
        // The marker sits on the step's marker panel, so clearing the colour leaves the start
        // ("-1") in place and still sets modified.
        p.placeMarker(4, PaletteTile::repeatStart());
        p.setModified(false);
        p.clearStep(4);
        QVERIFY(p.step(4).isEmpty());
        QCOMPARE(p.step(4).timeCode, -1);
        QCOMPARE(QString::fromStdString(p.step(4).marker.text()), QStringLiteral("-1"));
        QVERIFY(p.modified());
    }

    void timeOfAnEmptyStepCannotBeSet()
    {
        LightProgram p;
        // A time on a step with no colour is ignored, and the time stays -1.
        p.setTimeCode(0, 5);
        QCOMPARE(p.step(0).timeCode, -1);
    }

    // Every edit that changes the saved bytes sets modified, so none of them can
    // be lost without the question on the way out.
    void editsThatChangeTheSavedBytesSetModified_data()
    {
        QTest::addColumn<int>("edit");
        QTest::newRow("time up") << 0;
        QTest::newRow("time to the end") << 1;
        QTest::newRow("light threshold") << 2;
        QTest::newRow("sound threshold") << 3;
        QTest::newRow("show sound panel") << 4;
        QTest::newRow("show infrared panel") << 5;
        QTest::newRow("hide sound panel") << 6;
    }

    void editsThatChangeTheSavedBytesSetModified()
    {
        QFETCH(int, edit);
        LightProgram p;
        p.placeColor(0, PaletteTile::forColor(LightColor::Red));
        // Row 6 needs the sound panel shown first, so the toggle below hides it.
        if (edit == 6)
            p.toggleSoundPanel();
        p.setModified(false);
        // Besides the flag, the modifiedMarks counter must grow past the value taken here.
        const auto marks = p.modifiedMarks();
        switch (edit) {
        case 0: p.setTimeCode(0, 5); QCOMPARE(p.step(0).timeCode, 5); break;
        // 30 is past the top and clamps to 21, which still differs from the time of 1 the colour
        // placed.
        case 1: p.setTimeCode(0, 30); QCOMPARE(p.step(0).timeCode, 21); break;
        case 2: QVERIFY(p.setLightThreshold(-3)); break;
        case 3: QVERIFY(p.setSoundThreshold(5)); break;
        case 4: p.toggleSoundPanel(); break;
        case 5: p.toggleInfraredPanel(); break;
        case 6: p.toggleSoundPanel(); break;
        }
        QVERIFY(p.modified());
        QVERIFY(p.modifiedMarks() > marks);
    }

    // What changes nothing leaves modified alone: the same time again, a
    // refused threshold, and Reset as before.
    void editsThatChangeNothingLeaveModifiedAlone()
    {
        LightProgram p;
        p.placeColor(0, PaletteTile::forColor(LightColor::Red));
        p.setTimeCode(0, 4);
        QVERIFY(p.setLightThreshold(2));
        p.setModified(false);
        // None of these changes the saved bytes: the same time 4 again, and a time on column 2,
        // which has no colour. Out-of-range thresholds return false: light 4 is above 3, and sound
        // -6 is below -5.
        p.setTimeCode(0, 4);
        p.setTimeCode(1, 6); // an empty step takes no time
        QVERIFY(p.setLightThreshold(2));
        QVERIFY(!p.setLightThreshold(4));
        QVERIFY(!p.setSoundThreshold(-6));
        p.resetProgram();
        QVERIFY(!p.modified());
    }

    void resetKeepsModified()
    {
        // The fixture's worked example is already modified. Reset must restore the default steps
        // and sensors without touching that flag.
        LightProgram p = workedExample();
        QVERIFY(p.modified());
        p.resetProgram();
        QVERIFY(p.modified());
        QCOMPARE(p.steps(), LightProgram().steps());
        QCOMPARE(p.sensors(), LightProgram().sensors());
    }

    void insertColumn()
    {
        LightProgram p = fullStrip();
        const auto before = p.steps();
        // Inserting at index 4 moves indices 4 to 22 one place right and drops the last column's
        // contents. The new index 4 is fully blank, with an Outline marker panel.
        p.insertColumn(4);
        for (int d = 5; d < 24; ++d) {
            QCOMPARE(p.step(d).color, before[std::size_t(d - 1)].color);
            QCOMPARE(p.step(d).marker.text(), before[std::size_t(d - 1)].marker.text());
        }
        QVERIFY(p.step(4).isEmpty());
        QCOMPARE(p.step(4).timeCode, -1);
        QVERIFY(p.step(4).marker.isEmpty());
        QCOMPARE(p.step(4).marker.look(), Look::Outline);
        QVERIFY(p.modified());
        // The old column 24 with its end marker is gone; the start from 23 now sits on 24.
        QCOMPARE(QString::fromStdString(p.step(23).marker.text()), QStringLiteral("-1"));
    }

    void deleteColumn()
    {
        LightProgram p = fullStrip();
        // These tiles make a complete light-sensor pair, so the check below covers a set sensor
        // rather than an empty one.
        p.placeSensorTile(0, PaletteTile::ledA(0));
        p.placeSensorTile(1, PaletteTile::ledA(3));
        const auto sensors = p.sensors();
        const auto before = p.steps();
        p.setModified(false);
        // Deleting index 4 moves indices 5 to 23 one place left and leaves the last column blank.
        p.deleteColumn(4);
        QVERIFY(p.modified());
        for (int d = 4; d < 23; ++d) {
            QCOMPARE(p.step(d).color, before[std::size_t(d + 1)].color);
            QCOMPARE(p.step(d).marker.text(), before[std::size_t(d + 1)].marker.text());
        }
        QVERIFY(p.step(23).isEmpty());
        QVERIFY(p.step(23).marker.isEmpty());
        // The light sensor stays as it was, shown and set alike.
        QCOMPARE(p.sensors(), sensors);
    }

    void columnOperationsOnTheLastColumnOnlyEmptyIt()
    {
        // At index 23 there is nothing to move, so insert and delete both just blank the last
        // column and leave indices 0 to 22 equal.
        for (bool insert : {true, false}) {
            LightProgram p = fullStrip();
            const auto before = p.steps();
            insert ? p.insertColumn(23) : p.deleteColumn(23);
            for (int d = 0; d < 23; ++d)
                QCOMPARE(p.step(d), before[std::size_t(d)]);
            QVERIFY(p.step(23).isEmpty());
            QVERIFY(p.step(23).marker.isEmpty());
        }
    }

    void columnCopyGoesThroughTheTimeText()
    {
        LightProgram p;
        p.placeColor(2, PaletteTile::forColor(LightColor::Red));
        // 21 is the top time. After the shift, the moved 21 arrives as 20 while 9 arrives as 9;
        // only the top value changes on the way.
        p.setTimeCode(2, 21);
        p.placeColor(3, PaletteTile::forColor(LightColor::Red));
        p.setTimeCode(3, 9);
        p.insertColumn(0);
        QCOMPARE(p.step(3).timeCode, 20);
        QCOMPARE(p.step(4).timeCode, 9);
        QCOMPARE(p.step(2).timeCode, -1); // an empty column moved in stays blank
    }

    void copiedMarkerPanelsShowTheOutlineNotTheBareBackground()
    {
        LightProgram p;
        p.placeMarker(5, PaletteTile::repeatStart());
        // Removing a marker leaves the Background look. A panel moved in by a delete shows Outline
        // instead, even though its source showed Background.
        p.removeMarker(5);
        QCOMPARE(p.step(5).marker.look(), Look::Background);
        p.deleteColumn(4);
        QCOMPARE(p.step(4).marker.look(), Look::Outline);
        QVERIFY(p.step(4).marker.isEmpty());
    }

    void markerRules()
    {
        LightProgram p;
        // Traced: a start on column 6 is refused because its nearest left marker, column 3, is a
        // start. After the end on 6 and the start on 8: a start on 5 is refused (left of it is the
        // start on 3); an end on 4 is refused (right of it is the end on 6); an end on 10 follows
        // the start on 8 and is placed.
        placeAll(p, {{3, 's'}});
        QCOMPARE(p.placeMarker(5, PaletteTile::repeatStart()), LightProgram::MarkerDrop::Refused); // column 6
        placeAll(p, {{6, 'e'}, {8, 's'}});
        QCOMPARE(p.placeMarker(4, PaletteTile::repeatStart()), LightProgram::MarkerDrop::Refused); // column 5
        QCOMPARE(p.placeMarker(3, PaletteTile::repeatEnd()), LightProgram::MarkerDrop::Refused);   // column 4
        QCOMPARE(p.placeMarker(9, PaletteTile::repeatEnd()), LightProgram::MarkerDrop::Placed);    // column 10
    }

    void markerDrops_data()
    {
        QTest::addColumn<QString>("existing"); // e.g. "3s,6e": 1-based column and kind
        QTest::addColumn<int>("column");       // 1-based
        QTest::addColumn<bool>("start");
        QTest::addColumn<bool>("placed");
        // A start cannot go on the last column and an end cannot go on the first. A start on 23
        // and an end on 24 are the nearest drops that still fit.
        QTest::newRow("start on 24") << "" << 24 << true << false;
        QTest::newRow("end on 1") << "" << 1 << false << false;
        QTest::newRow("start on 23") << "" << 23 << true << true;
        QTest::newRow("end on 24") << "" << 24 << false << true;
        QTest::newRow("end on an empty strip") << "" << 10 << false << true;
        // An end with no marker to its left is accepted, whether the strip is empty or the next
        // marker is a start.
        QTest::newRow("end before a start") << "5s" << 3 << false << true;
        QTest::newRow("end before an end") << "5s,7e" << 6 << false << false;
        // Both directions of both rules: the nearest marker on either side decides.
        QTest::newRow("start after a start") << "3s" << 6 << true << false;
        QTest::newRow("start before a start") << "8s" << 5 << true << false;
        QTest::newRow("end after an end") << "2s,3e" << 6 << false << false;
        // A drop onto an existing marker replaces it only if the markers still alternate. A start
        // over the end on 5 would follow the start on 2, so it is refused; over a lone end it is
        // placed.
        QTest::newRow("start replaces an end") << "2s,5e" << 5 << true << false;
        QTest::newRow("start replaces a lone end") << "5e" << 5 << true << true;
        QTest::newRow("end replaces a start between ends") << "2e,5s,8e" << 5 << false << false;
        QTest::newRow("start after a continuous end") << "2s,5e" << 7 << true << true;
    }
    void markerDrops()
    {
        QFETCH(QString, existing);
        QFETCH(int, column);
        QFETCH(bool, start);
        QFETCH(bool, placed);
        LightProgram p;
        // Each entry such as "3s" splits into the column number before its last character and the
        // kind letter.
        for (const QString &m : existing.split(',', Qt::SkipEmptyParts))
            placeAll(p, {{m.chopped(1).toInt(), m.back().toLatin1()}});
        p.setModified(false);
        const auto before = p.steps();
        const auto result = p.placeMarker(column - 1, start ? PaletteTile::repeatStart() : PaletteTile::repeatEnd());
        QCOMPARE(result == LightProgram::MarkerDrop::Placed, placed);
        // A refused drop must change nothing: every step stays equal and modified stays false. A
        // placed drop reads "-1" with the start picture, or "1" with the end picture.
        QCOMPARE(p.modified(), placed);
        if (placed) {
            const RepeatMarker &m = p.step(column - 1).marker;
            QCOMPARE(QString::fromStdString(m.text()), start ? QStringLiteral("-1") : QStringLiteral("1"));
            QCOMPARE(m.look(), start ? Look::StartIcon : Look::EndIcon);
        } else {
            QCOMPARE(p.steps(), before);
        }
    }

    void colourTileOnAMarkerPanelOnlySetsModified()
    {
        LightProgram p;
        // A colour tile on a marker panel is reported as Ignored, not Refused. It places nothing
        // but still sets modified.
        QCOMPARE(p.placeMarker(3, PaletteTile::forColor(LightColor::Red)), LightProgram::MarkerDrop::Ignored);
        QVERIFY(p.step(3).marker.isEmpty());
        QVERIFY(p.modified());
    }

    void removeMarkerShowsOnlyTheBackground()
    {
        LightProgram p;
        // Removing from an empty panel still switches it to the Background look and sets modified.
        // Removing the start on column 3 leaves the end on column 5 at "1".
        p.removeMarker(7); // an empty panel too
        QCOMPARE(p.step(7).marker.look(), Look::Background);
        QVERIFY(p.modified());
        placeAll(p, {{3, 's'}, {5, 'e'}});
        p.removeMarker(2);
        QVERIFY(p.step(2).marker.isEmpty());
        QCOMPARE(QString::fromStdString(p.step(4).marker.text()), QStringLiteral("1"));
    }

    void repeatCountDialog()
    {
        LightProgram p;
        placeAll(p, {{2, 's'}, {4, 'e'}});
        p.setModified(false);
        // A start and an empty panel open no dialog; their double-click still sets modified.
        QVERIFY(!p.hasRepeatCount(1));
        QVERIFY(!p.hasRepeatCount(9));
        p.setRepeatCount(1, "7");
        p.setRepeatCount(9, "7");
        QCOMPARE(QString::fromStdString(p.step(1).marker.text()), QStringLiteral("-1"));
        QVERIFY(p.step(9).marker.isEmpty());
        QVERIFY(p.modified());
        // Only the end on column 4 has a repeat count, and it starts at "1".
        QVERIFY(p.hasRepeatCount(3));
        QCOMPARE(QString::fromStdString(p.step(3).marker.text()), QStringLiteral("1"));
        p.setRepeatCount(3, "Continuous");
        p.setRepeatCount(3, "");   // cancelled
        // The cancelled empty text left "Continuous" in place. Any other text replaces it and
        // keeps the EndIcon look.
        QCOMPARE(QString::fromStdString(p.step(3).marker.text()), QStringLiteral("Continuous"));
        p.setRepeatCount(3, "12");
        QCOMPARE(QString::fromStdString(p.step(3).marker.text()), QStringLiteral("12"));
        QCOMPARE(p.step(3).marker.look(), Look::EndIcon);
    }

    void sensorTiles_data()
    {
        // Slots 0 and 2 take the letters a and b; slots 1 and 3 take c and d. A drop fills its
        // slot and gives the partner slot, two away, the other letter. So a on 0 and then d on 3
        // yields a, c, b, d.
        QTest::addColumn<QString>("drops");  // "slot:letter" pairs, e.g. "0a,3d"
        QTest::addColumn<QString>("conditionSlots");  // four characters, '.' for empty
        QTest::addColumn<QString>("pair");
        QTest::newRow("a on 0, d on 3") << "0a,3d" << "acbd" << "ac";
        // After b on 0 gives "b.a.", b on 2 moves a to slot 0. No c or d was dropped, so no pair
        // forms.
        QTest::newRow("b on 2 when 0 holds b") << "0b,2b" << "a.b." << "";
        // A letter on the wrong kind of slot is refused and leaves all four slots empty, but the
        // drop still sets modified.
        QTest::newRow("c on 0 is refused") << "0c" << "...." << "";
        QTest::newRow("a on 1 is refused") << "1a" << "...." << "";
        QTest::newRow("d on 1, b on 0") << "1d,0b" << "bdac" << "bd";
        QTest::newRow("c on 3, a on 2") << "3c,2a" << "bdac" << "bd";
    }
    void sensorTiles()
    {
        QFETCH(QString, drops);
        QFETCH(QString, conditionSlots);
        QFETCH(QString, pair);
        LightProgram p;
        for (const QString &d : drops.split(',')) {
            p.setModified(false);
            // ledA takes the letter's offset from 'a', so 'd' becomes ledA(3).
            p.placeSensorTile(d[0].digitValue(), PaletteTile::ledA(d[1].toLatin1() - 'a'));
            QVERIFY(p.modified());
        }
        QString shown;
        for (char c : p.sensors().conditionSlots)
            shown += c ? QChar::fromLatin1(c) : QChar('.');
        QCOMPARE(shown, conditionSlots);
        // The pair is read from slots 0 and 1, and it stays empty while the c/d slots are
        // unfilled.
        QCOMPARE(QString::fromStdString(p.sensors().conditionPair()), pair);
    }

    void clearSensorPairEmptiesOneKind()
    {
        LightProgram p;
        p.placeSensorTile(0, PaletteTile::ledA(0));
        p.placeSensorTile(1, PaletteTile::ledA(2));
        p.setModified(false);
        // Clearing through slot 3 empties both c/d slots and keeps the a/b letters, so the light
        // sensor is no longer set.
        p.clearSensorPair(3);
        QCOMPARE(p.sensors().conditionSlots, (std::array<char, 4>{'a', '\0', 'b', '\0'}));
        QVERIFY(!p.sensors().lightSensorSet());
        QVERIFY(p.modified());
    }

    void sensorPanelsSwitchTheSensorOff()
    {
        LightProgram p;
        p.toggleSoundPanel();
        // Two clicks with true both leave the sensor on: a click sets the state it is given rather
        // than flipping it.
        p.clickSound(true);
        p.clickSound(true);
        QVERIFY(p.sensors().soundOn);
        p.setModified(false);
        // Hiding a panel switches its sensor off, and showing the panel again does not switch the
        // sensor back on.
        p.toggleSoundPanel(); // hide
        QVERIFY(!p.sensors().soundOn && !p.sensors().soundPanelShown);
        p.toggleSoundPanel(); // show again: still off
        QVERIFY(!p.sensors().soundOn && p.sensors().soundPanelShown);
        QVERIFY(p.modified()); // which panels show is saved
        p.toggleInfraredPanel();
        p.clickInfrared(true);
        QVERIFY(p.sensors().infraredOn);
        p.toggleInfraredPanel();
        QVERIFY(!p.sensors().infraredOn);
        p.clickInfrared(false);
        QVERIFY(p.modified());
    }

    void pressesSetModified()
    {
        using Press = void (LightProgram::*)(int);
        // Each press handler is called through a member pointer. Each must set modified and leave
        // every step as in a new program.
        for (Press press : {&LightProgram::pressStep, &LightProgram::pressMarkerPanel, &LightProgram::pressSensorSlot}) {
            LightProgram p;
            (p.*press)(2);
            QVERIFY(p.modified());
            QCOMPARE(p.steps(), LightProgram().steps());
        }
    }
};

QTEST_APPLESS_MAIN(TestLightProgram)
#include "tst_lightprogram.moc"
