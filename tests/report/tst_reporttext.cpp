// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <algorithm>
#include <functional>
#include <set>
#include <sstream>

#include "model/lightprogram.h"
#include "model/sensorsettings.h"
#include "report/printedpage.h"
#include "report/reporttext.h"
#include "report/reportwordlist.h"
#include "reportfixtures.h"

using namespace kovra;
using reportfixtures::spaces;

// Registering std::string as a metatype lets the data functions below use it as a QTest column, so
// QFETCH can hand the expected lines over as the type the report returns.
Q_DECLARE_METATYPE(std::string)

namespace {

// Splits a report text into lines at each CRLF, dropping the line ends. A piece left over with no
// CRLF after it gets "<no line end>" appended, so a missing final line end shows up as a
// mismatching line instead of passing unnoticed. For example, "a\r\nb" gives {"a", "b<no line
// end>"}, and an empty text gives no lines.
std::vector<std::string> linesOf(const std::string &text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        // Only the two-byte CRLF counts as a line end here, so a bare LF or CR stays inside a line
        // and spoils the comparison.
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start) + "<no line end>");
            break;
        }
        lines.push_back(text.substr(start, end - start));
        // Skip both bytes of the CRLF so the next line starts after the LF.
        start = end + 2;
    }
    return lines;
}

// Zero-pads the step number as the listings print it: 7 gives "07" and 12 gives "12".
std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

using Setup = std::function<void(LightProgram &)>;

} // namespace

// A Setup column lets each data row carry its own way of building the program, which stepLines
// runs on a fresh LightProgram.
Q_DECLARE_METATYPE(Setup)

class TestReportText final : public QObject {
    Q_OBJECT

private slots:
    // With nothing placed, the screen listing still has its heading and all 24 numbered steps, and
    // each step is blank past its number.
    void emptyProgramListing()
    {
        LightProgram program;
        ReportText report(program);
        const std::string screen = report.buildProgramListing();

        const auto lines = linesOf(screen);
        // 29 lines are the blank line, the "LED" title, another blank, the column header and the
        // rule, then 24 steps.
        QCOMPARE(lines.size(), std::size_t(29));
        QCOMPARE(lines[0], std::string());
        QCOMPARE(lines[1], spaces(30) + "LED");
        QCOMPARE(lines[2], std::string());
        // The header is 49 characters long, so the 62-character rule below it runs past the last
        // heading.
        QCOMPARE(lines[3], std::string(" Order      Repeat         Light color       Time"));
        QCOMPARE(lines[3].size(), std::size_t(49));
        QCOMPARE(lines[4], std::string(62, '_'));
        // An empty screen step is "  " plus the two digits plus 49 spaces, which is 53 characters.
        for (int k = 1; k <= 24; ++k)
            QCOMPARE(lines[std::size_t(4 + k)], "  " + twoDigits(k) + spaces(5) + spaces(44));

        const auto paper = linesOf(report.printListing());
        QCOMPARE(paper.size(), std::size_t(24));
        for (int k = 1; k <= 24; ++k)
            QCOMPARE(paper[std::size_t(k - 1)], " " + twoDigits(k) + " " + spaces(37));
    }

    // Each of the three texts must end in CRLF and use no other line end.
    void everyLineEndsWithCrLf()
    {
        LightProgram program = reportfixtures::sampleProgram();
        ReportText report(program);
        for (const std::string &text :
             {report.buildProgramListing(), report.printListing(), report.buildSensorSummary()}) {
            QVERIFY(text.ends_with("\r\n"));
            // No bare LF or CR anywhere.
            for (std::size_t i = 0; i < text.size(); ++i) {
                if (text[i] == '\n')
                    QCOMPARE(text[i - 1], '\r');
                // The ends_with check above guarantees that the last byte is '\n', so any '\r' has
                // a byte after it to read.
                if (text[i] == '\r')
                    QCOMPARE(text[i + 1], '\n');
            }
        }
    }

