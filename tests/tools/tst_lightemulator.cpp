// kovra-light-emulator on its own, spoken to through plain file descriptors
// on its pseudo-terminal: what it answers in each mode and with each
// command's delay and refusal, what it logs, how it registers and
// unregisters itself, and the same for several lines in one process.

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include "../bytes.h"
#include "emulatorprocess.h"

using kovra::test::EmulatorProcess;

namespace {

using kovra::test::bytes;

const QByteArray kProbe = bytes({8, 65, 255, 190, 9});
const QByteArray kStart = bytes({4, 100, 255, 155, 5});
const QByteArray kStop = bytes({4, 101, 255, 154, 5});
const QByteArray kAck = bytes({2, 6, 255, 249, 3});
const QByteArray kNak = bytes({2, 21, 255, 234, 3});
const QByteArray kAck1 = bytes({4, 7, 255, 248, 5});
const QByteArray kNak1 = bytes({4, 22, 255, 233, 5});
const QByteArray kAck2 = bytes({8, 10, 255, 245, 9});
const QByteArray kNak2 = bytes({8, 23, 255, 232, 9});

QByteArray programFrame(bool sound)
{
    QByteArray frame(79, '\0');
    frame[0] = 2;
    for (int k = 1; k <= 24; ++k)
        frame[k] = static_cast<char>(255);
    frame[74] = sound ? 1 : 0;
    frame[76] = static_cast<char>(255);
    quint8 sum = 0;
    for (int i = 1; i <= 76; ++i)
        sum ^= static_cast<quint8>(frame[i]);
    frame[77] = static_cast<char>(sum);
    frame[78] = 3;
    return frame;
}

// Only printable characters and line ends: no answer to a frame slipped in.
bool isText(const QByteArray &data)
{
    return std::all_of(data.begin(), data.end(),
                       [](char c) { return (c >= 0x20 && c < 0x7f) || c == '\r' || c == '\n'; });
}

// A whole NMEA position sentence, without its line end, whose checksum is right.
bool isSentence(const QByteArray &line)
{
    static const QRegularExpression pattern(QStringLiteral("^\\$(GPGGA,\\d{6},[^*]*)\\*([0-9A-F]{2})$"));
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(line));
    if (!match.hasMatch())
        return false;
    quint8 sum = 0;
    for (QChar c : match.captured(1))
        sum ^= static_cast<quint8>(c.toLatin1());
    return match.captured(2).toUInt(nullptr, 16) == sum;
}

// The lines that arrived whole; the first may have begun before the reading did.
QByteArrayList wholeLines(const QByteArray &data)
{
    QByteArrayList lines = data.split('\n');
    lines.removeLast();
    if (!lines.isEmpty() && !lines.first().startsWith('$'))
        lines.removeFirst();
    for (QByteArray &line : lines)
        line.chop(line.endsWith('\r') ? 1 : 0);
    return lines;
}

// The other end of the emulator's line, as a plain raw terminal.
class RawLine final {
public:
    explicit RawLine(const QString &path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY))
    {
        if (m_fd < 0)
            return;
        termios settings{};
        ::tcgetattr(m_fd, &settings);
        ::cfmakeraw(&settings);
        ::tcsetattr(m_fd, TCSANOW, &settings);
    }
    ~RawLine()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    RawLine(const RawLine &) = delete;
    RawLine &operator=(const RawLine &) = delete;

    bool isOpen() const { return m_fd >= 0; }
    bool send(const QByteArray &data) { return ::write(m_fd, data.constData(), data.size()) == data.size(); }

    // Reads until count bytes came, the line closed, or it went quiet: for
    // firstMs before the first byte, for 200 ms after a byte.
    QByteArray receive(int count, int firstMs = 2000)
    {
        QByteArray got;
        while (got.size() < count) {
            pollfd fd{m_fd, POLLIN, 0};
            if (::poll(&fd, 1, got.isEmpty() ? firstMs : 200) <= 0)
                break;
            char buffer[256];
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n <= 0) {
                m_closed = true;
                break;
            }
            got.append(buffer, n);
        }
        return got;
    }
    bool closed() const { return m_closed; }

private:
    int m_fd = -1;
    bool m_closed = false;
};

} // namespace

