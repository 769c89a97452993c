// The real SerialPort and DeviceLink against the light emulator on a real
// pseudo-terminal: the bytes on the line, their order, and every fault mode.

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "emulatorprocess.h"
#include "link/devicelink.h"
#include "link/fixedportdiscovery.h"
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
    if (command == QLatin1String("probe"))
        return link.probeDevice();
    if (command == QLatin1String("start"))
        return link.startProgram();
    if (command == QLatin1String("stop"))
        return link.stopProgram();
    return link.transferProgram(program);
}

} // namespace

class TestSerialExchange final : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_runtime;

    // A link whose port is the emulator's, found by no search.
    struct Bench {
        FixedPortDiscovery discovery;
        DeviceLink link{discovery};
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
        QVERIFY(port.openPort(emulator.ptyPath(), DeviceLink::kPortSettings));
        QCOMPARE(opened.count(), 1);
        QCOMPARE(port.writeBytes(commandFrame(Command::Probe)), quint16(5));
        QCOMPARE(port.readReply(), QStringLiteral("-8-10-255-245-9"));
        port.closePort();
        port.closePort();
        QVERIFY(!port.isOpen());
        QCOMPARE(port.writeBytes(commandFrame(Command::Probe)), quint16(0));
        QCOMPARE(port.readReply(), QString());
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
        QVERIFY(port.openPort(emulator.ptyPath(), DeviceLink::kPortSettings));
        QCOMPARE(port.readReply(), QString());
        QVERIFY(!port.connectionLost());
    }

    void missingPortFailsSilently()
    {
        SerialPort port;
        QSignalSpy refused(&port, &SerialPort::configurationRefused);
        QVERIFY(!port.openPort(m_runtime.filePath("no-such-port"), DeviceLink::kPortSettings));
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
        QVERIFY(port.openPort(emulator.ptyPath(), DeviceLink::kPortSettings));
    }

    void lateReplyOfAnEarlierExchangeIsDropped()
    {
        EmulatorProcess emulator({"--delay", "400"});
        QVERIFY(emulator.start());
        SerialPort port;
        QVERIFY(port.openPort(emulator.ptyPath(), DeviceLink::kPortSettings));
        port.writeBytes(commandFrame(Command::Probe));
        QCOMPARE(port.readReply(), QString());
        port.closePort();
        // The late answer reaches the line while the port is closed.
        QTRY_VERIFY(emulator.logLines().filter(QStringLiteral("answer Ack2")).size() == 1);
        QVERIFY(port.openPort(emulator.ptyPath(), DeviceLink::kPortSettings));
        QCOMPARE(port.readReply(), QString());
    }

    void transferSendsStopThenTheFrameOnTwoOpenings()
    {
        EmulatorProcess emulator;
        QVERIFY(emulator.start());
        Bench bench(emulator.ptyPath());
        QSignalSpy opened(&bench.link.serialPort(), &SerialPort::portOpened);
        LightProgram program;
        program.setLightSensor("ac", 2);
        const ExchangeResult result = bench.link.transferProgram(program);
        QCOMPARE(result.outcome, LinkOutcome::Accepted);
        QVERIFY(result.reply.endsWith(QStringLiteral("-2-6-255-249-3")));
        QCOMPARE(opened.count(), 2);
        QCOMPARE(emulator.framesReceived(), (QStringList{kStop, programLine(program)}));
        QVERIFY(!bench.link.serialPort().isOpen());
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

    void transferInTwoHalvesForTheWindow()
    {
        EmulatorProcess emulator;
        QVERIFY(emulator.start());
        Bench bench(emulator.ptyPath());
        LightProgram program;
        QVERIFY(!bench.link.beginTransfer(program).has_value());
        QVERIFY(bench.link.transferOpen());
        QVERIFY(bench.link.serialPort().isOpen());
        // The window's animation runs the event loop while the answer comes in.
        QTRY_VERIFY(emulator.logLines().filter(QStringLiteral("answer Ack:")).size() == 1);
        const ExchangeResult result = bench.link.finishTransfer();
        QCOMPARE(result.outcome, LinkOutcome::Accepted);
        QVERIFY(!bench.link.transferOpen());
        QVERIFY(!bench.link.serialPort().isOpen());
        QVERIFY(!bench.link.finishTransfer().accepted());
    }

    void abandonedTransferClosesThePort()
    {
        EmulatorProcess emulator;
        QVERIFY(emulator.start());
        Bench bench(emulator.ptyPath());
        LightProgram program;
        QVERIFY(!bench.link.beginTransfer(program).has_value());
        bench.link.abandonTransfer();
        QVERIFY(!bench.link.transferOpen());
        QVERIFY(!bench.link.serialPort().isOpen());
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
        QSignalSpy opened(&bench.link.serialPort(), &SerialPort::portOpened);
        QCOMPARE(runCommand(bench.link, command).outcome, LinkOutcome::PortUnavailable);
        QVERIFY(failed.isEmpty());
        QVERIFY(opened.isEmpty());
    }

    void probeMakesFiveRounds()
    {
        EmulatorProcess emulator;
        QVERIFY(emulator.start());
        Bench bench(emulator.ptyPath());
        QSignalSpy opened(&bench.link.serialPort(), &SerialPort::portOpened);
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
        bench.link.stopDevice();
        QVERIFY(!bench.link.serialPort().isOpen());
        QTRY_COMPARE(emulator.framesReceived(), QStringList{kStop});
    }

    void faultModes_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("command");
        QTest::addColumn<LinkOutcome>("outcome");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("probeRounds");

        const struct {
            const char *mode;
            LinkOutcome outcome;
            const char *probe, *start, *transfer;
            int rounds;
        } modes[] = {
            {"normal", LinkOutcome::Accepted, "-8-10-255-245-9", "-4-7-255-248-5", "-2-6-255-249-3", 5},
            {"refusing", LinkOutcome::Refused, "-8-23-255-232-9", "-4-22-255-233-5", "-2-21-255-234-3", 5},
            {"garbled", LinkOutcome::Garbled, "-8-10-255-175-9", "-4-7-255-162-5", "-2-6-255-163-3", 5},
            {"cut-off", LinkOutcome::Garbled, "-8-10-255", "-4-7-255", "-2-6-255", 5},
            {"silent", LinkOutcome::NoAnswer, "", "", "", 1},
            {"slow", LinkOutcome::NoAnswer, "", "", "", 1},
        };
        for (const auto &m : modes) {
            for (const char *command : {"probe", "start", "stop", "transfer"}) {
                const QString reply = QString::fromLatin1(
                    QByteArray(command) == "probe" ? m.probe : QByteArray(command) == "transfer" ? m.transfer : m.start);
                QTest::addRow("%s %s", m.mode, command)
                    << QString::fromLatin1(m.mode) << QString::fromLatin1(command) << m.outcome << reply << m.rounds;
            }
        }
    }

    void faultModes()
    {
        QFETCH(QString, mode);
        QFETCH(QString, command);
        QFETCH(LinkOutcome, outcome);
        QFETCH(QString, reply);
        QFETCH(int, probeRounds);
        EmulatorProcess emulator({"--mode", mode});
        QVERIFY(emulator.start());
        Bench bench(emulator.ptyPath());
        const ExchangeResult result = runCommand(bench.link, command);
        QCOMPARE(result.outcome, outcome);
        // The light's answer to the transfer's Stop may still come in after the
        // port was opened again for the program; it stays in the reply text.
        if (command == QLatin1String("transfer") && result.reply != reply)
            QVERIFY2(result.reply.startsWith(QStringLiteral("-4-")) && result.reply.endsWith(reply), qPrintable(result.reply));
        else
            QCOMPARE(result.reply, reply);
        QVERIFY(!bench.link.serialPort().isOpen());
        if (command == QLatin1String("probe"))
            QTRY_COMPARE(emulator.framesReceived(), repeated(kProbe, probeRounds));
    }

    void slowAnswerStillCountsForTheTransferOnly()
    {
        // The transfer listens for as long as its progress window runs; a
        // command's read is bounded.
        EmulatorProcess emulator({"--delay", "600"});
        QVERIFY(emulator.start());
        Bench bench(emulator.ptyPath());
        LightProgram program;
        QCOMPARE(bench.link.transferProgram(program).outcome, LinkOutcome::Accepted);
        QCOMPARE(bench.link.startProgram().outcome, LinkOutcome::NoAnswer);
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
        QVERIFY(!bench.link.serialPort().isOpen());
        // The line is gone: the next exchange cannot open it.
        QCOMPARE(bench.link.startProgram().outcome, LinkOutcome::PortUnavailable);
    }

    void boundedReadOfASilentLight()
    {
        EmulatorProcess emulator({"--mode", "silent"});
        QVERIFY(emulator.start());
        SerialPort port;
        QVERIFY(port.openPort(emulator.ptyPath(), DeviceLink::kPortSettings));
        port.writeBytes(commandFrame(Command::Probe));
        QString reply;
        QBENCHMARK_ONCE {
            reply = port.readReply();
        }
        QCOMPARE(reply, QString());
    }

    void boundedReadOfAnAnsweringLight()
    {
        EmulatorProcess emulator;
        QVERIFY(emulator.start());
        SerialPort port;
        QVERIFY(port.openPort(emulator.ptyPath(), DeviceLink::kPortSettings));
        port.writeBytes(commandFrame(Command::Probe));
        QString reply;
        QBENCHMARK_ONCE {
            reply = port.readReply();
        }
        QCOMPARE(reply, QStringLiteral("-8-10-255-245-9"));
    }
};

QTEST_GUILESS_MAIN(TestSerialExchange)
#include "tst_serialexchange.moc"
