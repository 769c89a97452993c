// SPDX-License-Identifier: GPL-3.0-or-later
// kovra-cli's link commands against the light emulator: what they print,
// their exit codes, and the reasons they give.

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <sstream>

#include "app/cli.h"
#include "link/portdiscovery.h"
#include "link/serialport.h"
#include "emulatorprocess.h"
#include "model/lightprogram.h"
#include "model/programfile.h"

using namespace kovra;
using kovra::test::EmulatorProcess;

namespace {

// What one in-process run of the command line gave back: its exit code and everything it wrote to
// stdout and stderr.
struct CliRun {
    int code;
    QString out;
    QString err;
};

// The process another user runs, as the process check sees it: alive, not ours to signal.
qint64 s_otherUsersPid = 0;

// The process check installed by the lock-file test: the pid chosen as another user's answers
// EPERM, as if alive but not signalable; every other pid goes to the real check.
int otherUsersProcessLives(qint64 pid)
{
    return pid == s_otherUsersPid ? EPERM : SerialPort::signalProcess(pid);
}

// The process id a UUCP lock file names.
qint64 readLockPid(const QString &path)
{
    QFile lock(path);
    if (!lock.open(QIODevice::ReadOnly))
        return 0;
    // Reads at most 64 bytes of the first line; trimming drops the padding before the number; an
    // unreadable file or a line that is not a number gives 0.
    return lock.readLine(64).trimmed().toLongLong();
}

// Runs runCli inside this process with string streams for stdout and stderr, so its output can be
// compared without starting the binary.
CliRun cli(const QStringList &args)
{
    std::vector<std::string> argv;
    for (const QString &a : args)
        argv.push_back(a.toStdString());
    std::ostringstream out, err;
    const int code = runCli(argv, out, err);
    return {code, QString::fromStdString(out.str()), QString::fromStdString(err.str())};
}

} // namespace

class TestCliLink final : public QObject {
    Q_OBJECT

private:
    // A temporary folder that stands as the runtime directory for every test, and holds the
    // program file and the other files the tests make.
    QTemporaryDir m_runtime;
    QString m_programPath;

private slots:
    void initTestCase()
    {
        QVERIFY(m_runtime.isValid());
        // Every run in this test then sees the temporary folder as its runtime directory, not the
        // user's.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
        m_programPath = m_runtime.filePath(QStringLiteral("program.dat"));
        LightProgram program;
        program.setLightSensor("ad", 1);
        // writeProgramFile gives back an error only on failure, so an empty result means the file
        // was written.
        QVERIFY(!writeProgramFile(program, m_programPath.toStdString()).has_value());
    }

    void portsListsTheEmulatorAsTheLight()
    {
        EmulatorProcess emulator;
        QVERIFY(emulator.start());
        const CliRun run = cli({"ports"});
        QCOMPARE(run.code, 0);
        // The listing shows the path, a tab, and the device description with the emulator's pid.
        QVERIFY2(run.out.contains(emulator.ptyPath() + "\tProlific Kovra light emulator (pid "), qPrintable(run.out));
        // The last line names the port the single-light commands would pick.
        QVERIFY(run.out.endsWith("The light would use " + emulator.ptyPath() + "\n"));
    }

    void portsWithoutLight()
    {
        // No emulator runs here, so discovery finds nothing and the run exits 1.
        const CliRun run = cli({"ports"});
        QCOMPARE(run.code, 1);
        QVERIFY(run.err.contains("no light found"));
    }