class TestLightEmulator final : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_runtime;
    QString registryFolder() const { return m_runtime.filePath(QStringLiteral("kovra")); }
    QStringList registered() const
    {
        return QDir(registryFolder()).entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_runtime.isValid());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    }

    void printsItsPathAndRegistersItself()
    {
        EmulatorProcess emulator;
        QVERIFY(emulator.start());
        QVERIFY(emulator.ptyPath().startsWith(QStringLiteral("/dev/")));
        const QString name = QStringLiteral("Prolific Kovra light emulator (pid %1)").arg(emulator.processId());
        QCOMPARE(registered(), QStringList{name});
        const QFileInfo link(registryFolder() + QLatin1Char('/') + name);
        QVERIFY(link.isSymLink());
        QCOMPARE(link.symLinkTarget(), emulator.ptyPath());
        struct stat folder {};
        QCOMPARE(::stat(QFile::encodeName(registryFolder()).constData(), &folder), 0);
        QCOMPARE(folder.st_mode & 0777, 0700u);
    }

    void unregistersWhenAskedToEnd_data()
    {
        QTest::addColumn<bool>("interrupt");
        QTest::newRow("SIGTERM") << false;
        QTest::newRow("SIGINT") << true;
    }

    void unregistersWhenAskedToEnd()
    {
        QFETCH(bool, interrupt);
        EmulatorProcess emulator;
        QVERIFY(emulator.start());
        QCOMPARE(registered().size(), 1);
        if (interrupt)
            emulator.interrupt();
        else
            emulator.stop();
        QVERIFY(!emulator.running());
        QCOMPARE(emulator.exitCode(), 0);
        QVERIFY(registered().isEmpty());
    }

    void nameAndNoRegisterOptions()
    {
        {
            EmulatorProcess named({"--name", "Prolific classroom light"});
            QVERIFY(named.start());
            QCOMPARE(registered(), QStringList{"Prolific classroom light"});
        }
        EmulatorProcess unregistered({"--no-register"});
        QVERIFY(unregistered.start());
        QVERIFY(registered().isEmpty());
    }

    void answers_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QByteArray>("answer");
        const QByteArray probe = kProbe;
        const QByteArray start = kStart;
        const QByteArray stop = kStop;
        QByteArray broken = programFrame(false);
        broken[77] = static_cast<char>(broken[77] ^ 1);

        QTest::newRow("normal probe") << "normal" << probe << bytes({8, 10, 255, 245, 9});
        QTest::newRow("normal start") << "normal" << start << bytes({4, 7, 255, 248, 5});
        QTest::newRow("normal stop") << "normal" << stop << bytes({4, 7, 255, 248, 5});
        QTest::newRow("normal program") << "normal" << programFrame(true) << bytes({2, 6, 255, 249, 3});
        QTest::newRow("normal bad checksum") << "normal" << broken << bytes({2, 21, 255, 234, 3});
        QTest::newRow("normal unknown run code") << "normal" << bytes({4, 99, 255, 156, 5}) << bytes({4, 22, 255, 233, 5});
        QTest::newRow("refusing probe") << "refusing" << probe << bytes({8, 23, 255, 232, 9});
        QTest::newRow("refusing start") << "refusing" << start << bytes({4, 22, 255, 233, 5});
        QTest::newRow("refusing program") << "refusing" << programFrame(false) << bytes({2, 21, 255, 234, 3});
        QTest::newRow("garbled probe") << "garbled" << probe << bytes({8, 10, 255, 245 ^ 0x5a, 9});
        QTest::newRow("garbled program") << "garbled" << programFrame(false) << bytes({2, 6, 255, 249 ^ 0x5a, 3});
        QTest::newRow("cut-off stop") << "cut-off" << stop << bytes({4, 7, 255});
        QTest::newRow("cut-off program") << "cut-off" << programFrame(false) << bytes({2, 6, 255});
        QTest::newRow("slow probe") << "slow" << probe << bytes({8, 10, 255, 245, 9});
    }

    void answers()
    {
        QFETCH(QString, mode);
        QFETCH(QByteArray, frame);
        QFETCH(QByteArray, answer);
        EmulatorProcess emulator({"--mode", mode});
        QVERIFY(emulator.start());
        RawLine line(emulator.ptyPath());
        QVERIFY(line.isOpen());
        QVERIFY(line.send(frame));
        QCOMPARE(line.receive(5, 5000), answer);
    }

    void silentReceivesButNeverAnswers()
    {
        EmulatorProcess emulator({"--mode", "silent"});
        QVERIFY(emulator.start());
        RawLine line(emulator.ptyPath());
        QVERIFY(line.send(bytes({8, 65, 255, 190, 9})));
        QTRY_COMPARE(emulator.framesReceived(), QStringList{"Probe: 8 65 255 190 9"});
        QCOMPARE(line.receive(1, 300), QByteArray());
    }

    void logsEveryFrameAndAnswer()
    {
        EmulatorProcess emulator;
        QVERIFY(emulator.start());
        RawLine line(emulator.ptyPath());
        QVERIFY(line.send(bytes({7, 8, 65, 255, 190, 9, 4, 100, 255, 155, 5})));
        QCOMPARE(line.receive(10).size(), 10);
        QTRY_COMPARE(emulator.logLines(), (QStringList{
                                              "stray byte dropped: 7",
                                              "received Probe: 8 65 255 190 9",
                                              "answer Ack2: 8 10 255 245 9",
                                              "received Start: 4 100 255 155 5",
                                              "answer Ack1: 4 7 255 248 5",
                                          }));
    }

    void dropsAFrameThatStopsHalfway()
    {
        EmulatorProcess emulator;
        QVERIFY(emulator.start());
        RawLine line(emulator.ptyPath());
        QVERIFY(line.send(bytes({2, 255, 255})));
        QTRY_VERIFY(emulator.logLines().contains("incomplete frame dropped: 2 255 255"));
        QVERIFY(line.send(bytes({8, 65, 255, 190, 9})));
        QCOMPARE(line.receive(5), bytes({8, 10, 255, 245, 9}));
    }

    void logsToStandardErrorWithoutLogFile()
    {
        QProcess process;
        process.start(EmulatorProcess::program(), {"--no-register"});
        QVERIFY(process.waitForStarted());
        QVERIFY(process.waitForReadyRead());
        const QString path = QString::fromLocal8Bit(process.readLine()).trimmed();
        {
            RawLine line(path);
            QVERIFY(line.send(bytes({4, 101, 255, 154, 5})));
            QCOMPARE(line.receive(5).size(), 5);
        }
        process.terminate();
        QVERIFY(process.waitForFinished());
        const QString err = QString::fromLocal8Bit(process.readAllStandardError());
        QVERIFY2(err.contains("received Stop: 4 101 255 154 5\nanswer Ack1: 4 7 255 248 5\n"), qPrintable(err));
    }

    void hangsUpHalfwayThroughAProgram()
    {
        EmulatorProcess emulator({"--mode", "hang-up"});
        QVERIFY(emulator.start());
        RawLine line(emulator.ptyPath());
        QVERIFY(line.send(bytes({8, 65, 255, 190, 9})));
        QCOMPARE(line.receive(5), bytes({8, 10, 255, 245, 9}));
        QVERIFY(line.send(programFrame(false)));
        QCOMPARE(line.receive(1), QByteArray());
        QVERIFY(line.closed());
        QVERIFY(emulator.waitForExit());
        QCOMPARE(emulator.exitCode(), 0);
        QVERIFY(registered().isEmpty());
        const QStringList log = emulator.logLines();
        QCOMPARE(log.last(), QStringLiteral("hung up"));
        QVERIFY(log.at(log.size() - 2).startsWith("received Program (first half): 2 255"));
    }

    void unknownModeIsRefused()
    {
        QProcess process;
        process.start(EmulatorProcess::program(), {"--mode", "sleepy"});
        QVERIFY(process.waitForFinished());
        QCOMPARE(process.exitCode(), 2);
        QVERIFY(process.readAllStandardError().contains("normal, silent, refusing, garbled, cut-off, slow, hang-up"));
    }

    void answersInTheOrderTheFramesCame_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QByteArray>("delayed");
        QTest::addColumn<QByteArray>("delayedAnswer");
        QTest::addColumn<QByteArray>("next");
        QTest::addColumn<QByteArray>("nextAnswer");
        QTest::newRow("probe") << "--probe-delay" << kProbe << kAck2 << kStop << kAck1;
        QTest::newRow("start") << "--start-delay" << kStart << kAck1 << kProbe << kAck2;
        QTest::newRow("stop") << "--stop-delay" << kStop << kAck1 << kProbe << kAck2;
        QTest::newRow("program") << "--program-delay" << programFrame(true) << kAck << kProbe << kAck2;
    }

    // Only the delayed command waits, yet the next frame's answer, due at
    // once, waits behind it: a light answers in order.
    void answersInTheOrderTheFramesCame()
    {
        QFETCH(QString, option);
        QFETCH(QByteArray, delayed);
        QFETCH(QByteArray, delayedAnswer);
        QFETCH(QByteArray, next);
        QFETCH(QByteArray, nextAnswer);
        EmulatorProcess emulator({option, "1500"});
        QVERIFY(emulator.start());
        RawLine line(emulator.ptyPath());
        QVERIFY(line.send(delayed + next));
        QCOMPARE(line.receive(1, 300), QByteArray());
        QCOMPARE(line.receive(10, 5000), delayedAnswer + nextAnswer);
    }

    void aCommandsOwnDelayOverridesTheDelay()
    {
        EmulatorProcess emulator({"--delay", "60000", "--probe-delay", "0"});
        QVERIFY(emulator.start());
        RawLine line(emulator.ptyPath());
        QVERIFY(line.send(kProbe));
        QCOMPARE(line.receive(5, 5000), kAck2);
        QVERIFY(line.send(kStop));
        QTRY_COMPARE(emulator.framesReceived().size(), 2);
        QCOMPARE(line.receive(1, 300), QByteArray());
    }

    void refusesOnlyTheListedCommands_data()
    {
        QTest::addColumn<QString>("refused");
        // To a probe, a start, a stop and a sound program, in that order.
        QTest::addColumn<QByteArrayList>("answers");
        QTest::newRow("start") << "start" << QByteArrayList{kAck2, kNak1, kAck1, kAck};
        QTest::newRow("stop") << "stop" << QByteArrayList{kAck2, kAck1, kNak1, kAck};
        QTest::newRow("probe and program") << "probe,program" << QByteArrayList{kNak2, kAck1, kAck1, kNak};
        QTest::newRow("all four") << "program,stop,start,probe" << QByteArrayList{kNak2, kNak1, kNak1, kNak};
    }

    void refusesOnlyTheListedCommands()
    {
        QFETCH(QString, refused);
        QFETCH(QByteArrayList, answers);
        EmulatorProcess emulator({"--refuse", refused});
        QVERIFY(emulator.start());
        RawLine line(emulator.ptyPath());
        const QByteArrayList frames{kProbe, kStart, kStop, programFrame(true)};
        for (qsizetype i = 0; i < frames.size(); ++i) {
            QVERIFY(line.send(frames.at(i)));
            QCOMPARE(line.receive(5, 5000), answers.at(i));
        }
    }

    void chattyTalksUnaskedAndAnswersNothing()
    {
        EmulatorProcess emulator({"--mode", "chatty"});
        QVERIFY(emulator.start());
        RawLine line(emulator.ptyPath());
        const QByteArray heard = line.receive(400, 5000);
        QVERIFY2(isText(heard), heard.constData());
        const QByteArrayList sentences = wholeLines(heard);
        QVERIFY(sentences.size() >= 3);
        for (const QByteArray &sentence : sentences)
            QVERIFY2(isSentence(sentence), sentence.constData());

        QVERIFY(line.send(kProbe + programFrame(true)));
        QTRY_COMPARE(emulator.framesReceived().size(), 2);
        QCOMPARE(emulator.framesReceived().first(), QStringLiteral("Probe: 8 65 255 190 9"));
        const QByteArray after = line.receive(400, 5000);
        QVERIFY(!after.isEmpty());
        QVERIFY2(isText(after), after.constData());
    }

    void registersEachLineUnderItsOwnName_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // %1 stands for the emulator's process id.
        QTest::addColumn<QStringList>("names");
        QTest::newRow("one line") << QStringList{"--count", "1"}
                                  << QStringList{"Prolific Kovra light emulator (pid %1)"};
        QTest::newRow("three lines") << QStringList{"--count", "3"}
                                     << QStringList{"Prolific Kovra light emulator (pid %1)",
                                                    "Prolific Kovra light emulator 2 (pid %1)",
                                                    "Prolific Kovra light emulator 3 (pid %1)"};
        QTest::newRow("named") << QStringList{"--count", "2", "--name", "Prolific classroom light"}
                               << QStringList{"Prolific classroom light", "Prolific classroom light 2"};
    }

    void registersEachLineUnderItsOwnName()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, names);
        EmulatorProcess emulator(arguments);
        QVERIFY(emulator.start());
        const QStringList paths = emulator.ptyPaths(names.size());
        QCOMPARE(paths.size(), names.size());
        QCOMPARE(QSet<QString>(paths.begin(), paths.end()).size(), paths.size());
        for (QString &name : names)
            name.replace(QStringLiteral("%1"), QString::number(emulator.processId()));
        QCOMPARE(registered(), names);
        for (qsizetype i = 0; i < names.size(); ++i)
            QCOMPARE(QFileInfo(registryFolder() + QLatin1Char('/') + names.at(i)).symLinkTarget(), paths.at(i));
        emulator.stop();
        QCOMPARE(emulator.exitCode(), 0);
        QVERIFY(registered().isEmpty());
    }

    void everyLineAnswersAndLogsUnderItsNumber()
    {
        EmulatorProcess emulator({"--count", "3", "--refuse", "stop"});
        QVERIFY(emulator.start());
        const QStringList paths = emulator.ptyPaths(3);
        QCOMPARE(paths.size(), 3);
        for (int i = 2; i >= 0; --i) {
            RawLine line(paths.at(i));
            QVERIFY(line.send(kProbe + kStop));
            QCOMPARE(line.receive(10), kAck2 + kNak1);
        }
        QTRY_COMPARE(emulator.logLines(), (QStringList{
                                              "[3] received Probe: 8 65 255 190 9",
                                              "[3] answer Ack2: 8 10 255 245 9",
                                              "[3] received Stop: 4 101 255 154 5",
                                              "[3] answer Nak1: 4 22 255 233 5",
                                              "[2] received Probe: 8 65 255 190 9",
                                              "[2] answer Ack2: 8 10 255 245 9",
                                              "[2] received Stop: 4 101 255 154 5",
                                              "[2] answer Nak1: 4 22 255 233 5",
                                              "received Probe: 8 65 255 190 9",
                                              "answer Ack2: 8 10 255 245 9",
                                              "received Stop: 4 101 255 154 5",
                                              "answer Nak1: 4 22 255 233 5",
                                          }));
        QCOMPARE(emulator.framesReceived(), (QStringList{"Probe: 8 65 255 190 9", "Stop: 4 101 255 154 5"}));
    }

    void aHangUpClosesOnlyItsLine()
    {
        EmulatorProcess emulator({"--count", "2", "--mode", "hang-up"});
        QVERIFY(emulator.start());
        const QStringList paths = emulator.ptyPaths(2);
        QCOMPARE(paths.size(), 2);
        RawLine first(paths.at(0));
        RawLine second(paths.at(1));
        QVERIFY(second.send(programFrame(false)));
        QCOMPARE(second.receive(1), QByteArray());
        QVERIFY(second.closed());
        const QString firstName = QStringLiteral("Prolific Kovra light emulator (pid %1)").arg(emulator.processId());
        QTRY_COMPARE(registered(), QStringList{firstName});
        QVERIFY(emulator.running());

        QVERIFY(first.send(kProbe));
        QCOMPARE(first.receive(5), kAck2);
        QVERIFY(first.send(programFrame(false)));
        QCOMPARE(first.receive(1), QByteArray());
        QVERIFY(first.closed());
        QVERIFY(emulator.waitForExit());
        QCOMPARE(emulator.exitCode(), 0);
        QVERIFY(registered().isEmpty());
        const QStringList log = emulator.logLines();
        QVERIFY(log.contains("[2] hung up"));
        QCOMPARE(log.last(), QStringLiteral("hung up"));
    }

    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("complaint");
        const QString refuse =
            QStringLiteral("--refuse takes some of probe, start, stop, program, separated by commas");
        const QString count = QStringLiteral("--count takes a number from 1 to 32");
        QTest::newRow("unknown command refused") << QStringList{"--refuse", "start,jump"} << refuse;
        QTest::newRow("empty refusal") << QStringList{"--refuse", ""} << refuse;
        QTest::newRow("no lines") << QStringList{"--count", "0"} << count;
        QTest::newRow("too many lines") << QStringList{"--count", "33"} << count;
        QTest::newRow("count in words") << QStringList{"--count", "three"} << count;
        QTest::newRow("negative delay") << QStringList{"--stop-delay", "-1"}
                                        << QStringLiteral("--stop-delay takes milliseconds");
        QTest::newRow("unknown mode") << QStringList{"--mode", "sleepy"}
                                                << QStringLiteral("slow, hang-up, chatty");
    }

    void usageErrors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, complaint);
        QProcess process;
        process.start(EmulatorProcess::program(), QStringList{"--no-register"} + arguments);
        QVERIFY(process.waitForFinished());
        QCOMPARE(process.exitCode(), 2);
        const QString err = QString::fromLocal8Bit(process.readAllStandardError());
        QVERIFY2(err.contains(complaint), qPrintable(err));
    }
};

QTEST_GUILESS_MAIN(TestLightEmulator)
#include "tst_lightemulator.moc"
