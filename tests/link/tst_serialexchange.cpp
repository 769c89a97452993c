// SPDX-License-Identifier: GPL-3.0-or-later
// The real SerialPort, link worker and DeviceLink against the light emulator
// on a real pseudo-terminal: the bytes on the line, their order, every fault
// mode, late answers, and a line that goes away.

#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "emulatorprocess.h"
#include "link/devicelink.h"
#include "link/deviceprotocol.h"
#include "link/fixedportdiscovery.h"
#include "link/linkworker.h"
#include "link/portsettings.h"
#include "link/serialport.h"
#include "model/deviceframe.h"
#include "model/lightprogram.h"

using namespace kovra;
using kovra::test::EmulatorProcess;

Q_DECLARE_METATYPE(kovra::LinkOutcome)

namespace {

const QString kProbe = QStringLiteral("Probe: 8 65 255 190 9");
const QString kStart = QStringLiteral("Start: 4 100 255 155 5");
const QString kStop = QStringLiteral("Stop: 4 101 255 154 5");

QString programLine(const LightProgram &program)
{
    QStringList values;
    for (std::uint8_t byte : buildDeviceFrame(program))
        values.append(QString::number(byte));
    return QStringLiteral("Program: ") + values.join(QLatin1Char(' '));
}

QStringList repeated(const QString &line, int times)
{
    QStringList lines;
    for (int i = 0; i < times; ++i)
        lines.append(line);
    return lines;
}

ExchangeResult runCommand(DeviceLink &link, const QString &command)
{
    LightProgram program;
    if (command == QLatin1String("plug-in"))
        return link.run(ExchangeKind::PlugIn);
    if (command == QLatin1String("probe"))
        return link.probeDevice();
    if (command == QLatin1String("start"))
        return link.startProgram();
    if (command == QLatin1String("stop"))
        return link.stopProgram();
    return link.transferProgram(program);
}

// Everything the port announces within ms, as a reply text.
QString replyWithin(SerialPort &port, int ms)
{
    QByteArray bytes;
    QObject context;
    QObject::connect(&port, &SerialPort::received, &context, [&bytes](const QByteArray &b) { bytes += b; });
    (void)QTest::qWaitFor([&bytes] { return bytes.size() >= 5; }, ms);
    return replyText(bytes);
}

// A port that nobody holds can be opened (Qt opens ports exclusively).
bool portIsFree(const QString &path)
{
    SerialPort probe;
    return probe.openPort(path, kLightPortSettings);
}

} // namespace

class TestSerialExchange final : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_runtime;

    // A link whose port is the emulator's, found by no search.
    struct Bench {
        DeviceLink link;
        explicit Bench(const QString &port) { link.setDevicePortName(port); }
    };

