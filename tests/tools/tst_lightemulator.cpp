// SPDX-License-Identifier: GPL-3.0-or-later
// kovra-light-emulator on its own, spoken to through plain file descriptors
// on its pseudo-terminal: what it answers in each mode and with each
// command's delay and refusal, what it logs, how it plays the program it was
// sent, how it registers and unregisters itself, and the same for several
// lines in one process.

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

// Frames sent to the light, byte for byte; every test compares the light's answers with these
// exactly, so one changed byte here fails each test that uses it.
const QByteArray kProbe = bytes({8, 65, 255, 190, 9});
const QByteArray kStart = bytes({4, 100, 255, 155, 5});
const QByteArray kStop = bytes({4, 101, 255, 154, 5});
// The answers come in three pairs, as answers_data and refusesOnlyTheListedCommands_data pair
// them: kAck and kNak answer a program frame, kAck1 and kNak1 a Start or a Stop, kAck2 and kNak2 a
// probe.
const QByteArray kAck = bytes({2, 6, 255, 249, 3});
const QByteArray kNak = bytes({2, 21, 255, 234, 3});
const QByteArray kAck1 = bytes({4, 7, 255, 248, 5});
const QByteArray kNak1 = bytes({4, 22, 255, 233, 5});
const QByteArray kAck2 = bytes({8, 10, 255, 245, 9});
const QByteArray kNak2 = bytes({8, 23, 255, 232, 9});

// A 79-byte program frame with every step's colour byte at 255 and nothing else set; the "nothing
// to play" row shows that a light given this frame goes dark and ends at once.
QByteArray programFrame(bool sound)
{
    QByteArray frame(79, '\0');
    // The frame opens with byte 2 at offset 0 and closes with byte 3 at offset 78; neither of them
    // is inside the checksum.
    frame[0] = 2;
    // Offsets 1 to 24 are the 24 steps' colour bytes; programFrameOf overwrites only the ones it
    // is given and leaves the rest at 255.
    for (int k = 1; k <= 24; ++k)
        frame[k] = static_cast<char>(255);
    // The sound byte; answers_data and refusesOnlyTheListedCommands send programFrame(true), and
    // the other tests send it with sound off.
    frame[74] = sound ? 1 : 0;
    frame[76] = static_cast<char>(255);
    // The checksum is the XOR of offsets 1 to 76. The 24 bytes of 255 cancel in pairs to 0, so
    // with sound off the sum is 255 (from offset 76), and with sound on it is 1 ^ 255 = 254.
    quint8 sum = 0;
    for (int i = 1; i <= 76; ++i)
        sum ^= static_cast<quint8>(frame[i]);
    // Stored at offset 77; answers_data flips its lowest bit to make a frame the light must refuse
    // with kNak.
    frame[77] = static_cast<char>(sum);
    frame[78] = 3;
    return frame;
}

// A program frame holding only the bytes given, (offset, value) pairs: the
// colour of step k at k, its time at 24 + k, its repeat byte at 48 + k.
QByteArray programFrameOf(std::initializer_list<std::pair<int, int>> bytes)
{
    // It starts from a frame with sound off, so every frame built here has the sound byte at 0.
    QByteArray frame = programFrame(false);
    for (auto [offset, value] : bytes)
        frame[offset] = static_cast<char>(value);
    // The checksum must be worked out again after the overwrites, because the one programFrame
    // stored covers the old bytes; without this, every frame built here would get kNak as a bad
    // checksum.
    quint8 sum = 0;
    for (int i = 1; i <= 76; ++i)
        sum ^= static_cast<quint8>(frame[i]);
    frame[77] = static_cast<char>(sum);
    return frame;
}

// Red 0.5 s and Yellow 1.0 s twice over (a start on step 1, an end of count 2
// on step 2), then "Lights off" 0.5 s: 3.5 s in all.
const QByteArray kTwoRounds = programFrameOf({{1, 1}, {2, 4}, {3, 0}, {25, 1}, {26, 2}, {27, 1}, {49, 64}, {50, 194}});
// Red 0.5 s, then Blue 0.5 s, repeated without end.
const QByteArray kEndless = programFrameOf({{1, 1}, {2, 3}, {25, 1}, {26, 1}, {49, 64}, {50, 255}});
// A step held "on" from the start: the one change the light ever shows.
QByteArray heldFrame(int colourCode)
{
    // The rows that use this show what comes of it: code 1 shows "Red on", 2 shows "Green on" and
    // 6 shows "Purple on".
    return programFrameOf({{1, colourCode}, {25, 20}});
}

