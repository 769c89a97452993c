#include <QtTest>

#include <sstream>

#include "app/cli.h"
#include "model/lightprogram.h"
#include "model/programfile.h"
#include "pdfwords.h"
#include "report/reporttext.h"
#include "reportfixtures.h"

using namespace kovra;

namespace {

struct Result {
    int code;
    std::string out;
    std::string err;
};

Result runCliWith(const std::vector<std::string> &args)
{
    std::ostringstream out;
    std::ostringstream err;
    const int code = runCli(args, out, err);
    return {code, out.str(), err.str()};
}

} // namespace

class TestCliReport final : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::string m_sample;

    std::string path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)).toStdString(); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        LightProgram program = reportfixtures::sampleProgram();
        m_sample = path("sample.dat");
        QCOMPARE(writeProgramFile(program, m_sample), std::nullopt);
    }

    void listingAndSummaryAreTheReportTexts()
    {
        // The file holds what the editor saved; reading it back gives the same texts.
        LightProgram program;
        QCOMPARE(readProgramFile(program, m_sample), std::nullopt);
        ReportText texts(program);
        const std::string screen = texts.buildProgramListing();
        const std::string summary = texts.buildSensorSummary();

        const Result listing = runCliWith({"listing", m_sample});
        QCOMPARE(listing.code, 0);
        QCOMPARE(listing.out, screen);
        QVERIFY(listing.out.find("  03     Repeat 12 cycles  Light Blue     9.5Sec\r\n") != std::string::npos);

        const Result paper = runCliWith({"listing", m_sample, "--paper"});
        QCOMPARE(paper.code, 0);
        QCOMPARE(paper.out, texts.printListing());

        const Result sensors = runCliWith({"summary", m_sample});
        QCOMPARE(sensors.code, 0);
        QCOMPARE(sensors.out, summary);
        QVERIFY(sensors.out.find(" - Condition 1: Dark + Flash\r\n") != std::string::npos);
    }

    void errors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("errStart");
        const QString missing = m_dir.filePath(QStringLiteral("missing.dat"));
        const QString sample = QString::fromStdString(m_sample);
        const QString pdf = m_dir.filePath(QStringLiteral("x.pdf"));
        QTest::newRow("listing missing file") << QStringList{"listing", missing} << 1 << "Open Error : ";
        QTest::newRow("summary missing file") << QStringList{"summary", missing} << 1 << "Open Error : ";
        QTest::newRow("report missing file") << QStringList{"report", missing, "--pdf", pdf} << 1 << "Open Error : ";
        QTest::newRow("listing no file") << QStringList{"listing"} << 2 << "kovra-cli: ";
        QTest::newRow("listing bad option") << QStringList{"listing", sample, "--wide"} << 2 << "kovra-cli: ";
        QTest::newRow("summary extra") << QStringList{"summary", sample, "x"} << 2 << "kovra-cli: ";
        QTest::newRow("report no pdf") << QStringList{"report", sample} << 2 << "kovra-cli: ";
        QTest::newRow("report value missing") << QStringList{"report", sample, "--pdf"} << 2 << "kovra-cli: ";
        QTest::newRow("report unknown option") << QStringList{"report", sample, "--pdf", pdf, "--colour", "x"} << 2
                                               << "kovra-cli: ";
        QTest::newRow("class letters") << QStringList{"report", sample, "--pdf", pdf, "--class", "a"} << 2
                                       << "kovra-cli: --class";
        QTest::newRow("group too long") << QStringList{"report", sample, "--pdf", pdf, "--group", "123"} << 2
                                        << "kovra-cli: --group";
        QTest::newRow("name too long") << QStringList{"report", sample, "--pdf", pdf, "--name", QString(21, 'n')}
                                       << 2 << "kovra-cli: --name";
        QTest::newRow("notes too long") << QStringList{"report", sample, "--pdf", pdf, "--notes", QString(281, 'n')}
                                        << 2 << "kovra-cli: --notes";
        QTest::newRow("unwritable pdf")
            << QStringList{"report", sample, "--pdf", m_dir.filePath(QStringLiteral("none/x.pdf"))} << 1
            << "Print Error : ";
    }

    void errors()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, errStart);
        std::vector<std::string> argv;
        for (const QString &a : args)
            argv.push_back(a.toStdString());
        const Result r = runCliWith(argv);
        QCOMPARE(r.code, code);
        QCOMPARE(r.out, std::string());
        QVERIFY2(QString::fromStdString(r.err).startsWith(errStart), r.err.c_str());
    }

    void helpListsTheCommands()
    {
        const Result r = runCliWith({"--help"});
        QCOMPARE(r.code, 0);
        for (const char *command : {"  listing FILE [--paper]", "  summary FILE", "  report FILE --pdf OUT.pdf"})
            QVERIFY2(r.out.find(command) != std::string::npos, command);
    }

    void reportWritesThePageHeadless()
    {
        if (!pdfwords::toolsAvailable())
            QSKIP("pdftotext (poppler-utils) is not installed");
        // The real program, with no display and no platform chosen.
        const QString pdf = m_dir.filePath(QStringLiteral("cli.pdf"));
        QProcess cli;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        cli.setProcessEnvironment(env);
        cli.start(QStringLiteral(KOVRA_CLI_PATH),
                  {QStringLiteral("report"), QString::fromStdString(m_sample), QStringLiteral("--pdf"), pdf,
                   QStringLiteral("--class"), QStringLiteral("3"), QStringLiteral("--group"), QStringLiteral("2"),
                   QStringLiteral("--number"), QStringLiteral("15"), QStringLiteral("--name"),
                   QStringLiteral("Hanako"), QStringLiteral("--notes"), QStringLiteral("one\ntwo")});
        QVERIFY(cli.waitForFinished(60000));
        QCOMPARE(cli.exitCode(), 0);
        QCOMPARE(cli.readAllStandardOutput(), QByteArray());

        const auto doc = pdfwords::read(pdf);
        QCOMPARE(doc.pageCount, 1);
        const double top = doc.words[doc.find(QStringLiteral("Class"))].yMin;
        QCOMPARE(doc.lineAt(top), QStringLiteral("3 Class 2 Group 15 Number Name Hanako"));
        const auto three = doc.words[doc.find(QStringLiteral("03"))];
        QCOMPARE(doc.lineAt(three.yMin, 0, 0, 11), QStringLiteral("03 Repeat 12 cycles Light Blue 9.5Sec"));
        QVERIFY(doc.words[doc.find(QStringLiteral("two"))].yMin > doc.words[doc.find(QStringLiteral("one"))].yMin);
    }
};

QTEST_MAIN(TestCliReport)
#include "tst_clireport.moc"
