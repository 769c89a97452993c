// SPDX-License-Identifier: GPL-3.0-or-later
// The device monitor against the light emulator, found through the same
// discovery the editor uses: start-up check, plugging in and out, a light
// that does not answer, and the Run items. Ticks are driven by hand.

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "emulatorprocess.h"
#include "link/devicelink.h"
#include "link/linkworker.h"
#include "link/portsettings.h"
#include "link/devicemonitor.h"
#include "link/devicerecords.h"
#include "link/fixedportdiscovery.h"
#include "link/systemportdiscovery.h"
#include "model/lightprogram.h"

using namespace kovra;
using kovra::test::EmulatorProcess;
using Look = DeviceMonitor::StripLook;

namespace {

const QString kProbe = QStringLiteral("Probe: 8 65 255 190 9");
const QString kStop = QStringLiteral("Stop: 4 101 255 154 5");

QStringList probeAndStop()
{
    return QStringList{kProbe, kProbe, kProbe, kProbe, kProbe, kStop};
}

// Everything the window would be told, in the order it was told.
struct WindowSpy {
    explicit WindowSpy(DeviceMonitor &monitor)
        : looks(&monitor, &DeviceMonitor::stripLookChanged)
        , runItems(&monitor, &DeviceMonitor::runCommandsEnabledChanged)
        , beeps(&monitor, &DeviceMonitor::beep)
    {
    }
    // What the window was last told; a value it was never told (and so a
    // failed comparison, not a crash) when it was told nothing.
    Look lastLook() const { return looks.isEmpty() ? static_cast<Look>(-1) : looks.last().at(0).value<Look>(); }
    QVariant lastRunItems() const { return runItems.isEmpty() ? QVariant() : runItems.last().at(0); }
    int total() const { return int(looks.count() + runItems.count() + beeps.count()); }
    void clear()
    {
        looks.clear();
        runItems.clear();
        beeps.clear();
    }
    QSignalSpy looks;
    QSignalSpy runItems;
    QSignalSpy beeps;
};

// The monitor as the editor runs it with no light attached, brought to its
// missing state: the start-up check made and one tick taken.
struct MonitorWithoutLight {
    SystemPortDiscovery discovery;
    LinkWorker worker;
    DeviceMonitor monitor{discovery, worker};

    bool reachMissing()
    {
        monitor.checkDeviceAtStartup();
        if (!QTest::qWaitFor([this] { return !monitor.probing(); }))
            return false;
        monitor.monitorTick();
        return QTest::qWaitFor([this] { return !monitor.probing(); }) && monitor.deviceMissing();
    }
};

} // namespace

class TestDeviceMonitor final : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_runtime;