// What the light showed, from the log: "0.5 light: Yellow" and the like.
QStringList lightLines(const EmulatorProcess &emulator)
{
    // The optional "[n] " prefix matches the lines logged by the second and later lines of a
    // --count emulator; the time always has one decimal, so "0.5" matches and "0.50" does not.
    return emulator.logLines().filter(QRegularExpression(QStringLiteral("^(\\[\\d+\\] )?\\d+\\.\\d light: ")));
}

// Only printable characters and line ends: no answer to a frame slipped in.
bool isText(const QByteArray &data)
{
    // The chatty tests use this to show that no answer bytes such as 255 came in among the text.
    return std::all_of(data.begin(), data.end(),
                       [](char c) { return (c >= 0x20 && c < 0x7f) || c == '\r' || c == '\n'; });
}

// A whole NMEA position sentence, without its line end, whose checksum is right.
bool isSentence(const QByteArray &line)
{
    // Only GGA sentences with a six-digit first field match. The first capture is the body between
    // "$" and "*", and the second is the two upper-case hex digits after the "*".
    static const QRegularExpression pattern(QStringLiteral("^\\$(GPGGA,\\d{6},[^*]*)\\*([0-9A-F]{2})$"));
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(line));
    if (!match.hasMatch())
        return false;
    // The body's characters, XORed together, must equal the hex value. A body made of just "A"
    // (0x41) would need "*41".
    quint8 sum = 0;
    for (QChar c : match.captured(1))
        sum ^= static_cast<quint8>(c.toLatin1());
    return match.captured(2).toUInt(nullptr, 16) == sum;
}

// The lines that arrived whole; the first may have begun before the reading did.
QByteArrayList wholeLines(const QByteArray &data)
{
    // What follows the last '\n' is either empty or a line that is still arriving, so the last
    // element is always dropped. Data with no '\n' at all gives an empty list.
    QByteArrayList lines = data.split('\n');
    lines.removeLast();
    // The read may begin in the middle of a sentence, so a first line that does not start with '$'
    // is a piece of one and is dropped.
    if (!lines.isEmpty() && !lines.first().startsWith('$'))
        lines.removeFirst();
    for (QByteArray &line : lines)
        line.chop(line.endsWith('\r') ? 1 : 0);
    return lines;
}