    void acceptedCommands_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("printed");
        // Each row's args hold the word PROGRAM where the program file's path goes; the test
        // replaces it before running.
        QTest::newRow("probe") << QStringList{"probe"} << "The light answered on ";
        QTest::newRow("send") << QStringList{"send", "PROGRAM"} << "Transferred\n";
        QTest::newRow("start") << QStringList{"start"} << "Start\n";
        QTest::newRow("stop") << QStringList{"stop"} << "Stop\n";
    }

    void acceptedCommands()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, printed);
        args.replaceInStrings("PROGRAM", m_programPath);
        EmulatorProcess emulator;
        QVERIFY(emulator.start());
        // Each command runs twice, once finding the light itself and once with --port naming it,
        // and both forms must give the same result.
        for (const QStringList &form : {args, args + QStringList{"--port", emulator.ptyPath()}}) {
            const CliRun run = cli(form);
            QCOMPARE(run.code, 0);
            QVERIFY2(run.out.startsWith(printed), qPrintable(run.out));
            QVERIFY(run.err.isEmpty());
        }
    }

    void failuresSayWhy_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("reason");
        // The mode column picks how the emulator misbehaves; the reason is the text the error must
        // hold.
        QTest::newRow("refused program") << "refusing" << QStringList{"send", "PROGRAM"}
                                         << "refused the program (answer -2-21-255-234-3)";
        QTest::newRow("refused start") << "refusing" << QStringList{"start"} << "refused Start";
        QTest::newRow("refused probe") << "refusing" << QStringList{"probe"} << "refused the probe";
        QTest::newRow("silent stop") << "silent" << QStringList{"stop"} << "no answer from the light";
        QTest::newRow("silent program") << "silent" << QStringList{"send", "PROGRAM"} << "no answer from the light";
        QTest::newRow("garbled start") << "garbled" << QStringList{"start"} << "to Start: -4-7-255-162-5";
        QTest::newRow("cut-off probe") << "cut-off" << QStringList{"probe"} << "to the probe: -8-10-255";
        QTest::newRow("hung up") << "hang-up" << QStringList{"send", "PROGRAM"} << "was lost during the program";
    }

    void failuresSayWhy()
    {
        QFETCH(QString, mode);
        QFETCH(QStringList, args);
        QFETCH(QString, reason);
        args.replaceInStrings("PROGRAM", m_programPath);
        // The mode is passed on to the emulator's command line.
        EmulatorProcess emulator({"--mode", mode});
        QVERIFY(emulator.start());
        const CliRun run = cli(args);
        QCOMPARE(run.code, 1);
        // Every failure must name the port it happened on and print nothing to stdout.
        QVERIFY2(run.err.contains(reason), qPrintable(run.err));
        QVERIFY(run.err.contains(emulator.ptyPath()));
        QVERIFY(run.out.isEmpty());
    }

    void lateAndSlowLightsAreHeard_data()
    {
        QTest::addColumn<QStringList>("emulatorArgs");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        // Delays of 400 and 1100 ms must still end in success; the refused Start row checks a
        // delayed-style light that says no still exits 1.
        QTest::newRow("late Stop answer") << QStringList{"--stop-delay", "400"} << QStringList{"send", "PROGRAM"} << 0;
        QTest::newRow("slow program answer") << QStringList{"--program-delay", "1100"} << QStringList{"send", "PROGRAM"}
                                             << 0;
        QTest::newRow("refused start") << QStringList{"--refuse", "start"} << QStringList{"start"} << 1;
    }

    void lateAndSlowLightsAreHeard()
    {
        QFETCH(QStringList, emulatorArgs);
        QFETCH(QStringList, args);
        QFETCH(int, code);
        args.replaceInStrings("PROGRAM", m_programPath);
        EmulatorProcess emulator(emulatorArgs);
        QVERIFY(emulator.start());
        const CliRun run = cli(args);
        QVERIFY2(run.code == code, qPrintable(run.err));
    }

    void everyLightAtOnce()
    {
        // Three lights of one class set: one accepts, one refuses, one is silent.
        EmulatorProcess good({"--count", "2"});
        EmulatorProcess refusing({"--mode", "refusing"});
        EmulatorProcess silent({"--mode", "silent"});
        for (EmulatorProcess *light : {&good, &refusing, &silent})
            QVERIFY(light->start());
        // Two of the four fail, so the whole run exits 1 while still printing one line per light.
        const CliRun mixed = cli({"send", m_programPath, "--all"});
        QCOMPARE(mixed.code, 1);
        QStringList lines = mixed.out.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 4);
        // Matching the port followed by a space or a colon keeps a path from matching a longer one
        // it starts, as /dev/pts/1 would match /dev/pts/12.
        const auto lineOf = [&lines](const QString &port) {
            for (const QString &line : lines) {
                if (line.startsWith(port + " ") || line.startsWith(port + ":"))
                    return line;
            }
            return QString();
        };
        for (const QString &port : good.ptyPaths(2))
            QVERIFY2(lineOf(port).endsWith(": Transferred"), qPrintable(mixed.out));
        QVERIFY2(lineOf(refusing.ptyPath()).endsWith(": Refused"), qPrintable(mixed.out));
        QVERIFY2(lineOf(silent.ptyPath()).endsWith(": No answer"), qPrintable(mixed.out));
        // The summary counts how many lights the program reached.
        QVERIFY(mixed.err.contains("2 of 4 lights"));

        // With the failing lights stopped only the two good ports remain, so Start must succeed on
        // exactly two.
        refusing.stop();
        silent.stop();
        const CliRun accepted = cli({"start", "--all"});
        QCOMPARE(accepted.code, 0);
        QCOMPARE(accepted.out.count(": Start\n"), 2);
    }

    void optionsMayStandBeforeTheFile()
    {
        EmulatorProcess emulator;
        QVERIFY(emulator.start());
        const CliRun one = cli({"send", "--port", emulator.ptyPath(), m_programPath});
        QCOMPARE(one.out, QStringLiteral("Transferred\n"));
        const CliRun all = cli({"send", "--all", m_programPath});
        // With --all even a single light is reported with its port path before the verdict.
        QCOMPARE(all.out, emulator.ptyPath() + QStringLiteral(": Transferred\n"));
    }

    void allWithoutLights()
    {
        // No emulator runs, so --all finds no light and exits 1.
        const CliRun run = cli({"stop", "--all"});
        QCOMPARE(run.code, 1);
        QVERIFY(run.err.contains("no light found"));
    }

    void aPortHeldElsewhereIsBusy()
    {
        EmulatorProcess emulator;
        QVERIFY(emulator.start());
        SerialPort holder;
        // The port is held open here first, so the command line must find it busy.
        QVERIFY(holder.openPort(emulator.ptyPath(), QStringLiteral("9600,n,8,1")));
        const CliRun run = cli({"probe", "--port", emulator.ptyPath()});
        QCOMPARE(run.code, 1);
        QVERIFY2(run.err.contains("cannot open " + emulator.ptyPath() + ": busy"), qPrintable(run.err));
    }

    void messagesNameThePortAndItsDevice()
    {
        EmulatorProcess emulator({"--mode", "silent"});
        QVERIFY(emulator.start());
        const QString link = m_runtime.filePath("light-link");
        // Removes any link a run before left, since QFile::link does not replace an existing file.
        QFile::remove(link);
        QVERIFY(QFile::link(emulator.ptyPath(), link));
        const CliRun run = cli({"stop", "--port", link});
        QCOMPARE(run.code, 1);
        // The error names the path as given and, in brackets, the device the link leads to.
        QVERIFY2(run.err.contains(link + " (device " + emulator.ptyPath() + ")"), qPrintable(run.err));
    }

    void noLightNoExchange()
    {
        const CliRun run = cli({"start"});
        QCOMPARE(run.code, 1);
        QVERIFY(run.err.contains("no light found"));
    }

    void portThatCannotBeOpened()
    {
        const QString missing = m_runtime.filePath("no-such-port");
        const CliRun run = cli({"probe", "--port", missing});
        QCOMPARE(run.code, 1);
        QVERIFY2(run.err.contains("cannot open " + missing + ": "), qPrintable(run.err));
    }

    void unreadableProgram()
    {
        // The program file is missing, and the error must begin with the failure to open it.
        const CliRun run = cli({"send", m_runtime.filePath("missing.dat"), "--port", "/dev/null"});
        QCOMPARE(run.code, 1);
        QVERIFY(run.err.startsWith("Open Error : "));
    }

    void wrongUsage_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("send without file") << QStringList{"send"};
        QTest::newRow("probe with file") << QStringList{"probe", "x.dat"};
        QTest::newRow("port without path") << QStringList{"start", "--port"};
        QTest::newRow("port twice") << QStringList{"stop", "--port", "a", "--port", "b"};
        QTest::newRow("empty port") << QStringList{"stop", "--port", ""};
        QTest::newRow("all with port") << QStringList{"stop", "--all", "--port", "a"};
        QTest::newRow("ports for all") << QStringList{"ports", "--all"};
    }

    void wrongUsage()
    {
        QFETCH(QStringList, args);
        // Exit code 2 stands for wrong usage, kept apart from the 1 of a failed exchange.
        QCOMPARE(cli(args).code, 2);
    }

    void usageListsTheCommands()
    {
        const CliRun run = cli({"--help"});
        // The help must mention each command and the port option.
        for (const char *command : {"ports", "probe", "send FILE", "start", "stop", "--port PATH"})
            QVERIFY2(run.out.contains(command), command);
    }

    // Two runs of kovra-cli, one after the other, on a light that answers
    // Stop late and refuses Start: each run reports its own answer.
    void stopThenStartAcrossTwoRuns_data()
    {
        // The Stop delays step through 400, 500 and 600 ms.
        QTest::addColumn<QString>("stopDelay");
        QTest::newRow("400 ms") << "400";
        QTest::newRow("500 ms") << "500";
        QTest::newRow("600 ms") << "600";
    }

    void stopThenStartAcrossTwoRuns()
    {
        QFETCH(QString, stopDelay);
        EmulatorProcess emulator({"--stop-delay", stopDelay, "--refuse", "start"});
        QVERIFY(emulator.start());
        QProcess stop;
        // The real binary runs as two separate processes, so each opens the port afresh and any
        // late Stop answer from the first run must not be taken as the second run's answer.
        stop.start(QStringLiteral(KOVRA_CLI_PATH), {"stop", "--port", emulator.ptyPath()});
        // Each run gets up to 30 seconds to finish.
        QVERIFY(stop.waitForFinished(30000));
        const QString stopped = QString::fromUtf8(stop.readAllStandardOutput());
        QCOMPARE(stop.exitCode(), 0);
        QVERIFY2(stopped.startsWith("Stop: the light answered late, after "), qPrintable(stopped));
        QProcess start;
        start.start(QStringLiteral(KOVRA_CLI_PATH), {"start", "--port", emulator.ptyPath()});
        QVERIFY(start.waitForFinished(30000));
        const QString refused = QString::fromUtf8(start.readAllStandardError());
        QCOMPARE(start.exitCode(), 1);
        // The refusal goes to stderr with the light's answer, and stdout stays empty.
        QVERIFY2(refused.contains("refused Start (answer -4-22-255-233-5)"), qPrintable(refused));
        QVERIFY(start.readAllStandardOutput().isEmpty());
    }

    // A light that does what it was asked after its window: the verdict says
    // what it did, and that it was late.
    void lateAnswersAreReportedAsLate_data()
    {
        QTest::addColumn<QStringList>("emulatorArgs");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("said");
        // Each row gives the delay, the command, the expected exit code, and the text the verdict
        // must hold.
        QTest::newRow("Start after 1 s") << QStringList{"--start-delay", "1000"} << QStringList{"start"} << 0
                                         << "Start: the light answered late, after 1.0 s";
        QTest::newRow("Stop after 1.5 s") << QStringList{"--stop-delay", "1500"} << QStringList{"stop"} << 0
                                          << "Stop: the light answered late, after 1.5 s";
        QTest::newRow("Start refused after 1 s") << QStringList{"--start-delay", "1000", "--refuse", "start"}
                                                 << QStringList{"start"} << 1
                                                 << "; the light answered late, after 1.0 s";
        QTest::newRow("program after 1.5 s") << QStringList{"--program-delay", "1500"}
                                             << QStringList{"send", "PROGRAM"} << 0 << "Transferred: the light answered late";
    }

    void lateAnswersAreReportedAsLate()
    {
        QFETCH(QStringList, emulatorArgs);
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, said);
        args.replaceInStrings("PROGRAM", m_programPath);
        EmulatorProcess emulator(emulatorArgs);
        QVERIFY(emulator.start());
        const CliRun run = cli(args + QStringList{"--port", emulator.ptyPath()});
        QCOMPARE(run.code, code);
        // A success is reported on stdout and a failure on stderr.
        const QString text = code == 0 ? run.out : run.err;
        // Timing on a busy machine may add a tenth; the words and the rest are exact.
        const QString words = said.left(said.lastIndexOf(QStringLiteral("after ")));
        QVERIFY2(text.contains(words.isEmpty() ? said : words), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("late")), qPrintable(text));
    }

    void aPathThatIsNoSerialPortSaysSo()
    {
        const QString file = m_runtime.filePath(QStringLiteral("not-a-port"));
        QFile plain(file);
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        // The device /dev/null and an ordinary empty file must both be reported as not being a
        // serial port.
        for (const QString &path : {QStringLiteral("/dev/null"), file}) {
            const CliRun run = cli({"probe", "--port", path});
            QCOMPARE(run.code, 1);
            QVERIFY2(run.err.contains("cannot open " + path + ": " + path + " is not a serial port"), qPrintable(run.err));
        }
    }

    // A UUCP lock file naming a living process keeps the port from us, and
    // stays, whoever's the process is; the port of one naming a process that
    // is gone is ours to take. Another user's process (kill says EPERM) is
    // what a run as root never meets, so the process check stands in for it.
    void uucpLockFilesOfLivingProcessesAreHonoured_data()
    {
        QTest::addColumn<QString>("holder");
        QTest::addColumn<bool>("busy");
        QTest::newRow("a living process of ours") << "emulator" << true;
        QTest::newRow("another user's living process") << "another user" << true;
        QTest::newRow("a process that is gone") << "gone" << false;
    }

    void uucpLockFilesOfLivingProcessesAreHonoured()
    {
        QFETCH(QString, holder);
        QFETCH(bool, busy);
        // The lock file goes in /run/lock, so the test is skipped where that folder cannot be
        // written.
        if (!QFileInfo(QStringLiteral("/run/lock")).isWritable())
            QSKIP("/run/lock cannot be written here");
        EmulatorProcess emulator;
        QVERIFY(emulator.start());
        QProcess gone;
        // Runs true and waits for it to end, so its pid names a process that is gone.
        gone.start(QStringLiteral("true"));
        QVERIFY(gone.waitForFinished());
        // If the finished process reports no pid, 999999 stands in for a pid with no process.
        const qint64 gonePid = gone.processId() > 0 ? gone.processId() : 999999;
        const qint64 pid = holder == QLatin1String("emulator") ? emulator.processId() : gonePid;
        // Only the other user's row sets the pid the process check answers EPERM for; 0 lets every
        // other pid through to the real check.
        s_otherUsersPid = holder == QLatin1String("another user") ? pid : 0;
        SerialPort::setProcessCheck(&otherUsersProcessLives);
        // The lock file is LCK.. followed by the device's file name, for example LCK..3 for
        // /dev/pts/3.
        const QString lockPath = QStringLiteral("/run/lock/LCK..") + QFileInfo(emulator.ptyPath()).fileName();
        QFile lock(lockPath);
        QVERIFY(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The pid is written right-aligned in ten characters and ends with a newline.
        lock.write(QStringLiteral("%1\n").arg(pid, 10).toLatin1());
        lock.close();

        const CliRun run = cli({"probe", "--port", emulator.ptyPath()});
        // The real process check comes back right after the run, before any check below can end
        // the test.
        SerialPort::setProcessCheck(nullptr);
        // Whether the lock file still names the same pid is read before the file is removed.
        const bool lockStayed = QFile::exists(lockPath) && readLockPid(lockPath) == pid;
        // The lock file is removed whatever happened, so the next row starts without it.
        QFile::remove(lockPath);
        if (busy) {
            QCOMPARE(run.code, 1);
            // A busy port's error names the pid that holds the lock.
            QVERIFY2(run.err.contains(QStringLiteral("busy: locked by PID %1").arg(pid)), qPrintable(run.err));
            QVERIFY(lockStayed);
        } else {
            QVERIFY2(run.code == 0, qPrintable(run.err));
        }
    }

    // With many lights, --all answers for each in natural port order.
    void manyLightsInNaturalOrder()
    {
        EmulatorProcess lights({"--count", "12"});
        QVERIFY(lights.start());
        QStringList ports = lights.ptyPaths(12);
        QCOMPARE(ports.size(), 12);
        const CliRun run = cli({"start", "--all"});
        QCOMPARE(run.code, 0);
        QStringList printed;
        // Keeps what comes before ": " and then before the first space, leaving just the port path
        // of each line.
        for (const QString &line : run.out.split('\n', Qt::SkipEmptyParts))
            printed << line.section(QStringLiteral(": "), 0, 0).section(QLatin1Char(' '), 0, 0);
        // Natural order compares numbers by value, so /dev/pts/2 comes before /dev/pts/10.
        std::sort(ports.begin(), ports.end(), naturalPortLess);
        QCOMPARE(printed, ports);
    }

    void theProgramWithoutAQtApplication()
    {
        EmulatorProcess emulator;
        QVERIFY(emulator.start());
        QProcess process;
        // Runs the built binary itself rather than runCli, so it starts with no Qt application of
        // this test around it.
        process.start(QStringLiteral(KOVRA_CLI_PATH), {"probe"});
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), 0);
        QVERIFY(process.readAllStandardOutput().startsWith("The light answered on "));
    }
};

// A guiless test main creates no GUI application, so no display is needed for these tests.
QTEST_GUILESS_MAIN(TestCliLink)
#include "tst_clilink.moc"