private slots:
    void initTestCase()
    {
        QVERIFY(m_runtime.isValid());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
        qRegisterMetaType<Look>();
        // This machine's own serial devices must not look like the light.
        QVERIFY(selectDevicePort(SystemPortDiscovery::platformDevices()).isEmpty());
    }

    void startupFindsTheEmulator()
    {
        EmulatorProcess emulator;
        QVERIFY(emulator.start());
        SystemPortDiscovery discovery;
        LinkWorker worker;
        DeviceMonitor monitor(discovery, worker);
        WindowSpy window(monitor);
        monitor.checkDeviceAtStartup();
        QTRY_VERIFY(!monitor.probing());
        QCOMPARE(window.beeps.count(), 1);
        QCOMPARE(window.looks.count(), 1);
        QCOMPARE(window.lastLook(), Look::Present);
        QVERIFY(window.runItems.isEmpty());
        QVERIFY(monitor.deviceAnswered());
        QVERIFY(!monitor.deviceMissing());
        // A path takes no colon.
        QCOMPARE(monitor.devicePortName(), emulator.ptyPath());
        QCOMPARE(monitor.portSettings(), QStringLiteral("9600,n,8,1"));
        QCOMPARE(emulator.framesReceived(), QStringList(5, kProbe));
    }

    void startupWithoutLightWarnsAndTheFirstTickDisables()
    {
        SystemPortDiscovery discovery;
        LinkWorker worker;
        DeviceMonitor monitor(discovery, worker);
        WindowSpy window(monitor);
        monitor.checkDeviceAtStartup();
        QTRY_VERIFY(!monitor.probing());
        QCOMPARE(window.lastLook(), Look::Missing);
        QVERIFY(window.beeps.isEmpty());
        QVERIFY(window.runItems.isEmpty());
        QVERIFY(!monitor.deviceMissing());

        monitor.monitorTick();
        QTRY_VERIFY(!monitor.probing());
        QCOMPARE(window.lastLook(), Look::Missing);
        QCOMPARE(window.runItems.count(), 1);
        QCOMPARE(window.lastRunItems(), QVariant(false));
        QVERIFY(monitor.deviceMissing());
        QVERIFY(monitor.devicePortName().isEmpty());

        window.clear();
        monitor.monitorTick();
        QTRY_VERIFY(!monitor.probing());
        QCOMPARE(window.total(), 0);
    }

    void followsTheEmulatorGoingAndComing()
    {
        auto first = std::make_unique<EmulatorProcess>();
        QVERIFY(first->start());
        SystemPortDiscovery discovery;
        LinkWorker worker;
        DeviceMonitor monitor(discovery, worker);
        WindowSpy window(monitor);
        monitor.checkDeviceAtStartup();
        QTRY_VERIFY(!monitor.probing());
        QCOMPARE(window.lastLook(), Look::Present);

        // Present and still there: no probe.
        first->clearLog();
        window.clear();
        monitor.monitorTick();
        QTRY_VERIFY(!monitor.probing());
        QCOMPARE(window.total(), 0);
        QVERIFY(first->framesReceived().isEmpty());

        // Stopping the emulator is unplugging the adapter.
        first.reset();
        monitor.monitorTick();
        QTRY_VERIFY(!monitor.probing());
        QCOMPARE(window.lastLook(), Look::Missing);
        QCOMPARE(window.lastRunItems(), QVariant(false));
        QVERIFY(window.beeps.isEmpty());
        QVERIFY(monitor.deviceMissing());

        // A new one is plugging in: five probes, Stop, beep, present look.
        EmulatorProcess second;
        QVERIFY(second.start());
        window.clear();
        monitor.monitorTick();
        QTRY_VERIFY(!monitor.probing());
        QCOMPARE(window.beeps.count(), 1);
        QCOMPARE(window.lastLook(), Look::Present);
        QCOMPARE(window.lastRunItems(), QVariant(true));
        QVERIFY(!monitor.deviceMissing());
        QCOMPARE(monitor.devicePortName(), second.ptyPath());
        QTRY_COMPARE(second.framesReceived(), probeAndStop());
    }

    // A light that refuses its probe is asked again at every tick while it
    // is missing. Which port is asked again is the roster's table
    // (roster-cases.json), how each answer is judged, silence and garbling
    // included, the exchange table's; a silent device is asked again in
    // theWindowDoesNotWaitForAProbe.
    void lightThatDoesNotAnswerStaysMissing()
    {
        MonitorWithoutLight fixture;
        QVERIFY(fixture.reachMissing());
        DeviceMonitor &monitor = fixture.monitor;

        EmulatorProcess emulator({"--mode", "refusing"});
        QVERIFY(emulator.start());
        WindowSpy window(monitor);
        monitor.monitorTick();
        QTRY_VERIFY(!monitor.probing());
        QTRY_COMPARE(emulator.framesReceived(), probeAndStop());
        monitor.monitorTick();
        QTRY_VERIFY(!monitor.probing());
        QTRY_COMPARE(emulator.framesReceived(), probeAndStop() + probeAndStop());
        QCOMPARE(window.total(), 0);
        QVERIFY(monitor.deviceMissing());
        QVERIFY(!monitor.deviceAnswered());
    }

    // Plugged in while the light was off: a later tick's probe finds it once
    // it is switched on, though earlier probes are still owed their answers.
    void lightSwitchedOnLaterIsFound()
    {
        MonitorWithoutLight fixture;
        QVERIFY(fixture.reachMissing());
        DeviceMonitor &monitor = fixture.monitor;

        EmulatorProcess emulator({"--off-for", "2500"});
        QVERIFY(emulator.start());
        WindowSpy window(monitor);
        QElapsedTimer since;
        since.start();
        // A tick a second, as the heartbeat gives them.
        while (!monitor.deviceAnswered() && since.elapsed() < 12000) {
            monitor.monitorTick();
            QTRY_VERIFY(!monitor.probing());
            QTest::qWait(1000);
        }
        QVERIFY2(monitor.deviceAnswered(), qPrintable(emulator.framesReceived().join(QLatin1Char('\n'))));
        QCOMPARE(window.lastLook(), Look::Present);
    }

    void startupWithSilentLightWarnsButKeepsRunItems()
    {
        EmulatorProcess emulator({"--mode", "silent"});
        QVERIFY(emulator.start());
        SystemPortDiscovery discovery;
        LinkWorker worker;
        DeviceMonitor monitor(discovery, worker);
        WindowSpy window(monitor);
        monitor.checkDeviceAtStartup();
        QTRY_VERIFY(!monitor.probing());
        QCOMPARE(window.lastLook(), Look::Missing);
        QVERIFY(window.beeps.isEmpty());
        QVERIFY(!monitor.deviceMissing());
        // Present state with the port still there: no probe, nothing changes.
        window.clear();
        emulator.clearLog();
        monitor.monitorTick();
        QTRY_VERIFY(!monitor.probing());
        QCOMPARE(window.total(), 0);
        QVERIFY(emulator.framesReceived().isEmpty());
    }

    void startupProbesComNamesWithColon()
    {
        FixedPortDiscovery discovery({windowsDeviceRecord(QStringLiteral("\\Device\\ProlificSerial0"),
                                                          QStringLiteral("COM3"))});
        LinkWorker worker;
        DeviceMonitor monitor(discovery, worker);
        WindowSpy window(monitor);
        monitor.checkDeviceAtStartup();
        QTRY_VERIFY(!monitor.probing());
        QCOMPARE(monitor.devicePortName(), QStringLiteral("COM3") + QChar(0) + QLatin1Char(':'));
        QCOMPARE(window.lastLook(), Look::Missing);

        // Later names found by the monitor take no colon.
        discovery.setDevices({});
        monitor.monitorTick();
        QTRY_VERIFY(!monitor.probing());
        QVERIFY(monitor.deviceMissing());
        discovery.setDevices({windowsDeviceRecord(QStringLiteral("\\Device\\ProlificSerial1"), QStringLiteral("COM4"))});
        monitor.monitorTick();
        QTRY_VERIFY(!monitor.probing());
        QCOMPARE(monitor.devicePortName(), QStringLiteral("COM4") + QChar(0));
    }

    void noProbeWhileATransferWaitsForItsAnswer()
    {
        EmulatorProcess emulator({"--program-delay", "500"});
        QVERIFY(emulator.start());
        FixedPortDiscovery discovery;
        LinkWorker worker;
        DeviceMonitor monitor(discovery, worker);
        monitor.monitorTick();
        QVERIFY(monitor.deviceMissing());

        discovery.setDevices({{QStringLiteral("Prolific test"), emulator.ptyPath()}});
        QSignalSpy finished(&worker, &LinkWorker::finished);
        LightProgram program;
        worker.request(ExchangeKind::Transfer, emulator.ptyPath(), kLightPortSettings,
                       transferFrame(program));
        monitor.monitorTick();
        QVERIFY(!monitor.probing());
        QVERIFY(monitor.deviceMissing());
        QVERIFY(finished.wait(5000));
        QVERIFY(!finished.isEmpty() && finished.at(0).at(1).value<ExchangeResult>().accepted());
        // The monitor probes again once the transfer has ended.
        monitor.monitorTick();
        QTRY_VERIFY(!monitor.probing());
        QVERIFY(!monitor.deviceMissing());
        QTRY_COMPARE(emulator.framesReceived().size(), 2 + 6);
    }

    // The all-lights window's worker is in an exchange on the port: the
    // monitor leaves that port alone until it has ended.
    void noProbeWhileAnotherWorkerHasThePort()
    {
        EmulatorProcess emulator({"--program-delay", "500"});
        QVERIFY(emulator.start());
        FixedPortDiscovery discovery;
        LinkWorker worker;
        DeviceMonitor monitor(discovery, worker);
        monitor.monitorTick();
        QVERIFY(monitor.deviceMissing());

        discovery.setDevices({{QStringLiteral("Prolific test"), emulator.ptyPath()}});
        LinkWorker row;
        QSignalSpy written(&row, &LinkWorker::programWritten);
        QSignalSpy finished(&row, &LinkWorker::finished);
        LightProgram program;
        row.request(ExchangeKind::Transfer, emulator.ptyPath(), kLightPortSettings, transferFrame(program));
        QVERIFY(written.wait(5000));
        monitor.monitorTick();
        QTRY_VERIFY(!monitor.probing());
        QVERIFY(monitor.deviceMissing());
        QVERIFY(finished.wait(5000));
        QVERIFY(!finished.isEmpty() && finished.at(0).at(1).value<ExchangeResult>().accepted());
        QCOMPARE(emulator.framesReceived().size(), 2);
        monitor.monitorTick();
        QTRY_VERIFY(!monitor.probing());
        QVERIFY(!monitor.deviceMissing());
        QTRY_COMPARE(emulator.framesReceived().size(), 2 + 6);
    }

    // A device that keeps silent and one that talks unasked; a late answer
    // is judged by the exchange table.
    void theWindowDoesNotWaitForAProbe_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("silent") << "silent";
        QTest::newRow("chatty") << "chatty";
    }

    void theWindowDoesNotWaitForAProbe()
    {
        // A device named like the adapter that is no light: each tick asks it
        // again, and each tick returns while the probe is still out.
        QFETCH(QString, mode);
        EmulatorProcess device({"--mode", mode});
        QVERIFY(device.start());
        FixedPortDiscovery discovery;
        LinkWorker worker;
        DeviceMonitor monitor(discovery, worker);
        monitor.monitorTick();
        QVERIFY(monitor.deviceMissing());
        discovery.setDevices({{QStringLiteral("Prolific GPS"), device.ptyPath()}});
        QSignalSpy ended(&monitor, &DeviceMonitor::probeEnded);
        for (int tick = 1; tick <= 3; ++tick) {
            monitor.monitorTick();
            QVERIFY(monitor.probing());
            // A tick while the probe is out is passed over, not queued.
            monitor.monitorTick();
            QVERIFY(ended.wait(5000));
            QCOMPARE(ended.count(), tick);
            QVERIFY(monitor.deviceMissing());
        }
        QTRY_COMPARE(device.framesReceived().filter(QStringLiteral("Stop:")).size(), 3);
    }

    void unpluggingEmptiesThePortTheCommandsUse()
    {
        EmulatorProcess emulator;
        QVERIFY(emulator.start());
        FixedPortDiscovery discovery({{QStringLiteral("Prolific test"), emulator.ptyPath()}});
        LinkWorker worker;
        DeviceMonitor monitor(discovery, worker);
        monitor.checkDeviceAtStartup();
        QTRY_VERIFY(!monitor.probing());
        QCOMPARE(monitor.devicePortName(), emulator.ptyPath());
        discovery.setDevices({});
        monitor.monitorTick();
        QVERIFY(monitor.devicePortName().isEmpty());
    }

    void everyAttachedLightIsListed()
    {
        FixedPortDiscovery discovery({{QStringLiteral("Prolific A"), QStringLiteral("/dev/ttyUSB0")},
                                      {QStringLiteral("Some modem"), QStringLiteral("/dev/ttyS0")},
                                      {QStringLiteral("Prolific B"), QStringLiteral("/dev/ttyUSB1")}});
        LinkWorker worker;
        DeviceMonitor monitor(discovery, worker);
        QSignalSpy lights(&monitor, &DeviceMonitor::lightsChanged);
        monitor.checkDeviceAtStartup();
        QCOMPARE(lights.count(), 1);
        QCOMPARE(monitor.attachedLights(), (QStringList{"/dev/ttyUSB0", "/dev/ttyUSB1"}));
        QCOMPARE(monitor.discoveredPortName(), QStringLiteral("/dev/ttyUSB1"));
        QTRY_VERIFY(!monitor.probing());
        discovery.setDevices({});
        monitor.monitorTick();
        QCOMPARE(lights.count(), 2);
        QVERIFY(monitor.attachedLights().isEmpty());
    }

    void heartBeatTimerDrivesTheTicks()
    {
        SystemPortDiscovery discovery;
        LinkWorker worker;
        DeviceMonitor monitor(discovery, worker);
        QCOMPARE(monitor.heartBeatTimer().interval(), 1000);
        QVERIFY(!monitor.heartBeatTimer().isActive());
        WindowSpy window(monitor);
        monitor.start();
        QVERIFY(monitor.heartBeatTimer().isActive());
        QTRY_VERIFY_WITH_TIMEOUT(monitor.deviceMissing(), 10000);
        QCOMPARE(window.lastRunItems(), QVariant(false));
    }
};

QTEST_GUILESS_MAIN(TestDeviceMonitor)
#include "tst_devicemonitor.moc"
