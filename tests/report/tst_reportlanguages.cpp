// SPDX-License-Identifier: GPL-3.0-or-later
// The report in every language the windows speak: the translated words keep
// the listing's columns where the English words put them, on screen (in the
// listing box's font) and on paper (in columns of the fixed-pitch page font),
// and the printed labels keep to their room on the page. English, as kovra-cli
// prints it without any translation, stays exactly as it was.

#include <QtTest>

#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QPrinter>

#include <algorithm>

#include "model/lightprogram.h"
#include "pdfwords.h"
#include "report/printedpage.h"
#include "report/reportdialog.h"
#include "report/reportpage.h"
#include "report/reporttext.h"
#include "report/translatedwords.h"
#include "reportfixtures.h"
#include "../labelfit.h"

using namespace kovra;

namespace {

// The sample program with every colour on steps 7 to 14 as well.
LightProgram everyColorProgram()
{
    LightProgram p = reportfixtures::sampleProgram();
    for (std::size_t i = 0; i < kPaletteColors.size(); ++i) {
        const int step = 6 + static_cast<int>(i);
        p.placeColor(step, PaletteTile::forColor(kPaletteColors[i]));
        p.setTimeCode(step, 1 + static_cast<int>(i));
    }
    p.placeMarker(6, PaletteTile::repeatStart());
    p.placeMarker(9, PaletteTile::repeatEnd());
    reportfixtures::setCount(p, 9, "3");
    return p;
}

std::vector<std::string> linesOf(const std::string &text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// Where the colour and the time fields of a listing line begin: after the
// repeat field (a fixed number of characters in) and after the colour field.
struct Columns {
    std::string beforeColor;
    std::string beforeTime;
};

Columns columnsOf(const std::string &line, std::size_t numberPart, const std::string &repeat,
                  const std::string &color, const std::string &time)
{
    // The line is number part, repeat field, colour field, time; the fields are
    // word and spaces, so the next field begins where the spaces end.
    std::size_t at = numberPart;
    if (repeat.find_first_not_of(' ') != std::string::npos) {
        const std::size_t word = line.find(repeat.substr(0, repeat.find_last_not_of(' ') + 1), at);
        if (word == std::string::npos)
            return {line, line};
        at = word + repeat.size();
    }
    at = line.find_first_not_of(' ', at);
    if (at == std::string::npos)
        return {line, line};
    Columns columns;
    columns.beforeColor = line.substr(0, at);
    columns.beforeTime = line.substr(0, line.size() - time.size());
    (void)color;
    return columns;
}

QString fromStd(const std::string &text) { return QString::fromStdString(text); }

} // namespace

class TestReportLanguages final : public QObject {
    Q_OBJECT

    // The step's words in the installed language and in English.
    struct StepWords {
        std::string repeat, color, time;
    };
    static StepWords wordsOf(const LightProgram &program, int step, const ReportWords &words)
    {
        const ReportText text(program, '.', words);
        StepWords shown;
        shown.repeat = text.repeatText(step);
        if (const auto color = program.step(step).color)
            shown.color = words.colors.at(static_cast<std::size_t>(paletteIndex(*color)));
        shown.time = ReportText::timeText(program.step(step).timeCode, '.', words);
        return shown;
    }

private slots:
    void englishIsUnchangedWithoutTranslation()
    {
        // What kovra-cli prints: the translated words of no translation are
        // the English words, byte for byte.
        const LightProgram program = everyColorProgram();
        ReportText english(program);
        ReportText translated(program, '.', translatedReportWords());
        QCOMPARE(translated.buildProgramListing(), english.buildProgramListing());
        QCOMPARE(translated.printListing(), english.printListing());
        QCOMPARE(translated.buildSensorSummary(), english.buildSensorSummary());
        QCOMPARE(ReportText::paperHeading(translatedReportWords()),
                 std::string("Order    Repeat    Light color    Time"));
    }