// The other end of the emulator's line, as a plain raw terminal.
class RawLine final {
public:
    // O_NOCTTY keeps the pseudo-terminal from becoming this process's controlling terminal. If the
    // open fails, m_fd stays negative and isOpen reports that.
    explicit RawLine(const QString &path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY))
    {
        if (m_fd < 0)
            return;
        // Raw mode turns off echo, line buffering and byte translation, so binary frames holding
        // bytes such as 255 or a line end pass both ways unchanged.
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
    // Copying is deleted because two objects holding one descriptor would close it twice.
    RawLine(const RawLine &) = delete;
    RawLine &operator=(const RawLine &) = delete;

    bool isOpen() const { return m_fd >= 0; }
    // A short write counts as a failure, and nothing is retried. On a descriptor that failed to
    // open, write returns -1, so this returns false.
    bool send(const QByteArray &data) { return ::write(m_fd, data.constData(), data.size()) == data.size(); }

    // Reads until count bytes came, the line closed, or it went quiet: for
    // firstMs before the first byte, for 200 ms after a byte.
    QByteArray receive(int count, int firstMs = 2000)
    {
        QByteArray got;
        // A single read may take up to 256 bytes, so the result can hold more than count bytes
        // when they arrived together.
        while (got.size() < count) {
            pollfd fd{m_fd, POLLIN, 0};
            // A timeout (0) or a poll error (negative) ends the reading with what has come so far.
            // An empty result therefore means nothing arrived within firstMs.
            if (::poll(&fd, 1, got.isEmpty() ? firstMs : 200) <= 0)
                break;
            char buffer[256];
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            // A read of 0 or an error means the far end of the pseudo-terminal is gone;
            // hangsUpHalfwayThroughAProgram and aHangUpClosesOnlyItsLine rely on this to see a
            // hang-up.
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
    // Once set, this is never cleared for the life of the object.
    bool m_closed = false;
};

} // namespace

// Each test starts its own emulator through EmulatorProcess and talks to it over RawLine, or
// starts the program bare through QProcess to read its exit code and standard error. Every
// emulator registers in one private runtime folder, which registered() lists after each step.
class TestLightEmulator final : public QObject {
    Q_OBJECT

private:
    // A temporary folder used as XDG_RUNTIME_DIR, so the emulators' registrations land in a folder
    // that starts empty and is removed with it.
    QTemporaryDir m_runtime;
    QString registryFolder() const { return m_runtime.filePath(QStringLiteral("kovra")); }
    QStringList registered() const
    {
        // QDir::System is needed because the registrations are symbolic links to terminal devices,
        // which QDir::Files alone would leave out. The list comes back sorted by name, and
        // registersEachLineUnderItsOwnName compares it in that order.
        return QDir(registryFolder()).entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_runtime.isValid());
        // This is set before any test starts an emulator, so every registration the tests check
        // lands under m_runtime.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    }

    void printsItsPathAndRegistersItself()
    {
        EmulatorProcess emulator;
        QVERIFY(emulator.start());
        QVERIFY(emulator.ptyPath().startsWith(QStringLiteral("/dev/")));
        // The default name carries the emulator's process id, so two emulators running at the same
        // time register under different names.
        const QString name = QStringLiteral("Prolific Kovra light emulator (pid %1)").arg(emulator.processId());
        QCOMPARE(registered(), QStringList{name});
        const QFileInfo link(registryFolder() + QLatin1Char('/') + name);
        QVERIFY(link.isSymLink());
        QCOMPARE(link.symLinkTarget(), emulator.ptyPath());
        // Masking with 0777 drops the file-type bits from st_mode. 0700 means that only the owner
        // may list or enter the folder.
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
        // The row names give the signal: the false row ends the emulator with stop() and the true
        // row with interrupt().
        QFETCH(bool, interrupt);
        EmulatorProcess emulator;
        QVERIFY(emulator.start());
        QCOMPARE(registered().size(), 1);
        if (interrupt)
            emulator.interrupt();
        else
            emulator.stop();
        // stop() and interrupt() must return only once the process has gone, so that the registry
        // check after them sees its final state.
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
        // Flipping the checksum's lowest bit leaves everything else in the frame intact, so the
        // only fault the light can find is the checksum.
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
        // Garbled mode sends the right answer with its fourth byte XORed with 0x5a, for example
        // 245 ^ 0x5a in place of 245.
        QTest::newRow("garbled probe") << "garbled" << probe << bytes({8, 10, 255, 245 ^ 0x5a, 9});
        QTest::newRow("garbled program") << "garbled" << programFrame(false) << bytes({2, 6, 255, 249 ^ 0x5a, 3});
        // Cut-off mode sends only the first three bytes of the answer, so receive has to end by
        // going quiet rather than by reaching the byte count.
        QTest::newRow("cut-off stop") << "cut-off" << stop << bytes({4, 7, 255});
        QTest::newRow("cut-off program") << "cut-off" << programFrame(false) << bytes({2, 6, 255});
        // Slow mode sends the normal bytes, only later; the 5000 ms wait in answers() gives it
        // time to do so.
        QTest::newRow("slow probe") << "slow" << probe << bytes({8, 10, 255, 245, 9});
        // The answer's code in another family: program to run control, run control to probe, probe to program.
        QTest::newRow("wrong-family probe") << "wrong-family" << probe << bytes({2, 10, 255, 245, 3});
        QTest::newRow("wrong-family start") << "wrong-family" << start << bytes({8, 7, 255, 248, 9});
        QTest::newRow("wrong-family program") << "wrong-family" << programFrame(true) << bytes({4, 6, 255, 249, 5});
        // Stray-byte mode sends 127 ahead of an otherwise normal answer.
        QTest::newRow("stray-byte stop") << "stray-byte" << stop << bytes({127, 4, 7, 255, 248, 5});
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
        // The wait before the first byte is 5000 ms rather than the 2000 ms default, to cover the
        // slow mode.
        QCOMPARE(line.receive(static_cast<int>(answer.size()), 5000), answer);
    }

    // --garble garbles the answers of the commands listed, and only those.
    void garblesOnlyTheCommandsListed()
    {
        EmulatorProcess emulator({"--garble", "stop"});
        QVERIFY(emulator.start());
        RawLine line(emulator.ptyPath());
        QVERIFY(line.send(kStop));
        // Start and Stop both get the answer 4 7 255 248 5, so only the command can decide which
        // of them is garbled.
        QCOMPARE(line.receive(5), bytes({4, 7, 255, 248 ^ 0x5a, 5}));
        QVERIFY(line.send(kStart));
        QCOMPARE(line.receive(5), bytes({4, 7, 255, 248, 5}));
    }

    // The deaf light never reads its line, which it fills first: nothing more
    // can be written to it.
    void aDeafLightTakesNoBytes()
    {
        EmulatorProcess emulator({"--mode", "deaf"});
        QVERIFY(emulator.start());
        // The wait for the log line ensures the line is already full before the test writes to it.
        QTRY_VERIFY(!emulator.logLines().filter(QStringLiteral("deaf: the line holds")).isEmpty());
        // Without O_NONBLOCK, this write to a full line would block the test forever; with it, the
        // write fails at once with EAGAIN.
        const int fd = ::open(QFile::encodeName(emulator.ptyPath()).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        QVERIFY(fd >= 0);
        const ssize_t written = ::write(fd, kProbe.constData(), kProbe.size());
        // errno is saved before close, which may overwrite it.
        const int error = errno;
        ::close(fd);
        QCOMPARE(written, ssize_t(-1));
        QCOMPARE(error, EAGAIN);
        QVERIFY(emulator.framesReceived().isEmpty());
    }

    void silentReceivesButNeverAnswers()
    {
        EmulatorProcess emulator({"--mode", "silent"});
        QVERIFY(emulator.start());
        RawLine line(emulator.ptyPath());
        QVERIFY(line.send(bytes({8, 65, 255, 190, 9})));
        // The wait for the log shows that the frame did arrive. Only then does the 300 ms of
        // silence prove that no answer is coming.
        QTRY_COMPARE(emulator.framesReceived(), QStringList{"Probe: 8 65 255 190 9"});
        QCOMPARE(line.receive(1, 300), QByteArray());
    }

    void logsEveryFrameAndAnswer()
    {
        EmulatorProcess emulator;
        QVERIFY(emulator.start());
        RawLine line(emulator.ptyPath());
        // The leading 7 comes before any frame, so it is dropped on its own. The two frames that
        // follow get 5-byte answers, 10 bytes in all.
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
        // The 2 begins a program frame that never ends. The test waits for the log to show it
        // dropped before it sends the probe.
        QVERIFY(line.send(bytes({2, 255, 255})));
        QTRY_VERIFY(emulator.logLines().contains("incomplete frame dropped: 2 255 255"));
        QVERIFY(line.send(bytes({8, 65, 255, 190, 9})));
        // The probe is answered normally, which shows that the dropped bytes left nothing behind
        // to spoil the next frame.
        QCOMPARE(line.receive(5), bytes({8, 10, 255, 245, 9}));
    }

    void logsToStandardErrorWithoutLogFile()
    {
        QProcess process;
        // The emulator is started bare, with only --no-register, so its log goes to standard
        // error; its first line of standard output is the pseudo-terminal's path.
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
        // Standard error is read only after the process has finished, so the whole log is in it.
        QVERIFY2(err.contains("received Stop: 4 101 255 154 5\nanswer Ack1: 4 7 255 248 5\n"), qPrintable(err));
    }

    void hangsUpHalfwayThroughAProgram()
    {
        EmulatorProcess emulator({"--mode", "hang-up"});
        QVERIFY(emulator.start());
        RawLine line(emulator.ptyPath());
        QVERIFY(line.send(bytes({8, 65, 255, 190, 9})));
        QCOMPARE(line.receive(5), bytes({8, 10, 255, 245, 9}));
        // The probe was answered normally. The program frame is where hang-up mode closes the
        // line, logging only the first half of the frame.
        QVERIFY(line.send(programFrame(false)));
        QCOMPARE(line.receive(1), QByteArray());
        QVERIFY(line.closed());
        // The emulator ends by itself after the hang-up, with exit code 0 and its registration
        // removed.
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
        // An unknown mode ends the program with exit code 2, and its complaint lists the modes it
        // knows.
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
        // Each row delays one command and follows it with a frame whose answer is due at once.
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
        // Every delay here is 1500 ms.
        EmulatorProcess emulator({option, "1500"});
        QVERIFY(emulator.start());
        RawLine line(emulator.ptyPath());
        QVERIFY(line.send(delayed + next));
        // No byte in the first 300 ms shows that the undelayed answer is held back behind the
        // delayed one.
        QCOMPARE(line.receive(1, 300), QByteArray());
        // Both answers then arrive together, in the order the frames were sent.
        QCOMPARE(line.receive(10, 5000), delayedAnswer + nextAnswer);
    }

    void aCommandsOwnDelayOverridesTheDelay()
    {
        // Every command waits 60 s except the probe, whose own delay of 0 takes precedence.
        EmulatorProcess emulator({"--delay", "60000", "--probe-delay", "0"});
        QVERIFY(emulator.start());
        RawLine line(emulator.ptyPath());
        QVERIFY(line.send(kProbe));
        QCOMPARE(line.receive(5, 5000), kAck2);
        QVERIFY(line.send(kStop));
        // The Stop is logged as received, yet it has its 60 s to wait, so no answer comes within
        // 300 ms.
        QTRY_COMPARE(emulator.framesReceived().size(), 2);
        QCOMPARE(line.receive(1, 300), QByteArray());
    }

    void refusesOnlyTheListedCommands_data()
    {
        QTest::addColumn<QString>("refused");
        // To a probe, a start, a stop and a sound program, in that order.
        QTest::addColumn<QByteArrayList>("answers");
        // A refused probe gets kNak2, a refused Start or Stop kNak1 and a refused program kNak,
        // each in the family of its command.
        QTest::newRow("start") << "start" << QByteArrayList{kAck2, kNak1, kAck1, kAck};
        QTest::newRow("stop") << "stop" << QByteArrayList{kAck2, kAck1, kNak1, kAck};
        QTest::newRow("probe and program") << "probe,program" << QByteArrayList{kNak2, kAck1, kAck1, kNak};
        // The list in this row is given in reverse order, which shows that the order does not
        // matter.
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
        // Chatty mode talks without being asked, so the test reads up to 400 bytes, or until the
        // line goes quiet, with no frame sent.
        const QByteArray heard = line.receive(400, 5000);
        QVERIFY2(isText(heard), heard.constData());
        const QByteArrayList sentences = wholeLines(heard);
        // At least three whole sentences must have come, and each one must have a correct
        // checksum.
        QVERIFY(sentences.size() >= 3);
        for (const QByteArray &sentence : sentences)
            QVERIFY2(isSentence(sentence), sentence.constData());

        // Both frames are logged as received, yet what follows on the line is still only text,
        // with no answer in it.
        QVERIFY(line.send(kProbe + programFrame(true)));
        QTRY_COMPARE(emulator.framesReceived().size(), 2);
        QCOMPARE(emulator.framesReceived().first(), QStringLiteral("Probe: 8 65 255 190 9"));
        const QByteArray after = line.receive(400, 5000);
        QVERIFY(!after.isEmpty());
        QVERIFY2(isText(after), after.constData());
    }

    void playsTheProgramItWasSentAfterStart_data()
    {
        QTest::addColumn<QByteArray>("program");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("steps, a bracket, the end")
            << kTwoRounds
            << QStringList{"0.0 light: Red",    "0.5 light: Yellow",     "1.5 light: Red",
                           "2.0 light: Yellow", "3.0 light: Lights off", "3.5 light: dark, end"};
        // Step 2 with time byte 21 logs "Green on" and nothing after it: the playing does not go
        // on past that step.
        QTest::newRow("held on") << programFrameOf({{1, 5}, {2, 2}, {3, 1}, {25, 1}, {26, 21}, {27, 1}})
                                 << QStringList{"0.0 light: Light Blue", "0.5 light: Green on"};
        QTest::newRow("nothing to play") << programFrame(false) << QStringList{"0.0 light: dark, end"};
    }

    // The light plays as the player says, at the program's own times, from
    // the Start on; the times logged are the program's, whenever the line was read.
    void playsTheProgramItWasSentAfterStart()
    {
        QFETCH(QByteArray, program);
        QFETCH(QStringList, shown);
        EmulatorProcess emulator;
        QVERIFY(emulator.start());
        RawLine line(emulator.ptyPath());
        QVERIFY(line.send(program));
        QCOMPARE(line.receive(5), kAck);
        // Accepting a program shows nothing on the light; only the Start begins the playing.
        QVERIFY(lightLines(emulator).isEmpty());
        QVERIFY(line.send(kStart));
        QCOMPARE(line.receive(5), kAck1);
        // 15 s leaves room for the 3.5 s of kTwoRounds and for a slow machine.
        QTRY_COMPARE_WITH_TIMEOUT(lightLines(emulator), shown, 15000);
        const QStringList log = emulator.logLines();
        // The Start must be logged before the first light line. If that line were missing, indexOf
        // would return -1 and the check would fail.
        QVERIFY(log.indexOf("received Start: 4 100 255 155 5") < log.indexOf(shown.first()));
    }

    void aStartPlaysAgainFromTheBeginning()
    {
        EmulatorProcess emulator;
        QVERIFY(emulator.start());
        RawLine line(emulator.ptyPath());
        // Program and Start are sent in one write, and their answers, kAck and kAck1, come back
        // together in that order.
        QVERIFY(line.send(kEndless + kStart));
        QCOMPARE(line.receive(10), kAck + kAck1);
        QTRY_VERIFY_WITH_TIMEOUT(lightLines(emulator).contains("0.5 light: Blue"), 10000);
        QVERIFY(line.send(kStart));
        QCOMPARE(line.receive(5), kAck1);
        // The second Start resets the times to 0.0, so "0.0 light: Red" appears a second time.
        QTRY_VERIFY_WITH_TIMEOUT(lightLines(emulator).count("0.0 light: Red") == 2, 10000);
    }

    void stopEndsThePlaying()
    {
        EmulatorProcess emulator;
        QVERIFY(emulator.start());
        RawLine line(emulator.ptyPath());
        QVERIFY(line.send(kEndless + kStart));
        QCOMPARE(line.receive(10), kAck + kAck1);
        // Seeing "1.0 light: Red" ensures the program has already gone round once before the Stop
        // is sent.
        QTRY_VERIFY_WITH_TIMEOUT(lightLines(emulator).contains("1.0 light: Red"), 10000);
        QVERIFY(line.send(kStop));
        QCOMPARE(line.receive(5), kAck1);
        QStringList shown = lightLines(emulator);
        const QRegularExpressionMatch stopped =
            QRegularExpression(QStringLiteral("^(\\d+\\.\\d) light: dark, stopped$")).match(shown.last());
        QVERIFY2(stopped.hasMatch(), qPrintable(shown.last()));
        // The Stop came after the 1.0 s step was shown, so the time logged when it stopped is at
        // least 1.0.
        QVERIFY(stopped.captured(1).toDouble() >= 1.0);
        // The steps before the Stop came as the program has them.
        shown.removeLast();
        // kEndless shows a new step every half second, Red on even steps and Blue on odd ones, so
        // step i is shown at i / 2 seconds. For i = 3 that gives "1.5 light: Blue".
        for (qsizetype i = 0; i < shown.size(); ++i) {
            QCOMPARE(shown.at(i), QStringLiteral("%1.%2 light: %3")
                                      .arg(i / 2)
                                      .arg(i % 2 ? 5 : 0)
                                      .arg(i % 2 ? QStringLiteral("Blue") : QStringLiteral("Red")));
        }
        // Half a second more would have shown the next step.
        const QStringList before = emulator.logLines();
        // 1200 ms is longer than a 0.5 s step, so if the playing had gone on, a new line would
        // have been logged.
        QTest::qWait(1200);
        QCOMPARE(emulator.logLines(), before);
    }

    void anInterruptLogsNothingMore()
    {
        EmulatorProcess emulator;
        QVERIFY(emulator.start());
        RawLine line(emulator.ptyPath());
        QVERIFY(line.send(kEndless + kStart));
        QCOMPARE(line.receive(10), kAck + kAck1);
        QTRY_VERIFY_WITH_TIMEOUT(lightLines(emulator).contains("0.5 light: Blue"), 10000);
        emulator.interrupt();
        QVERIFY(!emulator.running());
        QCOMPARE(emulator.exitCode(), 0);
        const QStringList log = emulator.logLines();
        // The last thing logged is a step. An interrupt adds neither a "dark" line nor anything
        // else.
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d+\\.\\d light: (Red|Blue)$")).match(log.last()).hasMatch(),
                 qPrintable(log.last()));
        QVERIFY(lightLines(emulator).filter(QStringLiteral("dark")).isEmpty());
    }

    void playsOnlyAProgramItAccepted_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArrayList>("programs");
        QTest::addColumn<QStringList>("shown");
        QByteArray broken = heldFrame(1);
        broken[77] = static_cast<char>(broken[77] ^ 1);
        const QStringList redOn{"0.0 light: Red on"};
        QTest::newRow("accepted") << QStringList{} << QByteArrayList{heldFrame(1)} << redOn;
        // The second program replaces the first; only heldFrame(1), which shows Red, is played.
        QTest::newRow("the last accepted") << QStringList{} << QByteArrayList{heldFrame(2), heldFrame(1)} << redOn;
        QTest::newRow("bad checksum") << QStringList{} << QByteArrayList{broken} << QStringList{};
        QTest::newRow("bad checksum keeps the one before")
            << QStringList{} << QByteArrayList{heldFrame(2), broken} << QStringList{"0.0 light: Green on"};
        QTest::newRow("program refused") << QStringList{"--refuse", "program"} << QByteArrayList{heldFrame(1)}
                                         << QStringList{};
        QTest::newRow("start refused") << QStringList{"--refuse", "start"} << QByteArrayList{heldFrame(1)}
                                       << QStringList{};
        // The answer is garbled on the way out, but the program and the Start are still carried
        // out.
        QTest::newRow("answer garbled, yet carried out") << QStringList{"--mode", "garbled"}
                                                         << QByteArrayList{heldFrame(1)} << redOn;
        QTest::newRow("silent") << QStringList{"--mode", "silent"} << QByteArrayList{heldFrame(1)} << QStringList{};
        QTest::newRow("not a light") << QStringList{"--mode", "chatty"} << QByteArrayList{heldFrame(1)}
                                     << QStringList{};
    }

    // A Start shows the first step at once, before the next frame is read: so
    // once the Probe sent after it is logged, the log says all there is.
    void playsOnlyAProgramItAccepted()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArrayList, programs);
        QFETCH(QStringList, shown);
        EmulatorProcess emulator(arguments);
        QVERIFY(emulator.start());
        RawLine line(emulator.ptyPath());
        QVERIFY(line.send(programs.join() + kStart + kProbe));
        // The frames received are the programs plus the Start and the Probe; the log is complete
        // once all of them are there.
        QTRY_COMPARE(emulator.framesReceived().size(), programs.size() + 2);
        QCOMPARE(lightLines(emulator), shown);
    }

    void everyLinePlaysUnderItsNumber()
    {
        EmulatorProcess emulator({"--count", "2"});
        QVERIFY(emulator.start());
        // A --count emulator opens one line for each count, and the second line's path is the
        // second one given.
        const QStringList paths = emulator.ptyPaths(2);
        QCOMPARE(paths.size(), 2);
        RawLine second(paths.at(1));
        QVERIFY(second.send(heldFrame(6) + kStart));
        QCOMPARE(second.receive(10), kAck + kAck1);
        // The second line logs under the prefix "[2] ", and its first step is shown at 0.0.
        QTRY_COMPARE(lightLines(emulator), QStringList{"[2] 0.0 light: Purple on"});
    }

    // The emulator and kovra-cli play ask the same player, so the light shows
    // what the command line prints.
    void showsWhatKovraCliPlayPrints()
    {
#ifndef KOVRA_CLI_PATH
        QSKIP("kovra-cli is not built");
#else
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("two-rounds.dat"));
        QFile dat(file);
        QVERIFY(dat.open(QIODevice::WriteOnly));
        // The file holds the first 76 bytes of the frame, offsets 0 to 75.
        dat.write(kTwoRounds.left(76));
        dat.close();
        QProcess cli;
        cli.start(QStringLiteral(KOVRA_CLI_PATH), {"play", file});
        QVERIFY(cli.waitForFinished(10000));
        QCOMPARE(cli.exitCode(), 0);
        QStringList printed = QString::fromUtf8(cli.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        // kovra-cli prints " step N " and " end" where the emulator logs " light: " and " light:
        // dark, end". These rewrites let the two outputs be compared line by line.
        printed.replaceInStrings(QRegularExpression(QStringLiteral(" step \\d+ ")), QStringLiteral(" light: "));
        printed.replaceInStrings(QRegularExpression(QStringLiteral(" end$")), QStringLiteral(" light: dark, end"));

        EmulatorProcess emulator;
        QVERIFY(emulator.start());
        RawLine line(emulator.ptyPath());
        QVERIFY(line.send(kTwoRounds + kStart));
        QCOMPARE(line.receive(10), kAck + kAck1);
        QTRY_COMPARE_WITH_TIMEOUT(lightLines(emulator), printed, 15000);
#endif
    }

    void registersEachLineUnderItsOwnName_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // %1 stands for the emulator's process id.
        QTest::addColumn<QStringList>("names");
        // The first line has no number in its name; from the second on, the line's number comes
        // before the pid, or at the end of a --name.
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
        // The set holds as many paths as the list does only if all the paths differ.
        QCOMPARE(QSet<QString>(paths.begin(), paths.end()).size(), paths.size());
        for (QString &name : names)
            name.replace(QStringLiteral("%1"), QString::number(emulator.processId()));
        QCOMPARE(registered(), names);
        // Each name's link points to the line with the same index.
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
        // The lines are used from the third down to the first, so the log is in the order of use,
        // not of line number; the first line logs without a prefix.
        for (int i = 2; i >= 0; --i) {
            RawLine line(paths.at(i));
            QVERIFY(line.send(kProbe + kStop));
            // --refuse applies to every line, so each line answers the Stop with kNak1.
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
        // All three lines received frames, yet framesReceived holds only two entries.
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
        // The second line hangs up first. Its link goes away while the first line stays registered
        // and the process keeps running.
        QVERIFY(second.send(programFrame(false)));
        QCOMPARE(second.receive(1), QByteArray());
        QVERIFY(second.closed());
        const QString firstName = QStringLiteral("Prolific Kovra light emulator (pid %1)").arg(emulator.processId());
        QTRY_COMPARE(registered(), QStringList{firstName});
        QVERIFY(emulator.running());

        // The first line still answers after the second has gone. Its own hang-up then ends the
        // whole process with exit code 0.
        QVERIFY(first.send(kProbe));
        QCOMPARE(first.receive(5), kAck2);
        QVERIFY(first.send(programFrame(false)));
        QCOMPARE(first.receive(1), QByteArray());
        QVERIFY(first.closed());
        QVERIFY(emulator.waitForExit());
        QCOMPARE(emulator.exitCode(), 0);
        QVERIFY(registered().isEmpty());
        const QStringList log = emulator.logLines();
        // The second line's hang-up is logged with its prefix, and the first line's unprefixed
        // "hung up" is the last entry in the log.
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
        // One unknown name in the list is enough to refuse the whole --refuse option, and so is an
        // empty list.
        QTest::newRow("unknown command refused") << QStringList{"--refuse", "start,jump"} << refuse;
        QTest::newRow("empty refusal") << QStringList{"--refuse", ""} << refuse;
        // --count accepts only numbers from 1 to 32; 0, 33 and a word are all refused.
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
        // --no-register goes ahead of each row's arguments, and every usage error must end the
        // process with exit code 2.
        process.start(EmulatorProcess::program(), QStringList{"--no-register"} + arguments);
        QVERIFY(process.waitForFinished());
        QCOMPARE(process.exitCode(), 2);
        const QString err = QString::fromLocal8Bit(process.readAllStandardError());
        QVERIFY2(err.contains(complaint), qPrintable(err));
    }
};

// It runs the tests with a console application only, with no GUI. The .moc include is needed
// because the test class with Q_OBJECT is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestLightEmulator)
#include "tst_lightemulator.moc"
