// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "model/lightprogram.h"
#include "model/programplayer.h"
#include "programfixtures.h"

using namespace kovra;

namespace {

using Millis = ProgramPlayer::Millis;

// "0.5 2 Blue on 1/3": time, column, colour, " on" when held, the repeat round
// ("k/n", "k/c" without end).
QString describe(const PlayedStep &s)
{
    // Builds the text as time, then the 1-based column (step + 1), then the colour name. The name
    // comes back as a string_view, so it is converted with an explicit size rather than relying on
    // a terminator.
    QString text = QString::fromStdString(ProgramPlayer::timeText(s.startMs)) + QLatin1Char(' ')
                   + QString::number(s.step + 1) + QLatin1Char(' ')
                   + QString::fromUtf8(colorName(s.color).data(), qsizetype(colorName(s.color).size()));
    // A held step has no end time. It is marked " on" and stays shown from then on.
    if (s.held())
        text += QStringLiteral(" on");
    // Only steps inside a bracket carry a repeat round. An endless bracket has no count, so it
    // prints "c"; for example, the second round of "[R1 B1]c" reads "2/c".
    if (s.repeat) {
        text += QStringLiteral(" %1/%2").arg(s.repeat->round).arg(
            s.repeat->count ? QString::number(*s.repeat->count) : QStringLiteral("c"));
    }
    return text;
}

// Produces one line per played step, then a closing line. When the finish is neither Ends nor
// Continues, as in the rows that stop on a held step, no closing line is added.
QStringList describe(const ProgramPlayer::Timeline &timeline)
{
    QStringList lines;
    for (const PlayedStep &s : timeline.steps)
        lines << describe(s);
    const QString at = QString::fromStdString(ProgramPlayer::timeText(timeline.finishMs));
    if (timeline.finish == ProgramPlayer::Timeline::Finish::Ends)
        lines << at + QStringLiteral(" end");
    else if (timeline.finish == ProgramPlayer::Timeline::Finish::Continues)
        lines << at + QStringLiteral(" continues");
    return lines;
}

// Lets an expected timeline be written as one string with " | " between lines. SkipEmptyParts
// turns "" into an empty list.
QStringList lines(const char *text)
{
    return QString::fromUtf8(text).split(QStringLiteral(" | "), Qt::SkipEmptyParts);
}

} // namespace

