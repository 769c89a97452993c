// kovra-light-emulator on its own, spoken to through plain file descriptors
// on its pseudo-terminal: what it answers in each mode, what it logs, and
// how it registers and unregisters itself.

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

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
        const QByteArray probe = bytes({8, 65, 255, 190, 9});
        const QByteArray start = bytes({4, 100, 255, 155, 5});
        const QByteArray stop = bytes({4, 101, 255, 154, 5});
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
};

QTEST_GUILESS_MAIN(TestLightEmulator)
#include "tst_lightemulator.moc"