    // Time code 2 reads as 1.0 seconds. Across these tests each code step adds half a second: code
    // 3 gives 1.5 and code 19 gives 9.5.
    void workedExample()
    {
        // Step 1 White at 1.0 s with a repeat start.
        LightProgram program;
        program.placeColor(0, PaletteTile::forColor(LightColor::White));
        program.setTimeCode(0, 2);
        program.placeMarker(0, PaletteTile::repeatStart());
        ReportText report(program);
        const auto screen = linesOf(report.buildProgramListing());
        // Index 5 is step 1 on screen, after the five heading lines. On paper it is index 0.
        QCOMPARE(screen[5], std::string("  01     Repeat start        White           1.0Sec"));
        const auto paper = linesOf(report.printListing());
        QCOMPARE(paper[0], std::string(" 01 Repeat start     White       1.0Sec"));
    }

    // Every row changes only step 6 (index 5) and gives its expected screen and paper lines. The
    // paper columns are fixed-width: the repeat text plus its padding is always 17 characters, and
    // a colour plus its padding is 12. The screen paddings differ from text to text. "White" is
    // followed by 11 spaces and "Light Blue" by 5, and an empty repeat takes 24 spaces while
    // "Repeat start" takes 8.
    void stepLines_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<std::string>("screen");
        QTest::addColumn<std::string>("paper");