    void paperColumnsStay_data() { test::addLanguageRows(); }
    void paperColumnsStay()
    {
        QFETCH(QString, language);
        test::InLanguage inLanguage(language);
        QVERIFY(inLanguage.loaded());
        const LightProgram program = everyColorProgram();
        const ReportWords words = translatedReportWords();
        ReportText english(program);
        ReportText translated(program, '.', words);
        english.buildProgramListing();
        translated.buildProgramListing();
        const auto englishLines = linesOf(english.printListing());
        const auto lines = linesOf(translated.printListing());
        QCOMPARE(lines.size(), englishLines.size());
        for (int step = 0; step < LightProgram::kStepCount; ++step) {
            const auto i = static_cast<std::size_t>(step);
            const StepWords en = wordsOf(program, step, ReportWords::english());
            const StepWords shown = wordsOf(program, step, words);
            const Columns want = columnsOf(englishLines[i], 4, en.repeat, en.color, en.time);
            const Columns got = columnsOf(lines[i], 4, shown.repeat, shown.color, shown.time);
            const QByteArray where = QByteArray::number(step + 1) + ": " + QByteArray::fromStdString(lines[i]);
            QVERIFY2(ReportWords::columns(got.beforeColor) == ReportWords::columns(want.beforeColor), where);
            if (!en.color.empty())
                QVERIFY2(ReportWords::columns(got.beforeTime) == ReportWords::columns(want.beforeTime), where);
            // Nothing was cut: the words show whole.
            QVERIFY2(lines[i].find(shown.repeat.substr(0, shown.repeat.find_last_not_of(' ') + 1))
                         != std::string::npos, where);
            QVERIFY2(lines[i].find(shown.color) != std::string::npos, where);
        }
        // The heads over the printed listing start where the English ones do.
        const std::string heading = ReportText::paperHeading(words);
        const std::string englishHeading = ReportText::paperHeading();
        for (const std::string &head : {words.repeat, words.lightColor, words.time}) {
            QVERIFY2(heading.find(head) != std::string::npos, head.c_str());
        }
        QCOMPARE(ReportWords::columns(heading.substr(0, heading.find(words.time))),
                 ReportWords::columns(englishHeading.substr(0, englishHeading.find("Time"))));
    }

