// The transfer window, Start and Stop as the main window runs them, against
// the light emulator on a real pseudo-terminal.
#include <QtTest>

#include <QLabel>

#include "../labelfit.h"
#include "controls/dialogbutton.h"
#include "controls/progress.h"
#include "emulatorprocess.h"
#include "link/devicecontroller.h"
#include "link/fixedportdiscovery.h"
#include "link/frmsendtoscm.h"
#include "model/lightprogram.h"

using namespace kovra;
using kovra::test::EmulatorProcess;

namespace {

// The emulator's log line for a Stop frame; each transfer row expects it as the first of exactly
// two frames, ahead of the Program frame.
const QString kStop = QStringLiteral("Stop: 4 101 255 154 5");

// Records what the controller shows instead of showing it.
struct ShownUi {
    // Texts passed to showNotice, in order; the run-command rows expect exactly one entry here.
    QStringList notices;
    // Both showError and showConfigurationMessage append here, so one emptiness check covers both
    // kinds of message.
    QStringList errors;
    int beeps = 0;
    int windows = 0;
    // What the transfer window showed just before the bar was full, and at the end.
    QString statusBefore, statusAfter, percentAfter;
    // Each default is the opposite of what the transfer test expects, so a window that was never
    // run fails those comparisons instead of passing by default.
    bool exitEnabledBefore = true, exitEnabledAfter = false;

    DeviceUi ui()
    {
        DeviceUi ui;
        // Runs the window synchronously instead of showing it: restart, 99 ticks, a snapshot, then
        // the hundredth tick. The test expects that last tick to show the verdict, reach 100% and
        // enable Exit, so the split at 99 captures the state just before the bar is full.
        ui.runTransferWindow = [this](frmSendtoSCM &window) {
            ++windows;
            window.restart();
            for (int i = 0; i < 99; ++i)
                window.timerStatusTick();
            statusBefore = window.lblStatus()->text();
            exitEnabledBefore = window.btnExit()->isEnabled();
            window.timerStatusTick();
            statusAfter = window.lblStatus()->text();
            percentAfter = window.lblpercent()->text();
            exitEnabledAfter = window.btnExit()->isEnabled();
        };
        ui.showNotice = [this](QWidget *, const QString &text) { notices << text; };
        ui.showError = [this](QWidget *, const QString &text) { errors << text; };
        // Configuration messages count as errors, so any of them fails the tests' emptiness checks
        // on errors.
        ui.showConfigurationMessage = [this](QWidget *, const QString &text) { errors << text; };
        ui.beep = [this] { ++beeps; };
        return ui;
    }
};

// Gives a discovery listing one adapter-named device at port, or no device when port is empty;
// withoutAPortNothingShows passes an empty port so the controller finds nothing.
std::unique_ptr<PortDiscovery> discoveryOf(const QString &port)
{
    QList<SerialDeviceRecord> devices;
    if (!port.isEmpty())
        devices.append({QStringLiteral("Prolific Technology Inc. USB-Serial Controller"), port});
    return std::make_unique<FixedPortDiscovery>(devices);
}

} // namespace

class TestDeviceController final : public QObject {
    Q_OBJECT

    QTemporaryDir m_runtime;

private slots:
    void initTestCase()
    {
        // Gives every run a fresh, empty runtime directory of its own for the duration of the test
        // case.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    }

    void transferShowsTheLightsVerdict_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("beeps");
        // Only the accepted verdict beeps, once; the refused, silent and garbled rows show their
        // status text with no beep.
        QTest::newRow("accepted") << "normal" << "Transferred" << 1;
        QTest::newRow("refused") << "refusing" << "Refused" << 0;
        QTest::newRow("silent") << "silent" << "No answer" << 0;
        QTest::newRow("garbled") << "garbled" << "Bad answer" << 0;
    }
    void transferShowsTheLightsVerdict()
    {
        QFETCH(QString, mode);
        QFETCH(QString, status);
        QFETCH(int, beeps);
        EmulatorProcess emulator({QStringLiteral("--mode"), mode, QStringLiteral("--no-register")});
        QVERIFY(emulator.start());
        LightProgram program;
        program.placeColor(0, PaletteTile::forColor(LightColor::Red));
        ShownUi shown;
        QWidget window;
        DeviceController controller(program, &window, discoveryOf(emulator.ptyPath()), shown.ui());
        controller.link().findDevicePort();
        // Discovery fills only the discovered name; the test copies it into the port the commands
        // use before any exchange.
        controller.link().setDevicePortName(controller.link().discoveredPortName());

        controller.transferProgram();

        QCOMPARE(shown.windows, 1);
        QCOMPARE(shown.statusBefore, QStringLiteral("Transferring..."));
        QVERIFY(!shown.exitEnabledBefore);
        QCOMPARE(shown.statusAfter, status);
        QCOMPARE(shown.percentAfter, QStringLiteral("100%"));
        QVERIFY(shown.exitEnabledAfter);
        QCOMPARE(shown.beeps, beeps);
        QVERIFY(shown.errors.isEmpty());
        // An unanswered frame may reach the emulator's log a moment later.
        QTRY_COMPARE(emulator.framesReceived().size(), 2);
        const QStringList frames = emulator.framesReceived();
        QCOMPARE(frames[0], kStop);
        // Only the leading fields are checked, since the rest of the Program frame follows from
        // the placed red tile.
        QVERIFY(frames[1].startsWith(QStringLiteral("Program: 2 1 255")));
        // Holds for every row, so the port is closed after an exchange whatever its verdict.
        QVERIFY(!controller.link().serialPort().isOpen());
    }

