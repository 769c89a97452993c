// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <algorithm>

#include <QPrinter>

#include "model/lightprogram.h"
#include "pdfwords.h"
#include "report/pagelayout.h"
#include "report/pdffile.h"
#include "report/reportpage.h"
#include "report/reporttext.h"
#include "report/textwrap.h"
#include "reportfixtures.h"

using namespace kovra;

namespace {

// Turns a program into a printable page: one ReportText builds the listing and then the sensor
// summary, and only then are both results read, with the listing converted from a std::string to a
// QString.
ReportPage pageOf(const LightProgram &program)
{
    ReportText texts(program);
    texts.buildProgramListing();
    texts.buildSensorSummary();
    return ReportPage(QString::fromStdString(texts.printListing()), texts.sensorSummary());
}

// One unit per character: wrapping measured in characters.
qreal characters(const QString &text) { return text.size(); }

// Words repeated, one space apart, until the text is at least length long.
QString repeatedWords(const QString &words, qsizetype length)
{
    // Whole copies are added until the length is reached, so the result can run past it. For
    // example, "light" with length 12 gives "light" (5), then "light light" (11), then "light
    // light light" (17). A length no longer than the words returns the words unchanged.
    QString text = words;
    while (text.size() < length)
        text += QLatin1Char(' ') + words;
    return text;
}

// A page's text as a reader takes it in: presentation forms back to letters,
// no direction marks, single spaces.
QString asRead(const QString &text)
{
    // Compatibility normalisation comes first, so presentation forms that come back from the PDF
    // compare equal to the letters typed in the notes.
    QString plain = text.normalized(QString::NormalizationForm_KC);
    // The class covers the left-to-right and right-to-left marks, the embeddings and overrides
    // (202A to 202E) and the isolates (2066 to 2069). It is static, so it is compiled once for all
    // calls.
    static const QRegularExpression marks(QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]"));
    plain.remove(marks);
    // simplified() trims the text and collapses every run of whitespace, so wrap points and the
    // notes' own line ends both become one space on each side of the comparison.
    return plain.simplified();
}

// The words (or, for right-to-left text, the letters) pdftotext found on the line whose top is near yCm.
QList<pdfwords::Word> wordsOnLine(const pdfwords::Document &doc, double yCm, int page = 0)
{
    QList<pdfwords::Word> line;
    for (const auto &w : doc.words) {
        // A word belongs to the line when its top is within 0.1 cm of yCm, which absorbs small
        // glyph-box differences between words on one line.
        if (w.page == page && qAbs(w.yMin - yCm) < 0.1)
            line.append(w);
    }
    // Sorting by left edge makes first() the leftmost and last() the rightmost word, whatever the
    // reading direction of the text.
    std::sort(line.begin(), line.end(), [](const auto &a, const auto &b) { return a.xMin < b.xMin; });
    return line;
}

// Tops of the lines below the "Notes" heading, top to bottom.
QList<double> notesLineTops(const pdfwords::Document &doc)
{
    // The lines are measured from the first "Notes" found, so only the heading's own top is used.
    const double notesTop = doc.words[doc.find(QStringLiteral("Notes"))].yMin;
    QList<double> tops;
    for (const auto &w : doc.words) {
        // Words on later pages are skipped, and so is anything less than 0.3 cm below the
        // heading's top, which leaves out the heading itself.
        if (w.page != 0 || w.yMin < notesTop + 0.3)
            continue;
        // A top within 0.1 cm of one already taken counts as the same line. The first word met on
        // a line sets that line's top.
        if (std::none_of(tops.begin(), tops.end(), [&](double t) { return qAbs(t - w.yMin) < 0.1; }))
            tops.append(w.yMin);
    }
    std::sort(tops.begin(), tops.end());
    return tops;
}

} // namespace

// Registers the list type so it can serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(QList<kovra::WrappedLine>)

class TestReportPrint final : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Prints into the test's temporary directory at high resolution. An empty path tells the
    // caller that print() reported failure.
    QString printToPdf(const ReportPage &page, const ReportParticulars &particulars, const QString &name)
    {
        const QString path = m_dir.filePath(name);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        if (!page.print(printer, particulars))
            return {};
        return path;
    }

    // When printing failed, a default-constructed Document is returned and pdftotext is never run.
    pdfwords::Document printAndRead(const ReportPage &page, const ReportParticulars &particulars,
                                    const QString &name)
    {
        const QString path = printToPdf(page, particulars, name);
        if (path.isEmpty())
            return {};
        return pdfwords::read(path);
    }