        // Step 6 (index 5) coloured at 1.0 s and no marker, for each colour.
        struct ColorRow {
            LightColor color;
            const char *name;
            int screenPad;
            int paperPad;
        };
        // screenPad and paperPad are the spaces each colour name is followed by before the time.
        // On paper, name plus paperPad is 12 characters in every row, for example "Red" 3 + 9 and
        // "Light Blue" 10 + 2.
        const ColorRow colors[] = {
            {LightColor::White, "White", 11, 7},     {LightColor::Red, "Red", 13, 9},
            {LightColor::Yellow, "Yellow", 10, 6},   {LightColor::Green, "Green", 11, 7},
            {LightColor::LightBlue, "Light Blue", 5, 2}, {LightColor::Blue, "Blue", 13, 8},
            {LightColor::Purple, "Purple", 11, 6},   {LightColor::LightsOff, "Lights off", 6, 2},
        };
        for (const ColorRow &row : colors) {
            const LightColor color = row.color;
            QTest::addRow("%s", row.name)
                << Setup([color](LightProgram &p) {
                       p.placeColor(5, PaletteTile::forColor(color));
                       p.setTimeCode(5, 2);
                   })
                << "  06" + spaces(5) + spaces(24) + row.name + spaces(row.screenPad) + "1.0Sec"
                << " 06 " + spaces(17) + row.name + spaces(row.paperPad) + "1.0Sec";
        }
        // Every named colour is 12 characters on paper: the page font has a fixed pitch.
        QTest::newRow("empty") << Setup([](LightProgram &) {}) << "  06" + spaces(5 + 24 + 20)
                               << " 06 " + spaces(17 + 20);
        // After clearStep the line must match the empty row exactly, so clearing removes both the
        // colour and the time code 7 set just before.
        QTest::newRow("cleared step") << Setup([](LightProgram &p) {
            p.placeColor(5, PaletteTile::forColor(LightColor::Red));
            p.setTimeCode(5, 7);
            p.clearStep(5);
        }) << "  06" + spaces(5 + 24 + 20) << " 06 " + spaces(17 + 20);
        // A colour placed without a time code lists as 0.5Sec.
        QTest::newRow("first time") << Setup([](LightProgram &p) {
            p.placeColor(5, PaletteTile::forColor(LightColor::Green));
        }) << "  06     " + spaces(24) + "Green" + spaces(11) + "0.5Sec"
           << " 06 " + spaces(17) + "Green" + spaces(7) + "0.5Sec";
        QTest::newRow("longest time") << Setup([](LightProgram &p) {
            p.placeColor(5, PaletteTile::forColor(LightColor::Blue));
            p.setTimeCode(5, 19);
        }) << "  06     " + spaces(24) + "Blue" + spaces(13) + "9.5Sec"
           << " 06 " + spaces(17) + "Blue" + spaces(8) + "9.5Sec";
        // Time code 20 prints the word "on" instead of a number of seconds.
        QTest::newRow("on") << Setup([](LightProgram &p) {
            p.placeColor(5, PaletteTile::forColor(LightColor::Yellow));
            p.setTimeCode(5, 20);
        }) << "  06     " + spaces(24) + "Yellow" + spaces(10) + "on"
           << " 06 " + spaces(17) + "Yellow" + spaces(6) + "on";
        // Time code 21 also prints "on", the same text as code 20.
        QTest::newRow("on beyond the list") << Setup([](LightProgram &p) {
            p.placeColor(5, PaletteTile::forColor(LightColor::Yellow));
            p.setTimeCode(5, 21);
        }) << "  06     " + spaces(24) + "Yellow" + spaces(10) + "on"
           << " 06 " + spaces(17) + "Yellow" + spaces(6) + "on";
        QTest::newRow("start") << Setup([](LightProgram &p) {
            p.placeMarker(5, PaletteTile::repeatStart());
        }) << "  06     Repeat start" + spaces(8) + spaces(20)
           << " 06 Repeat start" + spaces(5) + spaces(20);
        // A newly placed repeat end counts one cycle, and the count is printed with two digits
        // ("01").
        QTest::newRow("new end counts 1") << Setup([](LightProgram &p) {
            p.placeMarker(5, PaletteTile::repeatEnd());
        }) << "  06     Repeat 01 cycles" + spaces(2) + spaces(20)
           << " 06 Repeat 01 cycles" + spaces(1) + spaces(20);
        // A step can hold a repeat end and a colour at once. Count "3" prints as "03" and the
        // colour column follows it.
        QTest::newRow("count 3") << Setup([](LightProgram &p) {
            p.placeColor(5, PaletteTile::forColor(LightColor::Red));
            p.placeMarker(5, PaletteTile::repeatEnd());
            reportfixtures::setCount(p, 5, "3");
        }) << "  06     Repeat 03 cycles  Red" + spaces(13) + "0.5Sec"
           << " 06 Repeat 03 cycles Red" + spaces(9) + "0.5Sec";
        QTest::newRow("count 12") << Setup([](LightProgram &p) {
            p.placeMarker(5, PaletteTile::repeatEnd());
            reportfixtures::setCount(p, 5, "12");
        }) << "  06     Repeat 12 cycles  " + spaces(20) << " 06 Repeat 12 cycles " + spaces(20);
        // The count "Continuous" replaces the whole "Repeat NN cycles" text. On paper it is padded
        // to the same 17 characters, 10 + 7.
        QTest::newRow("continuous") << Setup([](LightProgram &p) {
            p.placeColor(5, PaletteTile::forColor(LightColor::LightsOff));
            p.setTimeCode(5, 3);
            p.placeMarker(5, PaletteTile::repeatEnd());
            reportfixtures::setCount(p, 5, "Continuous");
        }) << "  06     Continuous" + spaces(10) + "Lights off" + spaces(6) + "1.5Sec"
           << " 06 Continuous" + spaces(7) + "Lights off" + spaces(2) + "1.5Sec";
    }

    void stepLines()
    {
        QFETCH(Setup, setup);
        QFETCH(std::string, screen);
        QFETCH(std::string, paper);
        LightProgram program;
        setup(program);
        ReportText report(program);
        // buildProgramListing is called before printListing because printListing returns the paper
        // listing made by the last build.
        const auto screenLines = linesOf(report.buildProgramListing());
        const auto paperLines = linesOf(report.printListing());
        // Screen step 6 sits at 5 + 5, behind the five heading lines. Paper step 6 sits at 5.
        QCOMPARE(screenLines[5 + 5], screen);
        QCOMPARE(paperLines[5], paper);
        // The other steps are untouched.
        QCOMPARE(screenLines[5 + 4], "  05" + spaces(5 + 44));
        QCOMPARE(paperLines[6], " 07 " + spaces(37));
    }

    // The markers form two pairs: start 1 with end 2 counting 20, and start 3 with end 4 repeating
    // continuously. A step without a marker gives nine spaces.
    void repeatTexts()
    {
        LightProgram program;
        program.placeMarker(1, PaletteTile::repeatStart());
        program.placeMarker(2, PaletteTile::repeatEnd());
        reportfixtures::setCount(program, 2, "20");
        program.placeMarker(3, PaletteTile::repeatStart());
        // The second end is checked to be Placed, so the "Continuous" count below lands on a real
        // repeat end.
        QCOMPARE(program.placeMarker(4, PaletteTile::repeatEnd()), LightProgram::MarkerDrop::Placed);
        reportfixtures::setCount(program, 4, "Continuous");
        const ReportText report(program);
        QCOMPARE(report.repeatText(0), spaces(9));
        QCOMPARE(report.repeatText(1), std::string("Repeat start"));
        QCOMPARE(report.repeatText(2), std::string("Repeat 20 cycles"));
        QCOMPARE(report.repeatText(4), std::string("Continuous"));
    }

    // The separator passed to ReportText replaces the decimal point: code 3 gives "1,5Sec". The
    // "on" text and a blank time take no separator.
    void systemDecimalSeparator()
    {
        LightProgram program;
        program.placeColor(0, PaletteTile::forColor(LightColor::Red));
        program.setTimeCode(0, 3);
        ReportText report(program, ',');
        // The comma operator builds the listing first and then takes its paper variant, because
        // printListing only returns what the last build made.
        const auto paper = linesOf((report.buildProgramListing(), report.printListing()));
        QCOMPARE(paper[0], " 01 " + spaces(17) + "Red" + spaces(9) + "1,5Sec");
        QCOMPARE(ReportText::timeText(20, ','), std::string("on"));
        QCOMPARE(ReportText::timeText(TimeList::kBlank, ','), std::string());
    }

    // printListing keeps the text of the last build, even after the program changes, until
    // buildProgramListing runs again.
    void listingKeepsThePaperVariantUntilTheNextBuild()
    {
        LightProgram program;
        ReportText report(program);
        report.buildProgramListing();
        const std::string before = report.printListing();
        program.placeColor(0, PaletteTile::forColor(LightColor::Red));
        QCOMPARE(report.printListing(), before);
        report.buildProgramListing();
        QVERIFY(report.printListing() != before);
    }

    // Level and response are picLedA indices dropped on condition 1's two slots. Per the rows, 0
    // reads Bright, 1 Dark, 2 Flash and 3 Lights-out. Condition 2 is the opposite of both parts,
    // and if either slot is empty both texts are empty.
    void conditions_data()
    {
        QTest::addColumn<int>("level");      // picLedA index, -1 none
        QTest::addColumn<int>("response");   // picLedA index, -1 none
        QTest::addColumn<std::string>("condition1");
        QTest::addColumn<std::string>("condition2");

        QTest::newRow("ac") << 0 << 2 << std::string("Bright + Flash") << std::string("Dark + Lights-out");
        QTest::newRow("bd") << 1 << 3 << std::string("Dark + Lights-out") << std::string("Bright + Flash");
        QTest::newRow("ad") << 0 << 3 << std::string("Bright + Lights-out") << std::string("Dark + Flash");
        QTest::newRow("bc") << 1 << 2 << std::string("Dark + Flash") << std::string("Bright + Lights-out");
        QTest::newRow("level only") << 1 << -1 << std::string() << std::string();
        QTest::newRow("response only") << -1 << 3 << std::string() << std::string();
        QTest::newRow("none") << -1 << -1 << std::string() << std::string();
    }

    void conditions()
    {
        QFETCH(int, level);
        QFETCH(int, response);
        QFETCH(std::string, condition1);
        QFETCH(std::string, condition2);
        LightProgram program;
        if (level >= 0)
            program.placeSensorTile(0, PaletteTile::ledA(level));
        if (response >= 0)
            program.placeSensorTile(1, PaletteTile::ledA(response));
        ReportText report(program);
        const SensorSummary &summary = report.getCondition();
        QCOMPARE(summary.condition1Text, condition1);
        QCOMPARE(summary.condition2Text, condition2);
        const auto lines = linesOf(report.buildSensorSummary());
        QCOMPARE(lines[5], " - Condition 1: " + condition1);
        QCOMPARE(lines[6], " - Condition 2: " + condition2);
    }

    // Slots 2 and 3 belong to condition 2. Bright (0) and Lights-out (3) there give condition 2
    // that text, and condition 1 gets the opposites, Dark + Flash.
    void conditionFromTheOtherSlots()
    {
        // Dropping on condition 2's slots sets condition 1 to the opposites.
        LightProgram program;
        program.placeSensorTile(2, PaletteTile::ledA(0));
        program.placeSensorTile(3, PaletteTile::ledA(3));
        ReportText report(program);
        QCOMPARE(report.getCondition().condition1Text, std::string("Dark + Flash"));
        QCOMPARE(report.getCondition().condition2Text, std::string("Bright + Lights-out"));
    }

    void wholeSummary()
    {
        LightProgram program = reportfixtures::sampleProgram();
        ReportText report(program);
        // The summary's rules are 61 underscores, one shorter than the listing's 62.
        const std::string rule(61, '_');
        const std::string expected = "\r\n\r\n\r\n"
                                     " Light sensor\r\n" +
                                     rule + "\r\n"
                                            " - Condition 1: Dark + Flash\r\n"
                                            " - Condition 2: Bright + Lights-out\r\n"
                                            " - Threshold: -3\r\n"
                                            "\r\n"
                                            " Sound sensor\r\n" +
                                     rule + "\r\n"
                                            " - ON\r\n"
                                            " - Threshold: 5\r\n"
                                            "\r\n"
                                            " Infrared sensor\r\n" +
                                     rule + "\r\n - OFF\r\n";
        QCOMPARE(report.buildSensorSummary(), expected);
        // 17 lines: three blank lines, then for each sensor a heading, a rule and its lines. A
        // blank line separates one sensor from the next.
        QCOMPARE(linesOf(expected).size(), std::size_t(17));
    }

    // The rows take each end of the two threshold ranges and zero, and the setters must accept
    // each value.
    void thresholds_data()
    {
        QTest::addColumn<int>("light");
        QTest::addColumn<int>("sound");
        QTest::addColumn<std::string>("lightText");
        QTest::addColumn<std::string>("soundText");
        QTest::newRow("lowest") << -3 << -5 << std::string("-3") << std::string("-5");
        QTest::newRow("zero") << 0 << 0 << std::string("0") << std::string("0");
        QTest::newRow("highest") << 3 << 5 << std::string("3") << std::string("5");
    }

    void thresholds()
    {
        QFETCH(int, light);
        QFETCH(int, sound);
        QFETCH(std::string, lightText);
        QFETCH(std::string, soundText);
        LightProgram program;
        QVERIFY(program.setLightThreshold(light));
        QVERIFY(program.setSoundThreshold(sound));
        ReportText report(program);
        const auto lines = linesOf(report.buildSensorSummary());
        QCOMPARE(lines[7], " - Threshold: " + lightText);
        // The sound threshold is listed even while the sound sensor is off.
        QCOMPARE(lines[11], std::string(" - OFF"));
        QCOMPARE(lines[12], " - Threshold: " + soundText);
        QCOMPARE(report.sensorSummary().lightThresholdText, lightText);
        QCOMPARE(report.sensorSummary().soundThresholdText, soundText);
    }

    // A sensor reads ON only while its panel is shown and it has been clicked on.
    void sensorsOnlyOnWithTheirPanels()
    {
        LightProgram program;
        program.toggleSoundPanel();
        program.clickSound(true);
        program.toggleInfraredPanel();
        program.clickInfrared(true);
        ReportText report(program);
        QCOMPARE(report.getCondition().soundText, std::string("ON"));
        QCOMPARE(report.getCondition().infraredText, std::string("ON"));

        // Hiding the panels afterwards.
        program.toggleSoundPanel();
        program.toggleInfraredPanel();
        const auto lines = linesOf(report.buildSensorSummary());
        QCOMPARE(lines[11], std::string(" - OFF"));
        QCOMPARE(lines[16], std::string(" - OFF"));

        // Even settings that say on behind a hidden panel read OFF.
        SensorSettings settings;
        settings.soundOn = true;
        settings.infraredOn = true;
        // summaryOf works on bare settings: soundOn or infraredOn alone gives OFF until that
        // sensor's panel flag is also set.
        QCOMPARE(ReportText::summaryOf(settings).soundText, std::string("OFF"));
        QCOMPARE(ReportText::summaryOf(settings).infraredText, std::string("OFF"));
        settings.soundPanelShown = true;
        QCOMPARE(ReportText::summaryOf(settings).soundText, std::string("ON"));
        QCOMPARE(ReportText::summaryOf(settings).infraredText, std::string("OFF"));
    }

    void summaryUnderlines()
    {
        LightProgram program;
        ReportText report(program);
        const auto lines = linesOf(report.buildSensorSummary());
        QCOMPARE(lines.size(), std::size_t(17));
        for (std::size_t i : {4u, 10u, 15u})
            QCOMPARE(lines[i], std::string(61, '_'));
    }
    // Every word the texts and the page are made of is in the list a shell
    // translates (else it would stay English there), once, under one key.
    void everyWordIsListed()
    {
        // The translator wraps each English source in angle brackets. A field filled through the
        // list then reads "<English>", while a field that bypassed the list would show no
        // brackets.
        const auto marked = [](const ReportWordSource &word) { return std::string("<") + word.source + ">"; };
        const ReportWords w = ReportWordList::translated(marked);
        const ReportWords &english = ReportWords::english();
        const std::vector<std::pair<std::string, std::string>> fields = {
            {w.order, english.order}, {w.repeat, english.repeat}, {w.lightColor, english.lightColor},
            {w.time, english.time}, {w.led, english.led}, {w.repeatStart, english.repeatStart},
            {w.repeatCycles, english.repeatCycles}, {w.continuous, english.continuous},
            {w.seconds, english.seconds}, {w.on, english.on}, {w.lightSensor, english.lightSensor},
            {w.soundSensor, english.soundSensor}, {w.infraredSensor, english.infraredSensor},
            {w.condition1, english.condition1}, {w.condition2, english.condition2},
            {w.threshold, english.threshold}, {w.bright, english.bright}, {w.dark, english.dark},
            {w.flash, english.flash}, {w.lightsOut, english.lightsOut}, {w.sensorOn, english.sensorOn},
            {w.sensorOff, english.sensorOff}, {w.page.classLabel, english.page.classLabel},
            {w.page.groupLabel, english.page.groupLabel}, {w.page.numberLabel, english.page.numberLabel},
            {w.page.nameLabel, english.page.nameLabel}, {w.page.programControl, english.page.programControl},
            {w.page.sensorControl, english.page.sensorControl},
            {w.page.lightSensorControl, english.page.lightSensorControl},
            {w.page.condition1, english.page.condition1}, {w.page.condition2, english.page.condition2},
            {w.page.sensitivity, english.page.sensitivity}, {w.page.soundSensor, english.page.soundSensor},
            {w.page.infraredSensor, english.page.infraredSensor}, {w.page.notes, english.page.notes},
        };
        for (const auto &[shown, source] : fields)
            QCOMPARE(shown, "<" + source + ">");
        for (std::size_t i = 0; i < w.colors.size(); ++i)
            QCOMPARE(w.colors[i], "<" + english.colors[i] + ">");
        const auto &list = ReportWordList::sources();
        // The list has exactly one source for each field and colour checked above, so it holds no
        // words beyond those.
        QCOMPARE(list.size(), fields.size() + w.colors.size());
        std::set<std::string> keys;
        for (const ReportWordSource &word : list) {
            // A key that repeats makes insert fail. find must return a pointer to the same entry,
            // not to an equal one.
            QVERIFY2(keys.insert(word.key).second, word.key);
            QCOMPARE(ReportWordList::find(word.key), &word);
        }
        // An unknown key gives a null pointer.
        QVERIFY(!ReportWordList::find("noSuchWord"));
        // A translation of the listing's words has its screen columns stand straight.
        QVERIFY(w.straightScreenColumns);
        // Returning the sources unchanged leaves straightScreenColumns false, while the bracketing
        // translation above sets it.
        QVERIFY(!ReportWordList::translated([](const ReportWordSource &word) { return std::string(word.source); })
                     .straightScreenColumns);
    }

    // The page's table: every block on the paper, each text with room to
    // its right, the paragraphs starting at the left margin, names unique.
    void pageBlocksStayOnThePaper()
    {
        LightProgram program;
        ReportText report(program);
        report.buildProgramListing();
        // The particulars are class, group, number, name and notes, in that order.
        const auto blocks = PrintedPage::blocks(ReportWords::english(), {"3", "2", "15", "Hanako", "It blinks."},
                                                report.printListing(), report.getCondition());
        std::set<std::string> names;
        for (const PageBlock &block : blocks) {
            QVERIFY2(names.insert(block.name).second, block.name.c_str());
            // Each block starts right of the paper's edge, has a positive width and ends inside
            // the right margin. Its one text height fits between the top and bottom margins.
            QVERIFY2(block.x > 0 && block.right > block.x, block.name.c_str());
            QVERIFY2(block.right <= PrintedPage::kWidth - PrintedPage::kRightMargin, block.name.c_str());
            QVERIFY2(block.y >= PrintedPage::kTopMargin
                         && block.y + PrintedPage::textHeight() <= PrintedPage::kHeight - PrintedPage::kBottomMargin,
                     block.name.c_str());
            if (block.kind == PageBlock::Kind::Paragraph)
                QCOMPARE(block.x, PrintedPage::kLeftMargin);
        }
        // The listing's 24 lines, without the line end after the last.
        const auto listing = std::find_if(blocks.begin(), blocks.end(), [](const PageBlock &b) { return b.name == "listing"; });
        QVERIFY(listing != blocks.end());
        // 23 newlines for the listing's 24 lines, with none after the last and no CR. The block's
        // text therefore differs from printListing's CRLF lines.
        QCOMPARE(std::count(listing->text.begin(), listing->text.end(), '\n'), 23);
        QVERIFY(listing->text.find('\r') == std::string::npos);
        // The notes begin two lines under their heading, as the lines of the notes follow one another.
        const auto at = [&](const char *name) {
            return std::find_if(blocks.begin(), blocks.end(), [&](const PageBlock &b) { return b.name == name; });
        };
        // The gap from the notes heading to the notes is two line pitches at the notes' own line
        // spacing.
        QCOMPARE(at("notes")->y - at("notesLabel")->y, 2 * PrintedPage::linePitch(at("notes")->lineSpace));
    }
};

// QTEST_APPLESS_MAIN runs these tests without an application object.
QTEST_APPLESS_MAIN(TestReportText)
#include "tst_reporttext.moc"