    void screenColumnsStay_data() { test::addLanguageRows(); }
    void screenColumnsStay()
    {
        QFETCH(QString, language);
        test::InLanguage inLanguage(language);
        QVERIFY(inLanguage.loaded());
        const LightProgram program = everyColorProgram();
        ReportDialog window(program);
        const auto *box = window.findChild<QPlainTextEdit *>(QStringLiteral("Text2"));
        QVERIFY(box);
        const QFontMetricsF metrics(box->font());
        const auto width = [&](const std::string &text) { return metrics.horizontalAdvance(fromStd(text)); };
        const double space = width(" ");
        const ReportWords words = translatedReportWords(box->font());
        ReportText english(program);
        ReportText translated(program, '.', words);
        const auto englishLines = linesOf(english.buildProgramListing());
        const auto lines = linesOf(translated.buildProgramListing());
        QCOMPARE(fromStd(translated.buildProgramListing()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                 window.listingText());
        QCOMPARE(lines.size(), englishLines.size());
        for (int step = 0; step < LightProgram::kStepCount; ++step) {
            const auto i = static_cast<std::size_t>(5 + step);
            const StepWords en = wordsOf(program, step, ReportWords::english());
            const StepWords shown = wordsOf(program, step, words);
            const Columns want = columnsOf(englishLines[i], 9, en.repeat, en.color, en.time);
            const Columns got = columnsOf(lines[i], 9, shown.repeat, shown.color, shown.time);
            const QByteArray where = QByteArray::number(step + 1) + ": " + QByteArray::fromStdString(lines[i]);
            QVERIFY2(lines[i].find(shown.color) != std::string::npos, where);
            // The English words keep their rooms; a translation's columns stand
            // straight instead (translatedColumnsLineUp).
            if (words.straightScreenColumns)
                continue;
            // Within half a space either way, as a whole number of spaces can come.
            QVERIFY2(qAbs(width(got.beforeColor) - width(want.beforeColor)) <= space / 2 + 0.5, where);
            if (!en.color.empty())
                QVERIFY2(qAbs(width(got.beforeTime) - width(want.beforeTime)) <= space / 2 + 0.5, where);
        }
        // No line runs further under the sensor summary than the English ones.
        const auto *summary = window.findChild<QPlainTextEdit *>(QStringLiteral("Text3"));
        double visible = summary->x() - box->x() - box->frameWidth() - box->document()->documentMargin();
        for (const std::string &line : englishLines)
            visible = std::max(visible, width(line));
        for (const std::string &line : lines)
            QVERIFY2(width(line) <= visible + 0.5, line.c_str());
        QCOMPARE(words.straightScreenColumns, language != QLatin1String("en"));
        if (words.straightScreenColumns)
            return;
        // The heads stand over the columns as the English ones do.
        const std::string heading = lines[3];
        const std::string englishHeading = englishLines[3];
        QVERIFY2(qAbs(width(heading.substr(0, heading.find(words.time)))
                      - width(englishHeading.substr(0, englishHeading.find("Time"))))
                     <= space / 2 + 0.5,
                 heading.c_str());
    }

    // In another language the columns stand straight down the listing: each
    // colour and each time begins within a space of the others, measured in
    // the listing box's font, and the heads stand over them.
    void translatedColumnsLineUp_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("Japanese") << QStringLiteral("ja");
        QTest::newRow("German") << QStringLiteral("de");
    }
    void translatedColumnsLineUp()
    {
        QFETCH(QString, language);
        test::InLanguage inLanguage(language);
        QVERIFY(inLanguage.loaded());
        const LightProgram program = everyColorProgram();
        ReportDialog window(program);
        const auto *box = window.findChild<QPlainTextEdit *>(QStringLiteral("Text2"));
        const QFontMetricsF metrics(box->font());
        const auto width = [&](const std::string &text) { return metrics.horizontalAdvance(fromStd(text)); };
        const double space = width(" ");
        const ReportWords words = translatedReportWords(box->font());
        ReportText translated(program, '.', words);
        const auto lines = linesOf(translated.buildProgramListing());
        QList<double> colorStarts;
        QList<double> timeStarts;
        QList<double> repeatStarts;
        for (int step = 0; step < LightProgram::kStepCount; ++step) {
            const auto i = static_cast<std::size_t>(5 + step);
            const StepWords shown = wordsOf(program, step, words);
            const Columns got = columnsOf(lines[i], 9, shown.repeat, shown.color, shown.time);
            if (shown.repeat.find_first_not_of(' ') != std::string::npos)
                repeatStarts << width(lines[i].substr(0, lines[i].find(shown.repeat.substr(0, shown.repeat.find_last_not_of(' ') + 1))));
            if (!shown.color.empty())
                colorStarts << width(got.beforeColor);
            if (!shown.time.empty())
                timeStarts << width(got.beforeTime);
        }
        QVERIFY(colorStarts.size() > 8 && timeStarts.size() > 8 && repeatStarts.size() >= 2);
        const auto spread = [](const QList<double> &xs) {
            return *std::max_element(xs.begin(), xs.end()) - *std::min_element(xs.begin(), xs.end());
        };
        const QByteArray listing = QByteArray::fromStdString(translated.buildProgramListing());
        QVERIFY2(spread(colorStarts) <= space + 0.5, listing.constData());
        QVERIFY2(spread(timeStarts) <= space + 0.5, listing.constData());
        // The heads over their columns.
        const std::string heading = lines[3];
        const double timeHead = width(heading.substr(0, heading.find(words.time)));
        const double colorHead = width(heading.substr(0, heading.find(words.lightColor)));
        QVERIFY2(qAbs(timeHead - timeStarts.first()) <= space + 0.5, heading.c_str());
        QVERIFY2(qAbs(colorHead - colorStarts.first()) <= space + 0.5, heading.c_str());
        // All of it left of the sensor summary that lies over the listing's right.
        const auto *summary = window.findChild<QPlainTextEdit *>(QStringLiteral("Text3"));
        const double visible = summary->x() - box->x() - box->frameWidth() - box->document()->documentMargin();
        for (int step = 0; step < LightProgram::kStepCount; ++step)
            QVERIFY2(width(lines[static_cast<std::size_t>(5 + step)]) <= visible, lines[static_cast<std::size_t>(5 + step)].c_str());
    }

    void summaryFitsItsBox_data() { test::addLanguageRows(); }
    void summaryFitsItsBox()
    {
        // The sensor summary has no scroll bar: every line shows whole.
        QFETCH(QString, language);
        test::InLanguage inLanguage(language);
        QVERIFY(inLanguage.loaded());
        LightProgram program = reportfixtures::sampleProgram();
        for (const bool flash : {true, false}) {
            program.placeSensorTile(0, PaletteTile::ledA(1));
            program.placeSensorTile(1, PaletteTile::ledA(flash ? 2 : 3));
            ReportDialog window(program);
            const auto *box = window.findChild<QPlainTextEdit *>(QStringLiteral("Text3"));
            const QFontMetricsF metrics(box->font());
            const double room = box->contentsRect().width() - 2 * box->document()->documentMargin();
            for (const QString &line : window.summaryText().split(QLatin1Char('\n'))) {
                if (line.startsWith(QLatin1Char('_')))
                    continue;   // the rules are as long in every language
                QVERIFY2(metrics.horizontalAdvance(line) <= room, qPrintable(line));
            }
        }
    }