private slots:
    void initTestCase()
    {
        // The temporary directory must exist before any test prints into it.
        QVERIFY(m_dir.isValid());
        // Skipping in initTestCase skips every test in the class, since most of them read the PDF
        // back with pdftotext.
        if (!pdfwords::toolsAvailable())
            QSKIP("pdftotext (poppler-utils) is not installed");
    }

    void splitsAtEveryKindOfLineEnd()
    {
        // CR LF counts as one line end, while a lone LF and a lone CR each count as one.
        QCOMPARE(splitLineEnds(QStringLiteral("a\r\nb\nc\rd")),
                 QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}));
        // An empty string still gives one empty line rather than an empty list.
        QCOMPARE(splitLineEnds(QString()), QStringList({QString()}));
        // A text ending in a line end gives a trailing empty line after it.
        QCOMPARE(splitLineEnds(QStringLiteral("x\r\n")), QStringList({QStringLiteral("x"), QString()}));
    }

    // Widths here are counted in characters through characters(). In each expected WrappedLine the
    // flag is true on a line the wrap broke off and false on the paragraph's last line.
    void wrapping_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<WrappedLine>>("expected");

        QTest::newRow("fits") << QStringLiteral("  01 Red") << 10 << QList<WrappedLine>{{QStringLiteral("  01 Red"), false}};
        QTest::newRow("empty") << QString() << 10 << QList<WrappedLine>{{QString(), false}};
        // "one two three" is 13 long. "one two" (7) fits in 9, and adding " three" would not, so
        // the break falls at the second space and that space is dropped.
        QTest::newRow("at a space") << QStringLiteral("one two three") << 9
                                    << QList<WrappedLine>{{QStringLiteral("one two"), true},
                                                          {QStringLiteral("three"), false}};
        // "abcd" fills the width exactly, and the space after it becomes the break.
        QTest::newRow("space at the edge") << QStringLiteral("abcd efgh") << 4
                                           << QList<WrappedLine>{{QStringLiteral("abcd"), true},
                                                                 {QStringLiteral("efgh"), false}};
        // The whole run of four spaces is dropped at the break, so neither line ends or begins
        // with spaces.
        QTest::newRow("spaces at a break dropped") << QStringLiteral("ab    cd") << 4
                                                   << QList<WrappedLine>{{QStringLiteral("ab"), true},
                                                                         {QStringLiteral("cd"), false}};
        // A word with no space is cut every four characters, and the remainder goes on the last
        // line.
        QTest::newRow("long word") << QStringLiteral("abcdefghij") << 4
                                   << QList<WrappedLine>{{QStringLiteral("abcd"), true},
                                                         {QStringLiteral("efgh"), true},
                                                         {QStringLiteral("ij"), false}};
        // The break comes at the space right after the last piece that fits,
        // not at an earlier one.
        QTest::newRow("at the space after what fits") << QStringLiteral("ab cd efgh") << 5
                                                      << QList<WrappedLine>{{QStringLiteral("ab cd"), true},
                                                                            {QStringLiteral("efgh"), false}};
        QTest::newRow("at the space after what fits, twice") << QStringLiteral("ab cd ef gh ij") << 5
                                                             << QList<WrappedLine>{{QStringLiteral("ab cd"), true},
                                                                                   {QStringLiteral("ef gh"), true},
                                                                                   {QStringLiteral("ij"), false}};
        // Leading spaces count toward the width: "   ab" is 5 and fits in 6, but "   ab cd" is 8.
        // Only the first line keeps the indent.
        QTest::newRow("indent kept") << QStringLiteral("   ab cd") << 6
                                     << QList<WrappedLine>{{QStringLiteral("   ab"), true},
                                                           {QStringLiteral("cd"), false}};
    }

    void wrapping()
    {
        QFETCH(QString, line);
        QFETCH(int, width);
        QFETCH(QList<WrappedLine>, expected);
        // wrapLine takes the measuring function as an argument, so these cases run without fonts
        // or a printer.
        QCOMPARE(wrapLine(line, width, characters), expected);
    }

    // Each emoji measures 2 with characters(). Two of them (4) exceed width 3, and cutting at 3
    // would split a pair, so each emoji ends up on its own line.
    void wrappingKeepsSurrogatePairsWhole()
    {
        const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");  // two UTF-16 units
        const auto lines = wrapLine(emoji + emoji + emoji, 3, characters);
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0].text, emoji);
    }

    void everyItemOnOnePageInOrder()
    {
        const LightProgram program = reportfixtures::sampleProgram();
        // The fields are, in order, class, group, number, name and notes, as the expected top line
        // below shows.
        const ReportParticulars particulars{QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("15"),
                                            QStringLiteral("Hanako"), QStringLiteral("It blinks.")};
        const auto doc = printAndRead(pageOf(program), particulars, QStringLiteral("order.pdf"));
        QVERIFY(doc.ok);
        QCOMPARE(doc.pageCount, 1);
        // Page size and all positions are in centimetres; 21 by 29.7 is A4 portrait.
        QVERIFY(qAbs(doc.pageWidth - 21.0) < 0.05);
        QVERIFY(qAbs(doc.pageHeight - 29.7) < 0.05);

        // The particulars read value first: 3 Class 2 Group 15 Number Name Hanako.
        const QString top = doc.lineAt(doc.words[doc.find(QStringLiteral("Class"))].yMin);
        QCOMPARE(top, QStringLiteral("3 Class 2 Group 15 Number Name Hanako"));

        // Each item where the page puts it (x, y of the text's top-left corner;
        // the glyph box pdftotext gives is near the line's top).
        struct Item {
            const char *text;
            double x, y;
        };
        // A coordinate of -1 is left unchecked for that item. x must match within 0.05 cm and y
        // within 0.2 cm.
        const Item items[] = {
            {"3", 2.5, 3.0},         {"Class", 3, 3.0},       {"2", 4.5, 3.0},       {"Group", 5, 3.0},
            {"15", 6.5, 3.0},        {"Number", 7, 3.0},      {"Name", 8.5, 3.0},    {"Hanako", 9.8, 3.0},
            {"Program", 2, 5.5},     {"Sensor", 11.2, 5.5},   {"Order", 2.0, 7.0},   {"01", -1, 7.5},
            {"Light", 11.2, 7.0},    {"Dark", -1, 7.6},       {"Bright", -1, 8.2},   {"Sensitivity:", -1, 8.8},
            {"Sound", 11.2, 9.4},    {"ON", -1, 10},          {"Sensitivity:", -1, 10.6},
            {"Infrared", 11.2, 11.2}, {"OFF", -1, 11.8},      {"24", -1, -1},        {"Notes", 2, 22},
            {"It", 2, -1},
        };
        for (const Item &item : items) {
            const qsizetype at = doc.nearest(QString::fromUtf8(item.text), item.x, item.y);
            QVERIFY2(at >= 0, item.text);
            const auto &w = doc.words[at];
            const QString where = QStringLiteral("%1 at %2, %3").arg(item.text).arg(w.xMin).arg(w.yMin);
            if (item.x >= 0)
                QVERIFY2(qAbs(w.xMin - item.x) < 0.05, qPrintable(where));
            if (item.y >= 0)
                QVERIFY2(qAbs(w.yMin - item.y) < 0.2, qPrintable(where));
        }
        QVERIFY(doc.words[doc.nearest(QStringLiteral("24"), 2.2, -1)].yMin >
                doc.words[doc.nearest(QStringLiteral("01"), 2.2, -1)].yMin);
        // The note text must come after the "Notes" heading, going down the page.
        QVERIFY(doc.words[doc.find(QStringLiteral("It"))].yMin > doc.words[doc.find(QStringLiteral("Notes"))].yMin);
        // The sensor lines as the page writes them.
        const double sensorTop = doc.words[doc.find(QStringLiteral("Dark"))].yMin;
        QCOMPARE(doc.lineAt(sensorTop, 0, 11),
                 QStringLiteral("- Condition 1: Dark + Flash"));
        // The layout text is read whole, so the sensor lines can be matched as complete strings.
        const QString layout = pdfwords::layoutText(m_dir.filePath(QStringLiteral("order.pdf")));
        const auto order = doc.words[doc.find(QStringLiteral("Order"))];
        const auto repeat = doc.words[doc.find(QStringLiteral("Repeat"))];
        QCOMPARE(doc.lineAt(order.yMin, 0, 0, 11), QStringLiteral("Order Repeat Light color Time"));
        // Four spaces between the words: nine letters from "Order" to "Repeat".
        const double letter = (order.xMax - order.xMin) / 5;
        QVERIFY(qAbs((repeat.xMin - order.xMin) - 9 * letter) < 0.02);
        QVERIFY(layout.contains(QStringLiteral("- Condition 2: Bright + Lights-out")));
        QVERIFY(layout.contains(QStringLiteral("- Sensitivity: -3")));
        QVERIFY(layout.contains(QStringLiteral("- Sensitivity: 5")));
    }

    void listingKeepsItsColumnsLeftOfTheSensors()
    {
        // The particulars are all empty here; only the listing's placement is checked.
        const auto doc = printAndRead(pageOf(reportfixtures::sampleProgram()), {}, QStringLiteral("listing.pdf"));
        QVERIFY(doc.ok);
        // The paper listing's 24 lines, one below the other, between the header line and "Notes".
        double lastTop = 7.4;
        const double notesTop = doc.words[doc.find(QStringLiteral("Notes"))].yMin;
        for (int k = 1; k <= 24; ++k) {
            // The number is zero-padded to two digits, so k = 3 gives "03".
            const QString number = QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
            qsizetype at = -1;
            // Numbers such as "12" also occur inside listing text ("12 cycles"), so the occurrence
            // in the left number column (x < 3 cm) is the one taken.
            for (qsizetype i = doc.find(number); i >= 0; i = doc.find(number, i + 1)) {
                if (doc.words[i].xMin < 3) {
                    at = i;
                    break;
                }
            }
            QVERIFY2(at >= 0, qPrintable(number));
            // Each numbered line must lie below the one before it, so the listing comes out in
            // order.
            QVERIFY(doc.words[at].yMin > lastTop);
            lastTop = doc.words[at].yMin;
        }
        // The last listing line must end at least 0.4 cm above the notes heading.
        QVERIFY2(lastTop + 0.4 < notesTop, qPrintable(QString::number(lastTop)));
        // Nothing of the listing reaches the sensor column.
        for (const auto &w : doc.words) {
            // Any word between the header and the last listing line that starts left of the 11 cm
            // sensor column must also end before it.
            if (w.yMin > 7.4 && w.yMin < lastTop + 0.1 && w.xMin < 11)
                QVERIFY2(w.xMax < 11.0, qPrintable(w.text + QString::number(w.xMax)));
        }
        // Fixed pitch: the time column starts at the same place on every line.
        const auto sec1 = doc.words[doc.find(QStringLiteral("1.0Sec"))];
        const auto sec3 = doc.words[doc.find(QStringLiteral("9.5Sec"))];
        // "1.0Sec" and "9.5Sec" are on different lines, so a shared left edge shows the time
        // column is aligned.
        QVERIFY(qAbs(sec1.xMin - sec3.xMin) < 0.02);
        const QString line3 = doc.lineAt(sec3.yMin, 0, 0, 11);
        QCOMPARE(line3, QStringLiteral("03 Repeat 12 cycles Light Blue 9.5Sec"));
    }

    void emptyParticularsLeaveTheLabels()
    {
        LightProgram program;
        // A default LightProgram with default particulars checks the page's empty state.
        const auto doc = printAndRead(pageOf(program), {}, QStringLiteral("empty.pdf"));
        QVERIFY(doc.ok);
        QCOMPARE(doc.pageCount, 1);
        const double top = doc.words[doc.find(QStringLiteral("Class"))].yMin;
        // With empty particulars, only the labels remain on the top line, with no values between
        // them.
        QCOMPARE(doc.lineAt(top), QStringLiteral("Class Group Number Name"));
        // 24 paper lines holding only their numbers.
        for (int k = 1; k <= 24; ++k) {
            const qsizetype at = doc.find(QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0')));
            QVERIFY(at >= 0);
            // Every paper line is still printed and holds nothing but its number.
            QCOMPARE(doc.lineAt(doc.words[at].yMin, 0, 0, 11), QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0')));
        }
        // The sensor part prints its conditions even for an empty program.
        QVERIFY(doc.find(QStringLiteral("Condition")) >= 0);
    }

    void notesWithSeveralLines()
    {
        // The notes mix CR LF and LF, and each must give one printed line.
        const ReportParticulars particulars{{}, {}, {}, {}, QStringLiteral("first\r\nsecond\nthird")};
        const auto doc = printAndRead(pageOf(LightProgram()), particulars, QStringLiteral("notes.pdf"));
        QVERIFY(doc.ok);
        const auto notes = doc.words[doc.find(QStringLiteral("Notes"))];
        const auto first = doc.words[doc.find(QStringLiteral("first"))];
        const auto second = doc.words[doc.find(QStringLiteral("second"))];
        const auto third = doc.words[doc.find(QStringLiteral("third"))];
        // One blank line between "Notes" and the notes, then one line each.
        const double pitch = second.yMin - first.yMin;
        QVERIFY(pitch > 0.4 && pitch < 0.7);
        // Two pitches from the heading to the first note mean one blank line between them.
        QVERIFY(qAbs((first.yMin - notes.yMin) - 2 * pitch) < 0.05);
        QVERIFY(qAbs((third.yMin - second.yMin) - pitch) < 0.02);
        for (const auto &w : {first, second, third})
            QVERIFY(qAbs(w.xMin - 2.0) < 0.1);
    }

    void longNotesWrapJustified()
    {
        // 280 characters of words: wrapped lines fill the width, the last does not.
        QString notes;
        // 45 copies of the six-character "light " reach 270 exactly, and then "end." closes the
        // text.
        while (notes.size() < 270)
            notes += QStringLiteral("light ");
        notes += QStringLiteral("end.");
        const ReportParticulars particulars{{}, {}, {}, {}, notes};
        const auto doc = printAndRead(pageOf(LightProgram()), particulars, QStringLiteral("justify.pdf"));
        QVERIFY(doc.ok);
        QCOMPARE(doc.pageCount, 1);
        const double firstTop = doc.words[doc.find(QStringLiteral("light"))].yMin;
        double rightmost = 0;
        for (const auto &w : doc.words) {
            // Only words within 0.05 cm of the first line's top count toward the first line's
            // right edge.
            if (qAbs(w.yMin - firstTop) < 0.05)
                rightmost = qMax(rightmost, w.xMax);
        }
        // The right margin is 21 - 2 = 19 cm; a justified line must reach it within 0.1 cm.
        QVERIFY2(qAbs(rightmost - (21.0 - 2.0)) < 0.1, qPrintable(QString::number(rightmost)));
        const auto end = doc.words[doc.find(QStringLiteral("end."))];
        // The last word must lie on a later line than the first.
        QVERIFY(end.yMin > firstTop + 0.4);
        // Nothing may go below the bottom margin at 29.7 - 2.2 = 27.5 cm.
        QVERIFY(end.yMax < 29.7 - 2.2);
    }

    void wrappedLineEndingInAFullStopIsNotWidened()
    {
        QString notes;
        // "stop. " is six characters, so 34 copies make 204 characters, ending in a space.
        while (notes.size() < 200)
            notes += QStringLiteral("stop. ");
        const auto doc = printAndRead(pageOf(LightProgram()), {{}, {}, {}, {}, notes}, QStringLiteral("stop.pdf"));
        QVERIFY(doc.ok);
        const auto first = doc.words[doc.find(QStringLiteral("stop."))];
        // "stop." is five letters wide, so a fifth of its width is one letter.
        const double letter = (first.xMax - first.xMin) / 5;
        QList<pdfwords::Word> line;
        bool wrapped = false;
        for (const auto &w : doc.words) {
            // This collects the "stop." words on the first line, and records whether any "stop."
            // sits at least 0.3 cm lower, which proves the text wrapped.
            if (w.text == QStringLiteral("stop.") && qAbs(w.yMin - first.yMin) < 0.05)
                line.append(w);
            else if (w.text == QStringLiteral("stop.") && w.yMin > first.yMin + 0.3)
                wrapped = true;
        }
        QVERIFY(wrapped);
        QVERIFY(line.size() > 2);
        // Single spaces all along the wrapped line.
        for (qsizetype i = 1; i < line.size(); ++i)
            QVERIFY(qAbs(line[i].xMin - line[i - 1].xMax - letter) < 0.02);
    }

    // An indented note that wraps: only its first line is indented; the
    // lines it wraps onto start again at the left margin.
    void wrappedNotesLinesStartAtTheMargin()
    {
        // Eight spaces of indent, then about 200 characters of "lamp", giving at least three
        // lines.
        const QString notes = QStringLiteral("        ") + repeatedWords(QStringLiteral("lamp"), 200);
        const auto doc = printAndRead(pageOf(LightProgram()), {{}, {}, {}, {}, notes}, QStringLiteral("indent.pdf"));
        QVERIFY(doc.ok);
        const QList<double> tops = notesLineTops(doc);
        QVERIFY(tops.size() >= 3);
        for (qsizetype i = 0; i < tops.size(); ++i) {
            const auto line = wordsOnLine(doc, tops[i]);
            QVERIFY(!line.isEmpty());
            if (i == 0)
                QVERIFY2(line.first().xMin > 2.5, qPrintable(QString::number(line.first().xMin)));
            else
                QVERIFY2(qAbs(line.first().xMin - 2.0) < 0.1, qPrintable(QString::number(line.first().xMin)));
        }
    }

    // Printed to a symbolic link: the report is written where the link points
    // and the link stays a link, whether the file was there before or not.
    void printedThroughALink_data()
    {
        // One row prints over an existing file; the other prints where no file is yet.
        QTest::addColumn<bool>("targetThere");
        QTest::newRow("over an old report") << true;
        QTest::newRow("a new report") << false;
    }
    void printedThroughALink()
    {
        QFETCH(bool, targetThere);
        // The test uses its own directory, so the reports folder holds nothing but this test's
        // files.
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("reports"))));
        const QString real = dir.filePath(QStringLiteral("reports/real.pdf"));
        if (targetThere) {
            QFile old(real);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        const QString link = dir.filePath(QStringLiteral("report.pdf"));
        // The link target is relative, so it resolves against the link's own directory and points
        // to reports/real.pdf.
        QVERIFY(QFile::link(QStringLiteral("reports/real.pdf"), link));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(link);
        QVERIFY(pageOf(LightProgram()).print(printer, {}));
        QVERIFY(QFileInfo(link).isSymLink());
        // symLinkTarget() gives the absolute path, which must equal the real file's path.
        QCOMPARE(QFileInfo(link).symLinkTarget(), real);
        QVERIFY(!QFileInfo(real).isSymLink());
        QVERIFY(PdfFile::isWholePdf(real));
        QVERIFY(pdfwords::read(link).find(QStringLiteral("Notes")) >= 0);
        // Listing hidden files too, real.pdf must be the only file in the folder, so nothing else
        // is left beside the report.
        QCOMPARE(QDir(dir.filePath(QStringLiteral("reports"))).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("real.pdf")});
    }

    void notesBeyondThePageGoOnOverleaf()
    {
        // Nothing is lost when a page cannot hold all the notes.
        QStringList lines;
        // Twenty note lines are more than one page holds, so the notes must carry over onto a
        // second page.
        for (int i = 1; i <= 20; ++i)
            lines << QStringLiteral("row%1").arg(i);
        const ReportParticulars particulars{{}, {}, {}, {}, lines.join(QLatin1Char('\n'))};
        const auto doc = printAndRead(pageOf(LightProgram()), particulars, QStringLiteral("overleaf.pdf"));
        QVERIFY(doc.ok);
        QCOMPARE(doc.pageCount, 2);
        for (int i = 1; i <= 20; ++i) {
            const qsizetype at = doc.find(QStringLiteral("row%1").arg(i));
            QVERIFY(at >= 0);
            // Every row stays above the bottom margin at 27.5 cm, with 0.05 cm of tolerance.
            QVERIFY(doc.words[at].yMax < 29.7 - 2.2 + 0.05);
            if (doc.words[at].page == 1)
                QVERIFY(doc.words[at].yMin > 2.1);
        }
    }

    void aFourPortraitWhateverThePrinterWasSetTo()
    {
        const QString path = m_dir.filePath(QStringLiteral("letter.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        // The printer is set to Letter, landscape, with 30 mm margins. The page must come out as
        // A4 portrait with the 2 cm margin regardless of these settings.
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setPageOrientation(QPageLayout::Landscape);
        printer.setPageMargins(QMarginsF(30, 30, 30, 30), QPageLayout::Millimeter);
        QVERIFY(pageOf(LightProgram()).print(printer, {}));
        const auto doc = pdfwords::read(path);
        QVERIFY(qAbs(doc.pageWidth - 21.0) < 0.05);
        QVERIFY(qAbs(doc.pageHeight - 29.7) < 0.05);
        const auto program = doc.words[doc.find(QStringLiteral("Program"))];
        QVERIFY(qAbs(program.xMin - 2.0) < 0.05);
    }

    void unwritableFileFails()
    {
        const ReportPage page = pageOf(LightProgram());
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_dir.filePath(QStringLiteral("no/such/folder/report.pdf")));
        // The folder does not exist, so print() must report failure.
        QVERIFY(!page.print(printer, {}));
    }

    void renderForInspection()
    {
        // Kept beside the test for a person to look at; nothing is checked here.
        const ReportParticulars particulars{QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("15"),
                                            QStringLiteral("Hanako Sato"),
                                            QStringLiteral("The light flashes when the room is dark.\n"
                                                           "Second line of notes.")};
        const QString pdf = printToPdf(pageOf(reportfixtures::sampleProgram()), particulars,
                                       QStringLiteral("inspect.pdf"));
        QVERIFY(!pdf.isEmpty());
        // The copy goes to the working directory. The old copy is removed first because
        // QFile::copy does not overwrite an existing file.
        const QString out = QDir::current().filePath(QStringLiteral("report-page"));
        QFile::remove(out + QStringLiteral(".pdf"));
        QFile::copy(pdf, out + QStringLiteral(".pdf"));
        pdfwords::renderPng(pdf, out, 100);
    }

    void rightToLeftNotesKeepTheirWordOrder_data()
    {
        QTest::addColumn<QString>("sentence");
        QTest::newRow("Hebrew") << QString::fromUtf8("האור הכחול נדלק כשהחדר חשוך ונכבה כשיש רעש");
        QTest::newRow("Arabic") << QString::fromUtf8("يضيء الضوء الأزرق عندما تكون الغرفة مظلمة");
    }

    void rightToLeftNotesKeepTheirWordOrder()
    {
        QFETCH(QString, sentence);
        // A long paragraph, then a short one.
        const QString notes = repeatedWords(sentence, 200) + QLatin1Char('\n') + sentence;
        const QString pdf = printToPdf(pageOf(LightProgram()), {{}, {}, {}, {}, notes}, QStringLiteral("rtl.pdf"));
        QVERIFY(!pdf.isEmpty());
        // Read in reading order, the notes are the text after the heading.
        const QString text = pdfwords::readingText(pdf);
        const qsizetype heading = text.indexOf(QStringLiteral("Notes"));
        QVERIFY(heading >= 0);
        // Five characters skip the word "Notes" itself. Both sides pass through asRead, so only
        // the letters and word order are compared.
        QCOMPARE(asRead(text.mid(heading + 5)), asRead(notes));

        // Every line starts at the right margin; the wrapped ones fill the width,
        // and the short paragraph keeps its natural spacing.
        const auto doc = pdfwords::read(pdf);
        QCOMPARE(doc.pageCount, 1);
        const QList<double> tops = notesLineTops(doc);
        QVERIFY(tops.size() >= 4);
        for (qsizetype i = 0; i < tops.size(); ++i) {
            const auto line = wordsOnLine(doc, tops[i]);
            const double left = line.constFirst().xMin;
            const double right = line.constLast().xMax;
            const QString where = QStringLiteral("line %1: %2 to %3").arg(i).arg(left).arg(right);
            // Right-to-left lines end at the right margin, 19 cm, within 0.15 cm.
            QVERIFY2(qAbs(right - (21.0 - 2.0)) < 0.15, qPrintable(where));
            // Lines other than the last two are justified and start at the 2 cm margin. The second
            // to last, which ends the long paragraph, is left unchecked on its left side. The last
            // line, the short paragraph, must start well right of the margin.
            if (i + 2 < tops.size())
                QVERIFY2(qAbs(left - 2.0) < 0.15, qPrintable(where));
            else if (i + 1 == tops.size())
                QVERIFY2(left > 6.0, qPrintable(where));
        }
    }

    void leftToRightNotesInARightToLeftPage_data()
    {
        // A left-to-right paragraph after a right-to-left one is set as before.
        QTest::addColumn<QString>("notes");
        // A right-to-left word, a line end, then enough "light" to wrap.
        QTest::newRow("after Hebrew") << QString::fromUtf8("שלום") + QLatin1Char('\n') +
                                             repeatedWords(QStringLiteral("light"), 120);
    }

    void leftToRightNotesInARightToLeftPage()
    {
        QFETCH(QString, notes);
        const auto doc = printAndRead(pageOf(LightProgram()), {{}, {}, {}, {}, notes}, QStringLiteral("mixed.pdf"));
        QVERIFY(doc.ok);
        const auto first = doc.words[doc.find(QStringLiteral("light"))];
        // The left-to-right paragraph still starts at the left margin, and its first line is
        // stretched to 19 cm.
        QVERIFY(qAbs(first.xMin - 2.0) < 0.1);
        const auto line = wordsOnLine(doc, first.yMin);
        QVERIFY(qAbs(line.constLast().xMax - 19.0) < 0.1);
    }

    void lastLineIsNeverStretched_data()
    {
        QTest::addColumn<QString>("notes");
        // About 110 characters of words, enough for one full line and then a last line that holds
        // "end".
        const QString words = repeatedWords(QStringLiteral("light"), 110);
        QTest::newRow("ends in a word") << words + QStringLiteral(" end");
        QTest::newRow("ends in a space") << words + QStringLiteral(" end ");
        // The trailing spaces run well past the right margin, and they must not stretch the last
        // line either.
        QTest::newRow("ends in spaces past the margin")
            << words + QStringLiteral(" end") + QString(100, QLatin1Char(' '));
        QTest::newRow("before a line end") << words + QStringLiteral(" end   \nnext");
        QTest::newRow("ends in a full stop") << words + QStringLiteral(" end.") + QString(3, QLatin1Char(' '));
    }

    void lastLineIsNeverStretched()
    {
        QFETCH(QString, notes);
        const auto doc = printAndRead(pageOf(LightProgram()), {{}, {}, {}, {}, notes}, QStringLiteral("last.pdf"));
        QVERIFY(doc.ok);
        const auto first = doc.words[doc.find(QStringLiteral("light"))];
        // "light" is five letters, so a fifth of its width is one letter.
        const double letter = (first.xMax - first.xMin) / 5;
        // The first line is full and stretched to the margin...
        QVERIFY(qAbs(wordsOnLine(doc, first.yMin).constLast().xMax - 19.0) < 0.1);
        // ...the last line of the paragraph is not: one letter's width between its words.
        qsizetype end = doc.find(QStringLiteral("end"));
        if (end < 0)
            end = doc.find(QStringLiteral("end."));
        QVERIFY(end >= 0);
        const auto line = wordsOnLine(doc, doc.words[end].yMin);
        // More than three words are needed for the spacing check to cover several gaps.
        QVERIFY(line.size() > 3);
        // The last line must lie below the first, so it really is a separate, final line.
        QVERIFY(doc.words[end].yMin > first.yMin + 0.3);
        for (qsizetype i = 1; i < line.size(); ++i)
            QVERIFY2(qAbs(line[i].xMin - line[i - 1].xMax - letter) < 0.02, qPrintable(line[i].text));
        QCOMPARE(doc.pageCount, 1);
    }

    void wrappingAlwaysMovesOn_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<WrappedLine>>("expected");
        const QList<WrappedLine> abc{
            {QStringLiteral("a"), true}, {QStringLiteral("b"), true}, {QStringLiteral("c"), false}};
        // Zero and negative widths behave like width 1: each line takes one letter, so the wrap
        // always moves forward.
        QTest::newRow("no room") << QStringLiteral("abc") << 0 << abc;
        QTest::newRow("less than no room") << QStringLiteral("abc") << -5 << abc;
        QTest::newRow("a letter wide") << QStringLiteral("abc") << 1 << abc;
        // The two spaces are dropped at the break, so only the letters make lines.
        QTest::newRow("spaces and no room")
            << QStringLiteral("a  b") << 0
            << QList<WrappedLine>{{QStringLiteral("a"), true}, {QStringLiteral("b"), false}};
        // "ab" goes alone onto its line, then the long word is cut into four-character pieces.
        QTest::newRow("long word after a short one") << QStringLiteral("ab cdefghij") << 4
                                                     << QList<WrappedLine>{{QStringLiteral("ab"), true},
                                                                           {QStringLiteral("cdef"), true},
                                                                           {QStringLiteral("ghij"), false}};
        const QString accented = QString::fromUtf8("e\xCC\x81");
        // The letter and its accent measure 2 with characters(), which is more than width 1, yet
        // they stay together on one line.
        QTest::newRow("an accent stays with its letter") << accented + accented << 1
                                                         << QList<WrappedLine>{{accented, true}, {accented, false}};
        const QString flag = QString::fromUtf8("\xF0\x9F\x87\xAF\xF0\x9F\x87\xB5");
        // Each flag measures more than width 3 with characters(), yet it is kept whole, one flag
        // per line.
        QTest::newRow("a flag stays whole") << flag + flag << 3 << QList<WrappedLine>{{flag, true}, {flag, false}};
    }

    void wrappingAlwaysMovesOn()
    {
        QFETCH(QString, line);
        QFETCH(int, width);
        QFETCH(QList<WrappedLine>, expected);
        QCOMPARE(wrapLine(line, width, characters), expected);
    }

    void wordWiderThanTheLineIsBrokenByCharacters()
    {
        QString word;
        // The 26-letter alphabet repeated until 200 is reached gives 8 copies, 208 characters.
        while (word.size() < 200)
            word += QStringLiteral("abcdefghijklmnopqrstuvwxyz");
        const auto doc = printAndRead(pageOf(LightProgram()), {{}, {}, {}, {}, QStringLiteral("go ") + word},
                                      QStringLiteral("wide.pdf"));
        QVERIFY(doc.ok);
        QCOMPARE(doc.pageCount, 1);
        const QList<double> tops = notesLineTops(doc);
        // "go" takes one line, and the 208-character word fills three more.
        QCOMPARE(tops.size(), 4);
        // "go" alone on the first line, then the word in pieces that reach the margin.
        QCOMPARE(doc.lineAt(tops[0]), QStringLiteral("go"));
        QString joined;
        for (qsizetype i = 1; i < tops.size(); ++i) {
            const auto line = wordsOnLine(doc, tops[i]);
            QCOMPARE(line.size(), 1);
            QVERIFY(qAbs(line[0].xMin - 2.0) < 0.05);
            QVERIFY(line[0].xMax < 19.05);
            // Every piece except the last reaches within 0.25 cm of the 19 cm margin, so each line
            // is filled before the word is cut.
            if (i + 1 < tops.size())
                QVERIFY(line[0].xMax > 19.0 - 0.25);
            joined += line[0].text;
        }
        // The pieces joined back together must equal the word, so no character is lost or doubled.
        QCOMPARE(joined, word);
    }

    void textWithNoRoomLeftStillEnds()
    {
        // A text placed past the right margin goes on letter by letter at the left margin.
        const QString path = m_dir.filePath(QStringLiteral("noroom.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        // The PageLayout is driven directly: startDoc before any drawing, endDoc after.
        PageLayout page;
        QVERIFY(page.startDoc(printer));
        // 20 cm is past the 19 cm right margin, so no room is left on the line where the text
        // starts.
        page.setCurrentX(20.0);
        page.setCurrentY(5.0);
        page.text(QStringLiteral("abcd"));
        QVERIFY(page.endDoc());
        const auto doc = pdfwords::read(path);
        QStringList letters;
        for (const auto &w : doc.words)
            letters << w.text;
        // All the words on the page, joined, must give exactly "abcd". That shows the call
        // returned with every letter written once.
        QCOMPARE(letters.join(QString()), QStringLiteral("abcd"));
    }

    void fitsOnOnePageIsWhatPrints_data()
    {
        QTest::addColumn<QString>("notes");
        QTest::addColumn<bool>("fits");
        // Without a final line end, up to seven lines fit. A final line end adds an empty eighth
        // line, so only up to six fit: seven lines plus '\n' makes eight and overflows.
        for (int n = 1; n <= 10; ++n) {
            QStringList rows;
            for (int i = 1; i <= n; ++i)
                rows << QStringLiteral("row%1").arg(i);
            QTest::addRow("%d lines", n) << rows.join(QLatin1Char('\n')) << (n <= 7);
            QTest::addRow("%d lines and a line end", n) << rows.join(QLatin1Char('\n')) + QLatin1Char('\n') << (n < 7);
        }
        const QString words = repeatedWords(QStringLiteral("light"), 200);
        // The wrapped paragraph leaves room for four more lines but not five.
        QTest::newRow("wrapped words and four lines") << words + QStringLiteral("\na\nb\nc\nd") << true;
        QTest::newRow("wrapped words and five lines") << words + QStringLiteral("\na\nb\nc\nd\ne") << false;
        QTest::newRow("280 characters") << QString(280, QLatin1Char('x')) << true;
        QTest::newRow("empty") << QString() << true;
    }

    void fitsOnOnePageIsWhatPrints()
    {
        QFETCH(QString, notes);
        QFETCH(bool, fits);
        const ReportPage page = pageOf(reportfixtures::sampleProgram());
        const ReportParticulars particulars{{}, {}, {}, {}, notes};
        // The prediction from fitsOnOnePage must agree with the page count that printing actually
        // produces, for every row.
        QCOMPARE(page.fitsOnOnePage(particulars), fits);
        const auto doc = printAndRead(page, particulars, QStringLiteral("fit.pdf"));
        QVERIFY(doc.ok);
        QCOMPARE(doc.pageCount == 1, fits);
    }
};

// QTEST_MAIN supplies main() and the application object that printing needs.
QTEST_MAIN(TestReportPrint)
#include "tst_reportprint.moc"