class TestProgramPlayer final : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a program, a horizon in seconds and the expected lines. Time codes count half
    // seconds, so "R1 G19 W3" starts steps at 0.0, 0.5 and 0.5 + 9.5 = 10.0, and ends at 10.0 +
    // 1.5 = 11.5. Codes 20 and 21 hold the step on.
    void timeline_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QStringList>("expected");

        // An empty program ends at once, at 0.0.
        QTest::newRow("nothing to play") << "" << 60 << lines("0.0 end");
        QTest::newRow("red, then yellow on") << "R1 Y20" << 60 << lines("0.0 1 Red | 0.5 2 Yellow on");
        QTest::newRow("times are half seconds")
            << "R1 G19 W3" << 60 << lines("0.0 1 Red | 0.5 2 Green | 10.0 3 White | 11.5 end");
        // Columns keep their positions even when steps are empty: Red is column 2 and Blue is
        // column 5, with no time spent on the dashes.
        QTest::newRow("empty steps take no time")
            << "- R2 - - B1 -" << 60 << lines("0.0 2 Red | 1.0 5 Blue | 1.5 end");
        QTest::newRow("lights off is dark for its time")
            << "O4 R1 O1" << 60 << lines("0.0 1 Lights off | 2.0 2 Red | 2.5 3 Lights off | 3.0 end");
        // Code 21 holds just as code 20 does, so the B1 after it is never reached.
        QTest::newRow("position 21 is on too, nothing after it plays")
            << "R1 G21 B1" << 60 << lines("0.0 1 Red | 0.5 2 Green on");
        // One round is R 0.5 + B 1.0 = 1.5 s. Three rounds reach 4.5, and G1 then ends the program
        // at 5.0.
        QTest::newRow("a bracket plays count times in all")
            << "[R1 B2]3 G1" << 60
            << lines("0.0 1 Red 1/3 | 0.5 2 Blue 1/3 | 1.5 1 Red 2/3 | 2.0 2 Blue 2/3 | 3.0 1 Red 3/3 | "
                     "3.5 2 Blue 3/3 | 4.5 3 Green | 5.0 end");
        QTest::newRow("count 1 plays once")
            << "W1 [R1 B1]1 G1" << 60 << lines("0.0 1 White | 0.5 2 Red 1/1 | 1.0 3 Blue 1/1 | 1.5 4 Green | 2.0 end");
        // The inner "[" is ignored, so the first "]2" closes the outer bracket with count 2. The
        // trailing "]3" is ignored, and Yellow plays once.
        QTest::newRow("a start inside an open bracket is ignored, and so is the second end")
            << "[R1 [G1 B1]2 Y1]3" << 60
            << lines("0.0 1 Red 1/2 | 0.5 2 Green 1/2 | 1.0 3 Blue 1/2 | 1.5 1 Red 2/2 | 2.0 2 Green 2/2 | "
                     "2.5 3 Blue 2/2 | 3.0 4 Yellow | 3.5 end");
        QTest::newRow("an end before any start is ignored")
            << "R1]2 [G1 B1]2" << 60 << lines("0.0 1 Red | 0.5 2 Green 1/2 | 1.0 3 Blue 1/2 | 1.5 2 Green 2/2 | "
                                              "2.0 3 Blue 2/2 | 2.5 end");
        QTest::newRow("a start left open is ignored")
            << "R1 [G1 B1" << 60 << lines("0.0 1 Red | 0.5 2 Green | 1.0 3 Blue | 1.5 end");
        // The bracket spans columns 1 to 3 even though its ends sit on empty steps, so Red at
        // column 2 repeats.
        QTest::newRow("markers on empty steps count")
            << "[- R1 -]2 G1" << 60 << lines("0.0 2 Red 1/2 | 0.5 2 Red 2/2 | 1.0 4 Green | 1.5 end");
        QTest::newRow("a bracket without a coloured step is passed over")
            << "R1 [- -]5 G1" << 60 << lines("0.0 1 Red | 0.5 4 Green | 1.0 end");
        // An endless bracket holding no coloured step would loop without time passing, so it is
        // skipped entirely.
        QTest::newRow("an endless bracket without a coloured step is passed over too")
            << "[- -]c R1" << 60 << lines("0.0 3 Red | 0.5 end");
        // With a 3 s horizon, the step that would start at 3.0 is not listed, and the finish
        // reports continues at the horizon.
        QTest::newRow("Continuous repeats without end")
            << "Y1 [R1 B1]c G1" << 3
            << lines("0.0 1 Yellow | 0.5 2 Red 1/c | 1.0 3 Blue 1/c | 1.5 2 Red 2/c | 2.0 3 Blue 2/c | "
                     "2.5 2 Red 3/c | 3.0 continues");
        QTest::newRow("count 0 is listed as Continuous and repeats so")
            << "[R2 B2]0" << 4 << lines("0.0 1 Red 1/c | 1.0 2 Blue 1/c | 2.0 1 Red 2/c | 3.0 2 Blue 2/c | 4.0 continues");
        // A held step ends the walk inside round 1/3. Later rounds and the Y1 after the bracket
        // never play.
        QTest::newRow("a held step ends the bracket's first round")
            << "[R1 G20 B1]3 Y1" << 60 << lines("0.0 1 Red 1/3 | 0.5 2 Green on 1/3");
        QTest::newRow("a held step in an endless bracket")
            << "[R1 G21]c" << 60 << lines("0.0 1 Red 1/c | 0.5 2 Green on 1/c");
        QTest::newRow("a second bracket after the first")
            << "[R1 G1]2 [B1 Y1]2" << 60
            << lines("0.0 1 Red 1/2 | 0.5 2 Green 1/2 | 1.0 1 Red 2/2 | 1.5 2 Green 2/2 | 2.0 3 Blue 1/2 | "
                     "2.5 4 Yellow 1/2 | 3.0 3 Blue 2/2 | 3.5 4 Yellow 2/2 | 4.0 end");
        // Anything starting exactly at the horizon is left out. An end at 1.0 with a 1 s horizon
        // gives continues, while the same end with a 2 s horizon gives end.
        QTest::newRow("a step that would come at the horizon")
            << "R2 B1" << 1 << lines("0.0 1 Red | 1.0 continues");
        QTest::newRow("the end at the horizon") << "R2" << 1 << lines("0.0 1 Red | 1.0 continues");
        QTest::newRow("the end just before the horizon") << "R2" << 2 << lines("0.0 1 Red | 1.0 end");
        QTest::newRow("a held step after the horizon") << "R2 G20" << 1 << lines("0.0 1 Red | 1.0 continues");

        // Every colour in palette order, three times over, half a second each.
        QStringList all;
        QStringList expected;
        // Fills all kStepCount columns with palette letters in order, each half a second long. For
        // example, i = 5 gives "2.5 6 …". The 24 steps × 0.5 s finish at 12.0.
        for (int i = 0; i < LightProgram::kStepCount; ++i) {
            const std::string_view name = colorName(kPaletteColors[std::size_t(i % 8)]);
            all << QStringLiteral("WRYGLBPO").at(i % 8) + QStringLiteral("1");
            expected << QStringLiteral("%1.%2 %3 %4")
                            .arg(i / 2)
                            .arg(i % 2 ? 5 : 0)
                            .arg(i + 1)
                            .arg(QString::fromUtf8(name.data(), qsizetype(name.size())));
        }
        QTest::newRow("all 24 steps") << all.join(QLatin1Char(' ')) << 60 << (expected + lines("12.0 end"));
        // Wraps every step in one "[…]2" bracket by marking the first and last tokens.
        QStringList bracketed = all;
        bracketed.first().prepend(QLatin1Char('['));
        bracketed.last().append(QStringLiteral("]2"));
        QStringList firstRound = expected;
        // Matching "$" appends " 1/2" to each expected line. A horizon of 13 s then cuts the
        // second round after its 12.5 step.
        firstRound.replaceInStrings(QRegularExpression(QStringLiteral("$")), QStringLiteral(" 1/2"));
        QTest::newRow("all 24 steps in one bracket")
            << bracketed.join(QLatin1Char(' ')) << 13
            << (firstRound + lines("12.0 1 White 2/2 | 12.5 2 Red 2/2 | 13.0 continues"));
    }
    void timeline()
    {
        QFETCH(QString, program);
        QFETCH(int, seconds);
        QFETCH(QStringList, expected);
        // Multiplying by 1000 in Millis turns the row's seconds into the millisecond horizon that
        // timeline() takes.
        const ProgramPlayer player(fixtures::programOf(program));
        QCOMPARE(describe(player.timeline(Millis{seconds} * 1000)), expected);
    }

    // The lazy walk and the moments agree with the timeline, for every row.
    void firstAfterAndAtAgreeWithTheTimeline_data() { timeline_data(); }
    // Walks first() and after() alongside the timeline, and probes at() at each step's first and
    // last millisecond. A held step has no end, so it is probed 1000 s later instead. The
    // remaining time is end − t; for a step from 0.5 to 1.5 probed at t = 1499, that gives 1.
    void firstAfterAndAtAgreeWithTheTimeline()
    {
        QFETCH(QString, program);
        QFETCH(int, seconds);
        const ProgramPlayer player(fixtures::programOf(program));
        const ProgramPlayer::Timeline timeline = player.timeline(Millis{seconds} * 1000);
        std::optional<PlayedStep> walked = player.first();
        for (const PlayedStep &step : timeline.steps) {
            QCOMPARE(walked, std::optional<PlayedStep>(step));
            for (const Millis t : {step.startMs, step.endMs().value_or(step.startMs + 1000000) - 1}) {
                const ProgramPlayer::Moment moment = player.at(t);
                QCOMPARE(moment.shown, std::optional<PlayedStep>(step));
                QCOMPARE(moment.remainingMs.has_value(), !step.held());
                if (!step.held())
                    QCOMPARE(*moment.remainingMs, *step.endMs() - t);
            }
            walked = player.after(step);
        }
        // The exhaustion checks apply only when the timeline ends. At that point the walk has run
        // out, at(finishMs) reports ended, and endMs() matches finishMs.
        if (timeline.finish == ProgramPlayer::Timeline::Finish::Ends) {
            QVERIFY(!walked);
            QVERIFY(player.at(timeline.finishMs).ended());
            QCOMPARE(player.endMs(), std::optional<Millis>(timeline.finishMs));
        }
    }

    // Each row gives a time in ms, the expected shown step and the remaining ms.
    void moments_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("shown");     // as the timeline describes it; "" once ended
        QTest::addColumn<qint64>("remaining");  // -1 while held or ended

        const QString bracket = QStringLiteral("[R1 B2]3 G1");
        // A negative time is treated as 0, so the full 500 ms of the first Red remain.
        QTest::newRow("before the start counts as the start") << bracket << qint64(-250) << "0.0 1 Red 1/3" << qint64(500);
        QTest::newRow("at the start") << bracket << qint64(0) << "0.0 1 Red 1/3" << qint64(500);
        QTest::newRow("just before the next step") << bracket << qint64(499) << "0.0 1 Red 1/3" << qint64(1);
        QTest::newRow("the next step") << bracket << qint64(500) << "0.5 2 Blue 1/3" << qint64(1000);
        QTest::newRow("second round") << bracket << qint64(1700) << "1.5 1 Red 2/3" << qint64(300);
        QTest::newRow("after the bracket") << bracket << qint64(4999) << "4.5 3 Green" << qint64(1);
        QTest::newRow("ended") << bracket << qint64(5000) << "" << qint64(-1);
        QTest::newRow("long after the end") << bracket << qint64(86400000) << "" << qint64(-1);
        QTest::newRow("nothing to play") << "" << qint64(0) << "" << qint64(-1);
        QTest::newRow("held") << "R1 Y20" << qint64(3600000) << "0.5 2 Yellow on" << qint64(-1);
        // Y1 takes 500 ms and each round takes 1500 ms (R 500 + B 1000). After 82 full rounds, the
        // 83rd Red starts at 123500 ms; 456 ms into it, 44 ms remain.
        QTest::newRow("round 83 of an endless bracket")
            << "Y1 [R1 B2]c" << qint64(500 + 82 * 1500 + 456) << "123.5 2 Red 83/c" << qint64(44);
        // Each round takes 1000 ms, so a day of 86400000 ms completes 86400 rounds. The Red of
        // round 86401 has just begun, with 500 ms left.
        QTest::newRow("a day into an endless bracket")
            << "[R1 B1]c" << qint64(86400000) << "86400.0 1 Red 86401/c" << qint64(500);
    }
    void moments()
    {
        QFETCH(QString, program);
        QFETCH(qint64, ms);
        QFETCH(QString, shown);
        QFETCH(qint64, remaining);
        const ProgramPlayer::Moment moment = ProgramPlayer(fixtures::programOf(program)).at(ms);
        // A moment counts as ended exactly when no step is shown.
        QCOMPARE(moment.ended(), shown.isEmpty());
        QCOMPARE(moment.shown ? describe(*moment.shown) : QString(), shown);
        QCOMPARE(moment.remainingMs.value_or(-1), remaining);
    }

    // The end in ms, or -1 when there is none. "R1 - B3" ends at 500 + 1500 = 2000, and 20 rounds
    // of 1000 ms end at 20000.
    void endsOnlyWhenNothingHoldsOrRepeatsForever_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<qint64>("end");  // -1: never
        QTest::newRow("nothing") << "" << qint64(0);
        QTest::newRow("plain") << "R1 - B3" << qint64(2000);
        QTest::newRow("bracket") << "[R1 B1]20" << qint64(20000);
        QTest::newRow("held") << "R1 B20" << qint64(-1);
        QTest::newRow("endless") << "[R1 B1]c G1" << qint64(-1);
    }
    void endsOnlyWhenNothingHoldsOrRepeatsForever()
    {
        QFETCH(QString, program);
        QFETCH(qint64, end);
        QCOMPARE(ProgramPlayer(fixtures::programOf(program)).endMs().value_or(-1), end);
    }

    // Changing the program after the player is built must not change what the player plays.
    void playsWhatItWasMadeFrom()
    {
        LightProgram program = fixtures::programOf(QStringLiteral("R1 B1"));
        const ProgramPlayer player(program);
        program.clearStep(0);
        program.setTimeCode(1, 20);
        QCOMPARE(describe(player.timeline(60000)), lines("0.0 1 Red | 0.5 2 Blue | 1.0 end"));
    }

    // The worked example is expected to reach a held Blue within the first of its three rounds.
    void theWorkedExampleHoldsInItsFirstRound()
    {
        const ProgramPlayer player(fixtures::workedExample());
        QCOMPARE(describe(player.timeline(60000)), lines("0.0 1 Red 1/3 | 1.0 2 Blue on 1/3"));
    }

    // timeText keeps whole tenths without rounding, so 1999 ms gives "1.9". A negative time shows
    // as "0.0".
    void timeText_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("start") << qint64(0) << "0.0";
        QTest::newRow("half a second") << qint64(500) << "0.5";
        QTest::newRow("tenths are cut off") << qint64(1999) << "1.9";
        QTest::newRow("twelve and a half") << qint64(12500) << "12.5";
        QTest::newRow("a minute") << qint64(60000) << "60.0";
        QTest::newRow("before the start") << qint64(-500) << "0.0";
    }
    void timeText()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(ProgramPlayer::timeText(ms)), text);
    }
};

// No application object is created, since these tests need no event loop.
QTEST_APPLESS_MAIN(TestProgramPlayer)
#include "tst_programplayer.moc"