    void runCommandsShowTheirNotice_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("start");
        QTest::addColumn<QString>("notice");
        QTest::newRow("start") << "normal" << true << "Start";
        QTest::newRow("stop") << "normal" << false << "Stop";
        // A failed command's notice is a prefix followed by the same verdict text the transfer
        // window shows.
        QTest::newRow("start refused") << "refusing" << true << "Not started: Refused";
        QTest::newRow("stop unanswered") << "silent" << false << "Not stopped: No answer";
    }
    void runCommandsShowTheirNotice()
    {
        QFETCH(QString, mode);
        QFETCH(bool, start);
        QFETCH(QString, notice);
        EmulatorProcess emulator({QStringLiteral("--mode"), mode, QStringLiteral("--no-register")});
        QVERIFY(emulator.start());
        LightProgram program;
        ShownUi shown;
        QWidget window;
        DeviceController controller(program, &window, discoveryOf(emulator.ptyPath()), shown.ui());
        controller.link().findDevicePort();
        controller.link().setDevicePortName(controller.link().discoveredPortName());
        // Each row runs one command and expects exactly one notice, which holds for success and
        // failure alike.
        start ? controller.startProgram() : controller.stopProgram();
        QCOMPARE(shown.notices, QStringList{notice});
    }

    void withoutAPortNothingShows()
    {
        LightProgram program;
        ShownUi shown;
        QWidget window;
        DeviceController controller(program, &window, discoveryOf(QString()), shown.ui());
        QSignalSpy looks(&controller, &DeviceController::stripLookChanged);
        // Without a device the start-up check emits stripLookChanged once, carrying false; the
        // transfer, Start and Stop calls that follow must then show no window, notice or error.
        controller.checkDeviceAtStartup();
        QCOMPARE(looks.count(), 1);
        QCOMPARE(looks.first().first().toBool(), false);
        controller.transferProgram();
        controller.startProgram();
        controller.stopProgram();
        QCOMPARE(shown.windows, 0);
        QVERIFY(shown.notices.isEmpty());
        QVERIFY(shown.errors.isEmpty());
    }

    void reactivationReplaysTheSameVerdict()
    {
        int asked = 0;
        int beeps = 0;
        frmSendtoSCM window(
            [&] {
                ++asked;
                // Counts how often the exchange runs; across two rounds it must run once, so the
                // second restart replays the stored verdict.
                return ExchangeResult{LinkOutcome::Accepted, QStringLiteral("-2-6-255-249-3"), {}};
            },
            nullptr, [&] { ++beeps; });
        // Each round starts from restart: bar at 0, the Transferring... status and Exit disabled,
        // then 100 ticks stop the timer and show the verdict.
        for (int round = 0; round < 2; ++round) {
            window.restart();
            QCOMPARE(window.progress1()->value(), 0);
            QCOMPARE(window.lblStatus()->text(), QStringLiteral("Transferring..."));
            QVERIFY(!window.btnExit()->isEnabled());
            for (int i = 0; i < 100; ++i)
                window.timerStatusTick();
            QVERIFY(!window.timerStatus().isActive());
            QCOMPARE(window.lblStatus()->text(), QStringLiteral("Transferred"));
        }
        QCOMPARE(asked, 1);
        // The beep comes with each shown verdict, so a replayed verdict beeps again: two rounds,
        // two beeps, one exchange.
        QCOMPARE(beeps, 2);
    }

    // The status and percentage labels have fixed places; each text they can
    // show fits them whole.
    void statusTextsFit()
    {
        // The window is built only to measure its labels; the stub exchange is not expected to run
        // here.
        frmSendtoSCM window([] { return ExchangeResult{LinkOutcome::Accepted, {}, {}}; }, nullptr, [] {});
        for (const QString text : {"Transferring...", "Transferred", "Refused", "No answer", "Bad answer",
                                   "Connection lost"})
            QVERIFY2(test::labelFits(*window.lblStatus(), text), qPrintable(text));
        QVERIFY(test::labelFits(*window.lblpercent(), QStringLiteral("100%")));
    }

    void onlyActivationsWithinTheApplicationRestart()
    {
        frmSendtoSCM window([] { return ExchangeResult{LinkOutcome::Refused, {}, {}}; }, nullptr, [] {});
        window.restart();
        for (int i = 0; i < 100; ++i)
            window.timerStatusTick();
        QCOMPARE(window.lblStatus()->text(), QStringLiteral("Refused"));

        // Back from another program: the verdict stays.
        QMetaObject::invokeMethod(qApp, "applicationStateChanged", Q_ARG(Qt::ApplicationState, Qt::ApplicationInactive));
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&window, &activate);
        QCOMPARE(window.lblStatus()->text(), QStringLiteral("Refused"));
        QVERIFY(window.btnExit()->isEnabled());

        // Back from a message box of this application: the animation starts again.
        QApplication::sendEvent(&window, &activate);
        QCOMPARE(window.lblStatus()->text(), QStringLiteral("Transferring..."));
        QVERIFY(!window.btnExit()->isEnabled());
    }
};

QTEST_MAIN(TestDeviceController)
#include "tst_devicecontroller.moc"