    void pageLabelsKeepTheirRoom_data() { test::addLanguageRows(); }
    void pageLabelsKeepTheirRoom()
    {
        // The page's letters are half an em of 12 points wide (a wide
        // character is two of them): 0.2117 cm. Every block of the page, with
        // the longest sensor texts, stays in the room PrintedPage gives it: up
        // to the next value on its line, the sensor column up to the right
        // margin, and the listing left of the sensor column.
        QFETCH(QString, language);
        test::InLanguage inLanguage(language);
        QVERIFY(inLanguage.loaded());
        constexpr double letter = 12.0 / 2 / 72 * 2.54;
        const auto cm = [&](const QString &text) { return ReportWords::columns(text.toStdString()) * letter; };
        const ReportWords words = translatedReportWords();
        const auto longer = [](const std::string &a, const std::string &b) {
            return ReportWords::columns(a) >= ReportWords::columns(b) ? a : b;
        };
        SensorSummary longest;
        longest.condition1Text = longer(words.dark + " + " + words.lightsOut, words.bright + " + " + words.lightsOut);
        longest.condition2Text = longest.condition1Text;
        longest.lightThresholdText = "-3";
        longest.soundText = longer(words.sensorOn, words.sensorOff);
        longest.soundThresholdText = "-3";
        longest.infraredText = longest.soundText;
        const LightProgram program = everyColorProgram();
        ReportText text(program, '.', words);
        text.buildProgramListing();
        const PageParticulars particulars{"15", "15", "15", "Hanako", "notes"};
        const auto blocks = PrintedPage::blocks(words, particulars, text.printListing(), longest);
        QVERIFY(blocks.size() >= 20);
        for (const PageBlock &block : blocks) {
            if (block.kind == PageBlock::Kind::Rule)
                continue;
            for (const QString &line : fromStd(block.text).split(QLatin1Char('\n')))
                QVERIFY2(block.x + cm(line) <= block.right, qPrintable(fromStd(block.name) + QStringLiteral(": ") + line));
            // Looked up as the page looks them up (else the check above proves nothing).
            const bool typed = fromStd(block.name).endsWith(QLatin1String("Value")) || block.name == "notes";
            if (language == QLatin1String("ja") && !typed)
                QVERIFY2(ReportWords::columns(block.text) > fromStd(block.text).size(), block.name.c_str());
        }
        // The listing is one of them, left of the sensor column.
        QVERIFY(std::any_of(blocks.begin(), blocks.end(), [](const PageBlock &b) {
            return b.name == "listing" && b.right <= 11.2 && b.text.find("24") != std::string::npos;
        }));
    }

    void pagePrintsInEveryLanguage_data() { test::addLanguageRows(); }
    void pagePrintsInEveryLanguage()
    {
        // One page, whatever the language, the particulars' values and labels
        // apart on their line; kept as a picture for a look.
        QFETCH(QString, language);
        test::InLanguage inLanguage(language);
        QVERIFY(inLanguage.loaded());
        const LightProgram program = everyColorProgram();
        ReportText text(program, '.', translatedReportWords());
        text.buildProgramListing();
        text.buildSensorSummary();
        const ReportPage page(fromStd(text.printListing()), text.sensorSummary());
        const ReportParticulars particulars{QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("15"),
                                            QStringLiteral("Hanako"), QStringLiteral("notes")};
        QVERIFY(page.fitsOnOnePage(particulars));
        if (!pdfwords::toolsAvailable())
            QSKIP("pdftotext (poppler-utils) is not installed");
        const QString pdf = QStringLiteral(KOVRA_SHOTS_DIR "/page-%1.pdf").arg(language);
        const pdfwords::Document doc = pdfwords::printAndRead(page, particulars, pdf);
        QVERIFY(doc.ok);
        QCOMPARE(doc.pageCount, 1);
        // Left to right on the particulars' line, no word runs into the next.
        QList<pdfwords::Word> line;
        for (const auto &w : doc.words) {
            if (qAbs(w.yMin - doc.words[doc.find(QStringLiteral("Hanako"))].yMin) < 0.1)
                line.append(w);
        }
        std::sort(line.begin(), line.end(), [](const auto &a, const auto &b) { return a.xMin < b.xMin; });
        QVERIFY(line.size() >= 8);
        for (qsizetype i = 1; i < line.size(); ++i)
            QVERIFY2(line[i - 1].xMax <= line[i].xMin, qPrintable(line[i - 1].text + QLatin1Char(' ') + line[i].text));
        QVERIFY(!pdfwords::renderPng(pdf, QStringLiteral(KOVRA_SHOTS_DIR "/page-%1").arg(language), 60).isEmpty());
    }
};

QTEST_MAIN(TestReportLanguages)
#include "tst_reportlanguages.moc"
