// SPDX-License-Identifier: GPL-3.0-or-later
// The report's table (tests/report/reporttexts.json), the same rows the
// browser's core runs (web/tests/unit/reporttable.test.mjs): for a program
// in a language, the listings, the sensor summary, the heads over the paper
// listing, the sensor texts and every text of the printed page, made with
// the language's translation installed as the window installs it. The
// screen listing is measured in columns here and there (each shell measures
// it in its own font on screen); what it is made of and the rule for its
// columns are the same.
//
// And the printed page draws PrintedPage's table: every block's first word
// where the table puts the block.

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPrinter>
#include <QtTest>

#include "model/lightprogram.h"
#include "model/programfile.h"
#include "pdfwords.h"
#include "report/printedpage.h"
#include "report/reportpage.h"
#include "report/reporttext.h"
#include "report/translatedwords.h"
#include "../labelfit.h"

using namespace kovra;

namespace {

QJsonObject table()
{
    QFile file(QStringLiteral(KOVRA_REPORT_TABLE));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

QString text(const QJsonObject &object, const char *key) { return object.value(QLatin1String(key)).toString(); }

QString fromStd(const std::string &text) { return QString::fromStdString(text); }

bool readProgram(const QString &name, LightProgram &program)
{
    return !readProgramFile(program, (QStringLiteral(KOVRA_FIXTURES_DIR "/") + name).toStdString()).has_value();
}

ReportParticulars particularsOf(const QJsonObject &p)
{
    return {text(p, "classText"), text(p, "group"), text(p, "number"), text(p, "name"), text(p, "notes")};
}

PageParticulars pageParticularsOf(const ReportParticulars &p)
{
    return {p.classText.toStdString(), p.group.toStdString(), p.number.toStdString(), p.name.toStdString(),
            p.notes.toStdString()};
}

} // namespace

class TestReportTable final : public QObject {
    Q_OBJECT

private slots:
    void texts_data()
    {
        QTest::addColumn<QJsonObject>("row");
        const QJsonArray rows = table().value(QStringLiteral("rows")).toArray();
        QVERIFY(!rows.isEmpty());
        for (const QJsonValue &row : rows) {
            const QJsonObject r = row.toObject();
            QTest::newRow(qPrintable(text(r, "program") + QLatin1Char(' ') + text(r, "language"))) << r;
        }
    }

    void texts()
    {
        QFETCH(QJsonObject, row);
        test::InLanguage inLanguage(text(row, "language"));
        QVERIFY(inLanguage.loaded());
        LightProgram program;
        QVERIFY(readProgram(text(row, "program"), program));
        const ReportWords words = translatedReportWords();
        ReportText report(program, text(row, "decimal").at(0).toLatin1(), words);
        QCOMPARE(fromStd(report.buildProgramListing()), text(row, "listing"));
        QCOMPARE(fromStd(report.printListing()), text(row, "printListing"));
        QCOMPARE(fromStd(report.buildSensorSummary()), text(row, "summary"));
        QCOMPARE(fromStd(ReportText::paperHeading(words)), text(row, "paperHeading"));
        const QJsonObject sensors = row.value(QStringLiteral("sensors")).toObject();
        const SensorSummary &s = report.sensorSummary();
        QCOMPARE(fromStd(s.condition1Text), text(sensors, "condition1"));
        QCOMPARE(fromStd(s.condition2Text), text(sensors, "condition2"));
        QCOMPARE(fromStd(s.lightThresholdText), text(sensors, "lightThreshold"));
        QCOMPARE(fromStd(s.soundText), text(sensors, "sound"));
        QCOMPARE(fromStd(s.soundThresholdText), text(sensors, "soundThreshold"));
        QCOMPARE(fromStd(s.infraredText), text(sensors, "infrared"));
        // Every text of the page, the listing's lines among them.
        const ReportParticulars particulars = particularsOf(table().value(QStringLiteral("particulars")).toObject());
        const QJsonObject page = row.value(QStringLiteral("page")).toObject();
        const auto blocks = PrintedPage::blocks(words, pageParticularsOf(particulars), report.printListing(), s);
        QCOMPARE(blocks.size(), static_cast<std::size_t>(page.size()));
        for (const PageBlock &block : blocks)
            QCOMPARE(fromStd(block.text), page.value(fromStd(block.name)).toString());
    }

    // The page as printed: each block that shows a text begins where the
    // table puts it (pdftotext's box of the block's first word), each rule
    // is drawn, and nothing is printed that no block holds.
    void pageDrawsTheTable_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << QStringLiteral("en");
        QTest::newRow("Japanese") << QStringLiteral("ja");
        QTest::newRow("German") << QStringLiteral("de");
    }
    void pageDrawsTheTable()
    {
        QFETCH(QString, language);
        if (!pdfwords::toolsAvailable())
            QSKIP("pdftotext (poppler-utils) is not installed");
        test::InLanguage inLanguage(language);
        QVERIFY(inLanguage.loaded());
        LightProgram program;
        QVERIFY(readProgram(QStringLiteral("full.dat"), program));
        const ReportWords words = translatedReportWords();
        ReportText report(program, '.', words);
        report.buildProgramListing();
        report.buildSensorSummary();
        const ReportParticulars particulars = particularsOf(table().value(QStringLiteral("particulars")).toObject());
        const ReportPage page(fromStd(report.printListing()), report.sensorSummary());
        // Kept beside the other pages for a look (and to hold against the browser's print).
        const QString pdf = QStringLiteral(KOVRA_SHOTS_DIR "/page-full-%1.pdf").arg(language);
        const pdfwords::Document doc = pdfwords::printAndRead(page, particulars, pdf);
        QVERIFY(doc.ok);
        QCOMPARE(doc.pageCount, 1);

        int placed = 0;
        QStringList printed;
        for (const PageBlock &block : PrintedPage::blocks(words, pageParticularsOf(particulars),
                                                            report.printListing(), report.sensorSummary())) {
            const QStringList blockWords = fromStd(block.text).split(QRegularExpression(QStringLiteral("\\s+")),
                                                                     Qt::SkipEmptyParts);
            printed += blockWords;
            if (block.kind == PageBlock::Kind::Rule || blockWords.isEmpty())
                continue;
            // Spaces before the first word are letters of the fixed-pitch font.
            const qsizetype indent = fromStd(block.text).indexOf(blockWords.first());
            const double x = block.x + indent * PrintedPage::textHeight() * PrintedPage::kLetterWidthEm;
            const qsizetype at = doc.nearest(blockWords.first(), x, block.y);
            const QString where = QStringLiteral("%1 \"%2\"").arg(fromStd(block.name), blockWords.first());
            QVERIFY2(at >= 0, qPrintable(where));
            const pdfwords::Word &w = doc.words[at];
            QVERIFY2(qAbs(w.xMin - x) < 0.05, qPrintable(where + QStringLiteral(" at x %1").arg(w.xMin)));
            QVERIFY2(qAbs(w.yMin - block.y) < 0.2, qPrintable(where + QStringLiteral(" at y %1").arg(w.yMin)));
            QVERIFY2(w.xMax <= block.right + 0.05, qPrintable(where));
            ++placed;
        }
        QVERIFY(placed >= 20);
        for (const pdfwords::Word &w : doc.words)
            QVERIFY2(printed.contains(w.text), qPrintable(w.text));
    }
};

QTEST_MAIN(TestReportTable)
#include "tst_reporttable.moc"
