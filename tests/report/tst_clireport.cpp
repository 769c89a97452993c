// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <sstream>

#include <signal.h>
#include <sys/resource.h>

#include "app/cli.h"
#include "model/lightprogram.h"
#include "model/programfile.h"
#include "pdfwords.h"
#include "report/reporttext.h"
#include "reportfixtures.h"

using namespace kovra;

namespace {

// What runCli returned and wrote, captured in this process.
struct Result {
    int code;
    std::string out;
    std::string err;
};

// Runs the command in-process with string streams for output and errors, so the output can be
// compared byte for byte, CR LF line ends included.
Result runCliWith(const std::vector<std::string> &args)
{
    std::ostringstream out;
    std::ostringstream err;
    const int code = runCli(args, out, err);
    return {code, out.str(), err.str()};
}

struct ChildRun {
    // Starts as crashed with code -1, so a run that times out reads as a crash.
    bool crashed = true;
    int code = -1;
    QByteArray out;
    QByteArray err;
};

// The real kovra-cli in a process of its own; env changes the inherited
// environment (an empty value removes the variable unless keepEmpty names it),
// and fileSizeLimit, when not negative, is the most it may write to any file.
ChildRun runCliProcess(const QStringList &args, const QMap<QString, QString> &env, const QStringList &keepEmpty = {},
                       qint64 fileSizeLimit = -1)
{
    QProcess cli;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (auto it = env.begin(); it != env.end(); ++it) {
        // An empty value normally removes the variable. keepEmpty lets a test set one, such as
        // DISPLAY, to the empty string, which is not the same as leaving it unset.
        if (it.value().isEmpty() && !keepEmpty.contains(it.key()))
            environment.remove(it.key());
        else
            environment.insert(it.key(), it.value());
    }
    cli.setProcessEnvironment(environment);
    if (fileSizeLimit >= 0) {
        // A full disk: writes past the limit fail with EFBIG instead of killing the process.
        cli.setChildProcessModifier([fileSizeLimit] {
            ::signal(SIGXFSZ, SIG_IGN);
            // The soft and hard limits are both set, so the child cannot raise them. RLIMIT_FSIZE
            // caps each file in bytes, so a limit of 0 lets no byte be written.
            const rlimit limit{static_cast<rlim_t>(fileSizeLimit), static_cast<rlim_t>(fileSizeLimit)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
    }
    cli.start(QStringLiteral(KOVRA_CLI_PATH), args);
    ChildRun run;
    // After two minutes the default ChildRun, marked crashed, is returned with no output read.
    if (!cli.waitForFinished(120000))
        return run;
    run.crashed = cli.exitStatus() != QProcess::NormalExit;
    run.code = cli.exitCode();
    run.out = cli.readAllStandardOutput();
    run.err = cli.readAllStandardError();
    return run;
}

// Gives row1 to rowN, so that joining them makes notes of exactly N lines.
QStringList notesLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("row%1").arg(i);
    return lines;
}

} // namespace

class TestCliReport final : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // The sample program's file, written once in initTestCase and read by every later test.
    std::string m_sample;

    // Every file goes in m_dir, a temporary folder that is removed with the test object.
    std::string path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)).toStdString(); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        LightProgram program = reportfixtures::sampleProgram();
        m_sample = path("sample.dat");
        // writeProgramFile returns std::nullopt on success; any other value is shown by QCOMPARE
        // as the failure.
        QCOMPARE(writeProgramFile(program, m_sample), std::nullopt);
    }

    void listingAndSummaryAreTheReportTexts()
    {
        // The file holds what the editor saved; reading it back gives the same texts.
        LightProgram program;
        // The program is read back from the file rather than taken from sampleProgram, so the file
        // format is part of what is compared.
        QCOMPARE(readProgramFile(program, m_sample), std::nullopt);
        ReportText texts(program);
        const std::string screen = texts.buildProgramListing();
        const std::string summary = texts.buildSensorSummary();

        const Result listing = runCliWith({"listing", m_sample});
        QCOMPARE(listing.code, 0);
        // The command's listing must match ReportText's screen listing exactly. The find below
        // pins the row with the repeat end of 12 and 9.5 s.
        QCOMPARE(listing.out, screen);
        QVERIFY(listing.out.find("  03     Repeat 12 cycles  Light Blue     9.5Sec\r\n") != std::string::npos);

        const Result paper = runCliWith({"listing", m_sample, "--paper"});
        QCOMPARE(paper.code, 0);
        // --paper selects ReportText's printed form of the listing instead of the screen form.
        QCOMPARE(paper.out, texts.printListing());

        const Result sensors = runCliWith({"summary", m_sample});
        QCOMPARE(sensors.code, 0);
        QCOMPARE(sensors.out, summary);
        QVERIFY(sensors.out.find(" - Condition 1: Dark + Flash\r\n") != std::string::npos);
    }

    // Each row gives arguments, an exit code and the start of standard error. Code 1 is a file
    // that cannot be opened or a PDF that cannot be written. Code 2 is a usage error, prefixed
    // with the program name and, for a bad value, with the option's name.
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
        // With a missing file, report fails with the open error before any PDF is attempted.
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
        // Twenty-one characters is one past the name limit, and 281 is one past the notes limit;
        // the same bounds are tried in limitsCountCharactersAsSeen.
        QTest::newRow("name too long") << QStringList{"report", sample, "--pdf", pdf, "--name", QString(21, 'n')}
                                       << 2 << "kovra-cli: --name";
        QTest::newRow("notes too long") << QStringList{"report", sample, "--pdf", pdf, "--notes", QString(281, 'n')}
                                        << 2 << "kovra-cli: --notes";
        // A PDF in a folder that does not exist must fail with the print error, so the command
        // does not create the folder.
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
        // On every error, standard output stays empty and only standard error speaks.
        QCOMPARE(r.out, std::string());
        QVERIFY2(QString::fromStdString(r.err).startsWith(errStart), r.err.c_str());
    }

    void helpListsTheCommands()
    {
        const Result r = runCliWith({"--help"});
        QCOMPARE(r.code, 0);
        // Each command's usage line, with its two-space indent, must appear in the help.
        for (const char *command : {"  listing FILE [--paper]", "  summary FILE", "  report FILE --pdf OUT.pdf"})
            QVERIFY2(r.out.find(command) != std::string::npos, command);
    }

    void reportWritesThePageHeadless()
    {
        // Skips rather than fails when pdftotext is missing, since only reading the PDF back needs
        // it.
        if (!pdfwords::toolsAvailable())
            QSKIP("pdftotext (poppler-utils) is not installed");
        // The real program, with no display and no platform chosen.
        const QString pdf = m_dir.filePath(QStringLiteral("cli.pdf"));
        QProcess cli;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // With none of these three variables set, the program has no display server and no forced
        // platform, and must still print.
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
        // A successful report writes nothing to standard output.
        QCOMPARE(cli.readAllStandardOutput(), QByteArray());

        const auto doc = pdfwords::read(pdf);
        QCOMPARE(doc.pageCount, 1);
        // The particulars line is found by its "Class" label. lineAt with its defaults gathers
        // every word at that height across the page. The expected text shows each value printed
        // before its label.
        const double top = doc.words[doc.find(QStringLiteral("Class"))].yMin;
        QCOMPARE(doc.lineAt(top), QStringLiteral("3 Class 2 Group 15 Number Name Hanako"));
        const auto three = doc.words[doc.find(QStringLiteral("03"))];
        // Taking only words whose left edge is under 11 cm keeps anything further right at that
        // height out of the compared row.
        QCOMPARE(doc.lineAt(three.yMin, 0, 0, 11), QStringLiteral("03 Repeat 12 cycles Light Blue 9.5Sec"));
        // A larger yMin is lower on the page, so the line break in --notes must put "two" below
        // "one".
        QVERIFY(doc.words[doc.find(QStringLiteral("two"))].yMin > doc.words[doc.find(QStringLiteral("one"))].yMin);
    }

    void reportOnAFullDiskFails_data()
    {
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<bool>("oldFile");
        // A limit of 0 lets no byte into any file, and 8192 lets the PDF start and then fail part
        // way. The last row puts an earlier file under the same name first.
        QTest::newRow("nothing written") << qint64(0) << false;
        QTest::newRow("cut short") << qint64(8192) << false;
        QTest::newRow("cut short over an old file") << qint64(8192) << true;
    }

    void reportOnAFullDiskFails()
    {
        QFETCH(qint64, limit);
        QFETCH(bool, oldFile);
        // Each row gets a fresh subfolder, so the leftover check sees only this run's files.
        QTemporaryDir folder(m_dir.filePath(QStringLiteral("full-XXXXXX")));
        QVERIFY(folder.isValid());
        const QString pdf = folder.filePath(QStringLiteral("report.pdf"));
        const QByteArray old("an earlier report");
        if (oldFile) {
            QFile file(pdf);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(old);
        }
        const ChildRun run = runCliProcess(
            {QStringLiteral("report"), QString::fromStdString(m_sample), QStringLiteral("--pdf"), pdf,
             QStringLiteral("--notes"), QStringLiteral("one\ntwo")},
            {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")}}, {}, limit);
        // With SIGXFSZ ignored, going past the limit makes the write fail rather than killing the
        // process, so the command must exit with code 1 of its own.
        QVERIFY(!run.crashed);
        QCOMPARE(run.code, 1);
        // The platform may warn first; the report's own message is a line of its own.
        QVERIFY2(run.err.startsWith("Print Error : cannot write " + pdf.toLocal8Bit() + '\n')
                     || run.err.contains("\nPrint Error : cannot write " + pdf.toLocal8Bit() + '\n'),
                 run.err.constData());
        // Nothing broken is left behind: no file, or the old one as it was, and no leftovers.
        const QStringList left = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        // With an earlier file, report.pdf must be the only file and keep its old bytes, so the
        // target is not truncated before a whole new PDF exists. Without one, the folder must be
        // empty: no partial PDF and no temporary file, hidden ones included.
        if (oldFile) {
            QCOMPARE(left, QStringList{QStringLiteral("report.pdf")});
            QFile file(pdf);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), old);
        } else {
            QCOMPARE(left, QStringList{});
        }
    }

    void reportReplacesAnOldFile()
    {
        if (!pdfwords::toolsAvailable())
            QSKIP("pdftotext (poppler-utils) is not installed");
        const QString pdf = m_dir.filePath(QStringLiteral("replaced.pdf"));
        {
            QFile file(pdf);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Filling the file with 200000 bytes lets the size check below tell that it was
            // replaced; a write over it in place would leave the old tail and the size at least
            // this large.
            file.write(QByteArray(200000, 'x'));
        }
        const Result r = runCliWith({"report", m_sample, "--pdf", pdf.toStdString(), "--name", "Ken"});
        QCOMPARE(r.code, 0);
        const auto doc = pdfwords::read(pdf);
        QCOMPARE(doc.pageCount, 1);
        QVERIFY(doc.find(QStringLiteral("Ken")) >= 0);
        // The new report must be smaller than the filler, proving none of the old bytes remain.
        QVERIFY(QFileInfo(pdf).size() < 200000);
    }

    void reportNeedsNoDisplay_data()
    {
        QTest::addColumn<QString>("display");
        // An empty DISPLAY is kept set but empty, because it is named in keepEmpty below; ":99" is
        // used as a display with no X server.
        QTest::newRow("empty DISPLAY") << QString();
        QTest::newRow("no X server at DISPLAY") << QStringLiteral(":99");
    }

    void reportNeedsNoDisplay()
    {
        if (!pdfwords::toolsAvailable())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QFETCH(QString, display);
        const QString pdf = m_dir.filePath(QStringLiteral("display.pdf"));
        // Removing the PDF first stops a file left by another row from satisfying the checks.
        QFile::remove(pdf);
        const ChildRun run = runCliProcess(
            {QStringLiteral("report"), QString::fromStdString(m_sample), QStringLiteral("--pdf"), pdf,
             QStringLiteral("--name"), QStringLiteral("Hanako")},
            {{QStringLiteral("DISPLAY"), display},
             {QStringLiteral("WAYLAND_DISPLAY"), QString()},
             {QStringLiteral("QT_QPA_PLATFORM"), QString()}},
            {QStringLiteral("DISPLAY")});
        QVERIFY2(!run.crashed, run.err.constData());
        QCOMPARE(run.code, 0);
        const auto doc = pdfwords::read(pdf);
        QCOMPARE(doc.pageCount, 1);
        QVERIFY(doc.find(QStringLiteral("Hanako")) >= 0);
    }

    void notesMustFitThePage_data()
    {
        QTest::addColumn<QString>("notes");
        QTest::addColumn<int>("code");
        // Seven lines fit. An eighth line, or a trailing line end that would start one, is refused
        // with code 2.
        QTest::newRow("seven lines") << notesLines(7).join(QLatin1Char('\n')) << 0;
        QTest::newRow("eight lines") << notesLines(8).join(QLatin1Char('\n')) << 2;
        QTest::newRow("ten lines") << notesLines(10).join(QLatin1Char('\n')) << 2;
        // A CR LF pair counts as one line end, so ten lines are still ten.
        QTest::newRow("ten CR LF lines") << notesLines(10).join(QStringLiteral("\r\n")) << 2;
        QTest::newRow("a line end after seven") << notesLines(7).join(QLatin1Char('\n')) + QLatin1Char('\n') << 2;
        // Three wrapped lines of words and four short ones: seven printed lines.
        QString words;
        // Six-character "light " is repeated 34 times, giving 204 characters, which is 203 after
        // trimming; by the row comment above, that wraps into three printed lines.
        while (words.size() < 200)
            words += QStringLiteral("light ");
        const QString wrapped = words.trimmed() + QLatin1Char('\n');
        QTest::newRow("wrapped lines count") << wrapped + notesLines(4).join(QLatin1Char('\n')) << 0;
        QTest::newRow("wrapped lines count too") << wrapped + notesLines(5).join(QLatin1Char('\n')) << 2;
    }

    void notesMustFitThePage()
    {
        if (!pdfwords::toolsAvailable())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QFETCH(QString, notes);
        QFETCH(int, code);
        const QString pdf = m_dir.filePath(QStringLiteral("fit.pdf"));
        // Removing the file first lets a refused run prove it wrote nothing.
        QFile::remove(pdf);
        const Result r = runCliWith({"report", m_sample, "--pdf", pdf.toStdString(), "--notes", notes.toStdString()});
        QCOMPARE(r.code, code);
        if (code == 0) {
            QCOMPARE(pdfwords::read(pdf).pageCount, 1);
        } else {
            QVERIFY2(QString::fromStdString(r.err).startsWith(QStringLiteral("kovra-cli: --notes")), r.err.c_str());
            // A refused --notes must fail before any PDF is written.
            QVERIFY(!QFile::exists(pdf));
        }
    }

    void limitsCountCharactersAsSeen_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("code");
        const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");          // two UTF-16 units
        const QString accented = QString::fromUtf8("e\xCC\x81");             // e and a combining accent
        // Twenty emoji are forty UTF-16 units yet fit the 20-character name, so the limit counts
        // characters as seen. An e with its combining accent counts as one.
        QTest::newRow("twenty emoji") << QStringLiteral("--name") << emoji.repeated(20) << 0;
        QTest::newRow("twenty-one emoji") << QStringLiteral("--name") << emoji.repeated(21) << 2;
        QTest::newRow("twenty accented letters") << QStringLiteral("--name") << accented.repeated(20) << 0;
        const QString letters(200, QLatin1Char('n'));
        // Eighty emoji plus 200 letters make exactly 280 characters, though 360 UTF-16 units;
        // eighty-one make 281.
        QTest::newRow("280 notes with emoji") << QStringLiteral("--notes") << emoji.repeated(80) + letters << 0;
        QTest::newRow("281 notes with emoji") << QStringLiteral("--notes") << emoji.repeated(81) + letters << 2;
    }

    void limitsCountCharactersAsSeen()
    {
        QFETCH(QString, option);
        QFETCH(QString, value);
        QFETCH(int, code);
        const QString pdf = m_dir.filePath(QStringLiteral("seen.pdf"));
        const Result r = runCliWith({"report", m_sample, "--pdf", pdf.toStdString(), option.toStdString(),
                                     value.toStdString()});
        // Only the exit code and, for refusals, the start of the error are checked; the PDF
        // written by passing rows is not read.
        QVERIFY2(r.code == code, r.err.c_str());
        if (code == 2)
            QVERIFY2(QString::fromStdString(r.err).startsWith(QStringLiteral("kovra-cli: ") + option), r.err.c_str());
    }

    void usageExplainsTheNotesArea()
    {
        const Result r = runCliWith({"--help"});
        QVERIFY(r.out.find("--notes must fit") != std::string::npos);
    }
};

// QTEST_MAIN supplies main, which builds the application object and runs the private slots in
// order.
QTEST_MAIN(TestCliReport)
#include "tst_clireport.moc"