private slots:
    void initTestCase()
    {
        QVERIFY(m_runtime.isValid());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    }

    void portReadsTheReplyAsText()
    {
        EmulatorProcess emulator;
        QVERIFY(emulator.start());
        SerialPort port;
        QSignalSpy opened(&port, &SerialPort::portOpened);
        QVERIFY(port.openPort(emulator.ptyPath(), kLightPortSettings));
        QCOMPARE(opened.count(), 1);
        QCOMPARE(port.writeBytes(kovra::commandFrame(Command::Probe)), quint16(5));
        QCOMPARE(replyWithin(port, 2000), QStringLiteral("-8-10-255-245-9"));
        port.closePort();
        port.closePort();
        QVERIFY(!port.isOpen());
        QCOMPARE(port.writeBytes(kovra::commandFrame(Command::Probe)), quint16(0));
        QCOMPARE(port.takeInput(), QByteArray());
    }

    void closeWithoutOpenDoesNothing()
    {
        SerialPort port;
        port.closePort();
        port.closePort();
        QVERIFY(!port.isOpen());
    }

    void readWithNothingSentIsEmpty()
    {
        EmulatorProcess emulator({"--mode", "silent"});
        QVERIFY(emulator.start());
        SerialPort port;
        QVERIFY(port.openPort(emulator.ptyPath(), kLightPortSettings));
        QCOMPARE(replyWithin(port, SerialPort::kReadTotalMs), QString());
        QVERIFY(!port.connectionLost());
    }

    void missingPortFailsSilently()
    {
        SerialPort port;
        QSignalSpy refused(&port, &SerialPort::configurationRefused);
        QVERIFY(!port.openPort(m_runtime.filePath("no-such-port"), kLightPortSettings));
        QVERIFY(refused.isEmpty());
        QVERIFY(!port.lastFailure().isEmpty());
        QVERIFY(!port.isOpen());
    }

    void refusedSettingsAreShownAndThePortReleased()
    {
        EmulatorProcess emulator;
        QVERIFY(emulator.start());
        SerialPort port;
        QSignalSpy refused(&port, &SerialPort::configurationRefused);
        QVERIFY(!port.openPort(emulator.ptyPath(), QStringLiteral("9600,x,8,1")));
        QCOMPARE(refused.count(), 1);
        QCOMPARE(refused.at(0).at(0).toString(),
                 SerialPort::settingsRefusedMessage(QStringLiteral("9600,x,8,1"),
                                                    static_cast<int>(QSerialPort::UnsupportedOperationError)));
        QVERIFY(refused.at(0).at(0).toString().startsWith(QStringLiteral("无效设备 DCB 块 9600,x,8,1 错误: ")));
        QVERIFY(!port.isOpen());
        // Released: the next open succeeds.
        QVERIFY(port.openPort(emulator.ptyPath(), kLightPortSettings));
    }

    void lateReplyOfAnEarlierExchangeIsDropped()
    {
        EmulatorProcess emulator({"--delay", "400"});
        QVERIFY(emulator.start());
        SerialPort port;
        QVERIFY(port.openPort(emulator.ptyPath(), kLightPortSettings));
        port.writeBytes(kovra::commandFrame(Command::Probe));
        QCOMPARE(replyWithin(port, SerialPort::kReadTotalMs), QString());
        port.closePort();
        // The late answer reaches the line while the port is closed.
        QTRY_VERIFY(emulator.logLines().filter(QStringLiteral("answer Ack2")).size() == 1);
        QVERIFY(port.openPort(emulator.ptyPath(), kLightPortSettings));
        QCOMPARE(replyWithin(port, SerialPort::kReadTotalMs), QString());
    }

    void transferSendsStopThenTheFrameOnTwoOpenings()
    {
        EmulatorProcess emulator;
        QVERIFY(emulator.start());
        Bench bench(emulator.ptyPath());
        QSignalSpy opened(&bench.link, &DeviceLink::portOpened);
        LightProgram program;
        program.setLightSensor("ac", 2);
        const ExchangeResult result = bench.link.transferProgram(program);
        QCOMPARE(result.outcome, LinkOutcome::Accepted);
        QVERIFY(result.reply.endsWith(QStringLiteral("-2-6-255-249-3")));
        QCOMPARE(opened.count(), 2);
        QCOMPARE(emulator.framesReceived(), (QStringList{kStop, programLine(program)}));
        QVERIFY(portIsFree(emulator.ptyPath()));
    }

    void transferSendsSensorsOnlyWhilePanelsShow()
    {
        EmulatorProcess emulator;
        QVERIFY(emulator.start());
        Bench bench(emulator.ptyPath());
        LightProgram program;
        program.toggleSoundPanel();
        program.toggleInfraredPanel();
        program.clickSound(true);
        program.clickInfrared(true);
        QCOMPARE(bench.link.transferProgram(program).outcome, LinkOutcome::Accepted);
        program.toggleSoundPanel();
        program.toggleInfraredPanel();
        QCOMPARE(bench.link.transferProgram(program).outcome, LinkOutcome::Accepted);
        const QStringList frames = emulator.framesReceived();
        QCOMPARE(frames.size(), 4);
        const QStringList shown = frames[1].mid(QStringLiteral("Program: ").size()).split(QLatin1Char(' '));
        const QStringList hidden = frames[3].mid(QStringLiteral("Program: ").size()).split(QLatin1Char(' '));
        QCOMPARE(shown.size(), 79);
        QVERIFY(shown[74] != QStringLiteral("0"));
        QVERIFY(shown[75] != QStringLiteral("0"));
        QCOMPARE(hidden[74], QStringLiteral("0"));
        QCOMPARE(hidden[75], QStringLiteral("0"));
    }

    void transferTellsWhenItsFrameIsOut()
    {
        EmulatorProcess emulator;
        QVERIFY(emulator.start());
        LinkWorker worker;
        QSignalSpy written(&worker, &LinkWorker::programWritten);
        QSignalSpy finished(&worker, &LinkWorker::finished);
        LightProgram program;
        const int id = worker.request(ExchangeKind::Transfer, emulator.ptyPath(), kLightPortSettings,
                                      transferFrame(program));
        QVERIFY(worker.busy());
        QVERIFY(finished.wait(5000));
        QCOMPARE(written.count(), 1);
        QCOMPARE(written.at(0).at(0).toInt(), id);
        QCOMPARE(finished.at(0).at(0).toInt(), id);
        QVERIFY(finished.at(0).at(1).value<ExchangeResult>().accepted());
        QVERIFY(!worker.busy());
    }

    void aTransferWaitingForItsAnswerCanBeEnded_data()
    {
        QTest::addColumn<bool>("byAnotherExchange");
        QTest::newRow("another exchange begins") << true;
        QTest::newRow("the window closes") << false;
    }

    void aTransferWaitingForItsAnswerCanBeEnded()
    {
        QFETCH(bool, byAnotherExchange);
        EmulatorProcess emulator({"--program-delay", "60000"});
        QVERIFY(emulator.start());
        LinkWorker worker;
        QSignalSpy written(&worker, &LinkWorker::programWritten);
        QSignalSpy finished(&worker, &LinkWorker::finished);
        LightProgram program;
        const int transfer = worker.request(ExchangeKind::Transfer, emulator.ptyPath(), kLightPortSettings,
                                            transferFrame(program));
        QVERIFY(written.wait(5000));
        if (!byAnotherExchange) {
            worker.abort(transfer);
            QVERIFY(finished.wait(5000));
            QCOMPARE(finished.at(0).at(1).value<ExchangeResult>().outcome, LinkOutcome::ConnectionLost);
            QVERIFY(portIsFree(emulator.ptyPath()));
            return;
        }
        const int start = worker.request(ExchangeKind::Start, emulator.ptyPath(), kLightPortSettings);
        QTRY_COMPARE(finished.count(), 2);
        QCOMPARE(finished.at(0).at(0).toInt(), transfer);
        QCOMPARE(finished.at(0).at(1).value<ExchangeResult>().outcome, LinkOutcome::ConnectionLost);
        QCOMPARE(finished.at(1).at(0).toInt(), start);
        // The light answers in order: Start's answer waits behind the program's.
        QCOMPARE(finished.at(1).at(1).value<ExchangeResult>().outcome, LinkOutcome::NoAnswer);
    }

    void withoutAPortNothingIsSent_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("probe") << "probe";
        QTest::newRow("start") << "start";
        QTest::newRow("stop") << "stop";
        QTest::newRow("transfer") << "transfer";
    }

    void withoutAPortNothingIsSent()
    {
        QFETCH(QString, command);
        EmulatorProcess emulator;
        QVERIFY(emulator.start());
        Bench bench{QString()};
        QSignalSpy failed(&bench.link, &DeviceLink::exchangeFailed);
        QSignalSpy opened(&bench.link, &DeviceLink::portOpened);
        QCOMPARE(runCommand(bench.link, command).outcome, LinkOutcome::PortUnavailable);
        QVERIFY(failed.isEmpty());
        QVERIFY(opened.isEmpty());
    }

    void probeMakesFiveRounds()
    {
        EmulatorProcess emulator;
        QVERIFY(emulator.start());
        Bench bench(emulator.ptyPath());
        QSignalSpy opened(&bench.link, &DeviceLink::portOpened);
        const ExchangeResult result = bench.link.probeDevice();
        QVERIFY(result.accepted());
        QCOMPARE(result.reply, QStringLiteral("-8-10-255-245-9"));
        QCOMPARE(opened.count(), 1);
        QCOMPARE(emulator.framesReceived(), repeated(kProbe, 5));
    }

    void startAndStopSendTheirFrameAndReadAck1_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("frame");
        QTest::newRow("start") << "start" << kStart;
        QTest::newRow("stop") << "stop" << kStop;
    }

    void startAndStopSendTheirFrameAndReadAck1()
    {
        QFETCH(QString, command);
        QFETCH(QString, frame);
        EmulatorProcess emulator;
        QVERIFY(emulator.start());
        Bench bench(emulator.ptyPath());
        const ExchangeResult result = runCommand(bench.link, command);
        QCOMPARE(result.outcome, LinkOutcome::Accepted);
        QCOMPARE(result.reply, QStringLiteral("-4-7-255-248-5"));
        QCOMPARE(emulator.framesReceived(), QStringList{frame});
    }

    void silentStopReadsNothing()
    {
        EmulatorProcess emulator;
        QVERIFY(emulator.start());
        Bench bench(emulator.ptyPath());
        bench.link.run(ExchangeKind::QuietStop);
        QVERIFY(portIsFree(emulator.ptyPath()));
        QTRY_COMPARE(emulator.framesReceived(), QStringList{kStop});
    }

    // Each of the emulator's fault modes once over a real line, and every
    // command to a working light: what the light sends in each mode is the
    // emulator's own test (tst_lightemulator), how every answer is judged,
    // to the millisecond, is the protocol's table (exchange-cases.json).
    void faultModes_data()
    {
        QTest::addColumn<QStringList>("emulatorArgs");
        QTest::addColumn<QString>("command");
        QTest::addColumn<LinkOutcome>("outcome");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("probeRounds");
        QTest::addColumn<bool>("late");
        const QString ack1 = QStringLiteral("-4-7-255-248-5");
        const QString ack = QStringLiteral("-2-6-255-249-3");
        QTest::newRow("normal probe") << QStringList{} << "probe" << LinkOutcome::Accepted << "-8-10-255-245-9" << 5 << false;
        QTest::newRow("normal start") << QStringList{} << "start" << LinkOutcome::Accepted << ack1 << 0 << false;
        QTest::newRow("normal stop") << QStringList{} << "stop" << LinkOutcome::Accepted << ack1 << 0 << false;
        QTest::newRow("normal transfer") << QStringList{} << "transfer" << LinkOutcome::Accepted << ack << 0 << false;
        QTest::newRow("refusing transfer") << QStringList{"--mode", "refusing"} << "transfer" << LinkOutcome::Refused
                                           << "-2-21-255-234-3" << 0 << false;
        QTest::newRow("garbled start") << QStringList{"--mode", "garbled"} << "start" << LinkOutcome::Garbled
                                       << "-4-7-255-162-5" << 0 << false;
        QTest::newRow("cut-off stop") << QStringList{"--mode", "cut-off"} << "stop" << LinkOutcome::Garbled << "-4-7-255"
                                      << 0 << false;
        QTest::newRow("silent probe") << QStringList{"--mode", "silent"} << "probe" << LinkOutcome::NoAnswer << "" << 1
                                      << false;
        // Late by a margin a busy machine does not close: 2 s is 0.74 s past
        // the transfer's window (measured from after the drain, which a busy
        // machine may end late) and 1 s short of the late-answer limit. The
        // window's edge itself is the table's.
        QTest::newRow("slow transfer") << QStringList{"--mode", "slow", "--delay", "2000"} << "transfer"
                                       << LinkOutcome::Accepted << ack << 0 << true;
        // A whole frame of another family is a bad answer, not silence.
        QTest::newRow("wrong-family transfer") << QStringList{"--mode", "wrong-family"} << "transfer"
                                               << LinkOutcome::Garbled << "-4-6-255-249-5" << 0 << false;
        // A stray byte before a frame hides nothing.
        QTest::newRow("stray-byte start") << QStringList{"--mode", "stray-byte"} << "start" << LinkOutcome::Accepted
                                          << ack1 << 0 << false;
    }

    void faultModes()
    {
        QFETCH(QStringList, emulatorArgs);
        QFETCH(QString, command);
        QFETCH(LinkOutcome, outcome);
        QFETCH(QString, reply);
        QFETCH(int, probeRounds);
        QFETCH(bool, late);
        EmulatorProcess emulator(emulatorArgs);
        QVERIFY(emulator.start());
        Bench bench(emulator.ptyPath());
        const ExchangeResult result = runCommand(bench.link, command);
        QCOMPARE(result.outcome, outcome);
        QCOMPARE(result.reply, reply);
        QCOMPARE(result.late, late);
        // A probe left unanswered keeps the port until its answer is no longer awaited.
        bench.link.waitUntilSettled();
        QVERIFY(portIsFree(emulator.ptyPath()));
        if (command == QLatin1String("probe"))
            QTRY_COMPARE(emulator.framesReceived(), repeated(kProbe, probeRounds));
    }

    void aSlowAnswerIsHeardAndMarkedLate()
    {
        // The transfer listens for as long as its progress window runs, and a
        // command's answer after its window is still its answer, marked late.
        EmulatorProcess emulator({"--delay", "600"});
        QVERIFY(emulator.start());
        Bench bench(emulator.ptyPath());
        LightProgram program;
        const ExchangeResult transfer = bench.link.transferProgram(program);
        QCOMPARE(transfer.outcome, LinkOutcome::Accepted);
        QVERIFY(!transfer.late);
        const ExchangeResult start = bench.link.startProgram();
        QCOMPARE(start.outcome, LinkOutcome::Accepted);
        QVERIFY(start.late);
        QVERIFY(start.answeredAfterMs >= 600);
    }

    void hangingUpMidFrameLosesTheConnection()
    {
        EmulatorProcess emulator({"--mode", "hang-up"});
        QVERIFY(emulator.start());
        Bench bench(emulator.ptyPath());
        QVERIFY(bench.link.probeDevice().accepted());
        LightProgram program;
        const ExchangeResult result = bench.link.transferProgram(program);
        QCOMPARE(result.outcome, LinkOutcome::ConnectionLost);
        QVERIFY(!result.detail.isEmpty());
        QVERIFY(emulator.waitForExit());
        QCOMPARE(emulator.logLines().last(), QStringLiteral("hung up"));
        // The line is gone: the next exchange cannot open it. The system may
        // already have given the same pseudo-terminal number to another test's
        // emulator, which must not be sent a Start, so only a gone line is tried.
        if (!QFileInfo::exists(emulator.ptyPath()))
            QCOMPARE(bench.link.startProgram().outcome, LinkOutcome::PortUnavailable);
    }

    // Answers across two commands and two openings over a real line; every
    // late, very late or garbled answer, and a light switched on while its
    // Stop is owed, are judged to the millisecond by the protocol's table.
    void lateAnswersBelongToTheirOwnCommand_data()
    {
        QTest::addColumn<QStringList>("emulatorArgs");
        QTest::addColumn<QString>("first");
        QTest::addColumn<LinkOutcome>("firstOutcome");
        QTest::addColumn<QString>("second");
        QTest::addColumn<LinkOutcome>("secondOutcome");
        // The transfer's own Stop answered late: it arrives while the program
        // waits, and the program's Ack after it still counts.
        QTest::newRow("late Stop, then the program")
            << QStringList{"--stop-delay", "400"} << "none" << LinkOutcome::Accepted << "transfer"
            << LinkOutcome::Accepted;
        // Stop's Ack1 after its window is Stop's, however late; Start's own Nak1 decides.
        QTest::newRow("late Ack1, refused Start")
            << QStringList{"--stop-delay", "400", "--refuse", "start"} << "stop" << LinkOutcome::Accepted << "start"
            << LinkOutcome::Refused;
        // The hidden Stop of a transfer answered with a garbled frame: that
        // answer settles the Stop, and Start's own Ack1 is Start's.
        QTest::newRow("garbled transfer Stop, then Start")
            << QStringList{"--garble", "stop"} << "transfer" << LinkOutcome::Accepted << "start"
            << LinkOutcome::Accepted;
    }

    void lateAnswersBelongToTheirOwnCommand()
    {
        QFETCH(QStringList, emulatorArgs);
        QFETCH(QString, first);
        QFETCH(LinkOutcome, firstOutcome);
        QFETCH(QString, second);
        QFETCH(LinkOutcome, secondOutcome);
        EmulatorProcess emulator(emulatorArgs);
        QVERIFY(emulator.start());
        Bench bench(emulator.ptyPath());
        if (first != QLatin1String("none"))
            QCOMPARE(runCommand(bench.link, first).outcome, firstOutcome);
        QCOMPARE(runCommand(bench.link, second).outcome, secondOutcome);
    }

    void lostStateIsResetOnEveryOpening()
    {
        EmulatorProcess hangingUp({"--mode", "hang-up"});
        EmulatorProcess silent({"--mode", "silent"});
        QVERIFY(hangingUp.start());
        QVERIFY(silent.start());
        Bench bench(hangingUp.ptyPath());
        LightProgram program;
        QCOMPARE(bench.link.transferProgram(program).outcome, LinkOutcome::ConnectionLost);
        bench.link.setDevicePortName(silent.ptyPath());
        QCOMPARE(bench.link.probeDevice().outcome, LinkOutcome::NoAnswer);
    }

    // An answer an earlier program left unread on the line is dropped before
    // the command goes out; it is not the command's answer.
    void inputWaitingBeforeACommandIsDropped()
    {
        EmulatorProcess emulator({"--stop-delay", "300", "--refuse", "start"});
        QVERIFY(emulator.start());
        {
            SerialPort other;
            QVERIFY(other.openPort(emulator.ptyPath(), kLightPortSettings));
            QCOMPARE(other.writeBytes(kovra::commandFrame(Command::Stop)), quint16(5));
        }
        // Its Ack1 now waits on the line, unread.
        QTRY_VERIFY(emulator.logLines().filter(QStringLiteral("answer Ack1")).size() == 1);
        Bench bench(emulator.ptyPath());
        const ExchangeResult start = bench.link.startProgram();
        QCOMPARE(start.outcome, LinkOutcome::Refused);
        QCOMPARE(start.reply, QStringLiteral("-4-22-255-233-5"));
    }

    // Every request gets an id of its own, and each result goes to the
    // request that asked for it: here a probe ended by a Start asked after it.
    void eachResultReachesItsOwnRequest()
    {
        EmulatorProcess emulator({"--refuse", "start", "--probe-delay", "100"});
        QVERIFY(emulator.start());
        LinkWorker worker;
        QSignalSpy finished(&worker, &LinkWorker::finished);
        const int probe = worker.request(ExchangeKind::Probe, emulator.ptyPath(), kLightPortSettings);
        QTRY_VERIFY(!emulator.framesReceived().isEmpty());
        const int start = worker.request(ExchangeKind::Start, emulator.ptyPath(), kLightPortSettings);
        QVERIFY(probe != start);
        QTRY_COMPARE(finished.count(), 2);
        QHash<int, ExchangeResult> results;
        for (const QList<QVariant> &signal : finished)
            results.insert(signal.at(0).toInt(), signal.at(1).value<ExchangeResult>());
        QCOMPARE(results.size(), 2);
        QCOMPARE(results.value(probe).outcome, LinkOutcome::ConnectionLost);
        QCOMPARE(results.value(start).outcome, LinkOutcome::Refused);
        QCOMPARE(results.value(start).reply, QStringLiteral("-4-22-255-233-5"));
    }

    // A device that does not read: the line is full, the command cannot go
    // out. The exchange ends within its bounds, and says nothing was heard.
    void aDeviceThatNeverReadsIsNoAnswer_data()
    {
        QTest::addColumn<QString>("command");
        // The transfer's Stop cannot go out; closing the port then drops what
        // waits to be written, so its program may leave and meet silence.
        QTest::addColumn<bool>("firstWriteOnly");
        QTest::newRow("start") << "start" << true;
        QTest::newRow("transfer") << "transfer" << false;
        QTest::newRow("probe") << "probe" << true;
    }

    void aDeviceThatNeverReadsIsNoAnswer()
    {
        QFETCH(QString, command);
        QFETCH(bool, firstWriteOnly);
        EmulatorProcess emulator({"--mode", "deaf"});
        QVERIFY(emulator.start());
        QTRY_VERIFY(!emulator.logLines().filter(QStringLiteral("deaf: the line holds")).isEmpty());
        Bench bench(emulator.ptyPath());
        QSignalSpy failed(&bench.link, &DeviceLink::exchangeFailed);
        const ExchangeResult result = runCommand(bench.link, command);
        QCOMPARE(result.outcome, LinkOutcome::NoAnswer);
        // It was the write that could not end, not a light that kept silent.
        if (firstWriteOnly)
            QCOMPARE(result.detail, QStringLiteral("the device took no more bytes"));
        QVERIFY(failed.isEmpty());
        bench.link.waitUntilSettled();
        QVERIFY(portIsFree(emulator.ptyPath()));
    }

    // Another program reading the same port (without locking it) takes bytes
    // from under us: that is a failed read, not a line that went away.
    void aPlainReaderIsNoHangUp()
    {
        EmulatorProcess emulator;
        QVERIFY(emulator.start());
        QProcess reader;
        reader.start(QStringLiteral("cat"), {emulator.ptyPath()});
        QVERIFY(reader.waitForStarted());
        Bench bench(emulator.ptyPath());
        for (int i = 0; i < 5; ++i) {
            const ExchangeResult result = bench.link.probeDevice();
            QVERIFY2(result.outcome != LinkOutcome::ConnectionLost, qPrintable(result.detail));
            if (result.outcome == LinkOutcome::ReadFailed)
                QVERIFY(!result.detail.isEmpty());
            bench.link.waitUntilSettled();
        }
        reader.kill();
        reader.waitForFinished();
    }

    void aChattyDeviceIsNoLight()
    {
        EmulatorProcess chatty({"--mode", "chatty"});
        QVERIFY(chatty.start());
        Bench bench(chatty.ptyPath());
        const ExchangeResult probe = bench.link.probeDevice();
        QCOMPARE(probe.outcome, LinkOutcome::Garbled);
        QVERIFY(!probe.reply.isEmpty());
        LightProgram program;
        QCOMPARE(bench.link.transferProgram(program).outcome, LinkOutcome::Garbled);
        QVERIFY(portIsFree(chatty.ptyPath()));
    }
};

QTEST_GUILESS_MAIN(TestSerialExchange)
#include "tst_serialexchange.moc"
