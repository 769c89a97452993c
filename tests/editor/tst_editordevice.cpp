// The editor following the light: the real window and the real discovery find
// the light emulator, lose it when it stops, find it again, and send to it.
#include <QtTest>

#include <QLabel>

#include "editor/devicewiring.h"
#include "editor/frmmain.h"
#include "editor/pressicon.h"
#include "editor/transferstrip.h"
#include "emulatorprocess.h"
#include "link/frmsendtoscm.h"
#include "link/systemportdiscovery.h"
#include "testhooks.h"

using namespace kovra;
using kovra::test::EmulatorProcess;

namespace {

// The emulator's log line for each probe frame that discovery sends; the test compares whole logs
// against repeats of it, so the text must match exactly.
const QString kProbe = QStringLiteral("Probe: 8 65 255 190 9");
// The emulator's log line for a Stop frame: it is expected once after reconnecting and again first
// in a transfer.
const QString kStop = QStringLiteral("Stop: 4 101 255 154 5");

// A real frmMain wired to real port discovery, with what the device side reports recorded here
// instead of shown. The dir member is declared before window, so it already exists when window's
// constructor takes the lock path from it.
struct Editor {
    QTemporaryDir dir;
    frmMain window;
    DeviceController *device = nullptr;
    int beeps = 0;
    QStringList notices;
    QStringList transferStatus;

    Editor()
        : window(std::make_unique<TestHooks>(), dir.filePath(QStringLiteral("Kovra.lock")))
    {
        DeviceUi ui;
        // Drives the transfer window synchronously: restart, then 100 status ticks in place of its
        // own timer. Only the final status text is kept, so each transfer adds exactly one entry.
        ui.runTransferWindow = [this](frmSendtoSCM &w) {
            w.restart();
            for (int i = 0; i < 100; ++i)
                w.timerStatusTick();
            transferStatus << w.lblStatus()->text();
        };
        ui.showNotice = [this](QWidget *, const QString &text) { notices << text; };
        // Errors and configuration messages go into the same list as notices, so a comparison of
        // notices also catches any error.
        ui.showError = [this](QWidget *, const QString &text) { notices << text; };
        ui.showConfigurationMessage = ui.showError;
        ui.beep = [this] { ++beeps; };
        // With an emulator already running, the light has been found once by the time construction
        // ends; the test sees one beep.
        device = attachDevice(window, std::make_unique<SystemPortDiscovery>(), ui);
        window.startUp();
    }

    // True when the send icon and transfer text are shown and the no-device text is hidden.
    bool presentLook() const
    {
        const TransferStrip *strip = window.picSend();
        return !strip->picSendicon()->isHidden() && strip->txtNodevice()->isHidden()
               && !strip->txtTrans()->isHidden();
    }
    bool runItemsEnabled() const
    {
        return window.action(QStringLiteral("mnuTransfer"))->isEnabled()
               && window.action(QStringLiteral("mnuStart"))->isEnabled()
               && window.action(QStringLiteral("mnuStop"))->isEnabled();
    }
};

} // namespace

class TestEditorDevice final : public QObject {
    Q_OBJECT

    QTemporaryDir m_runtime;

private slots:
    void initTestCase()
    {
        // Gives the test its own runtime directory before any emulator starts. It then checks that
        // the platform's devices yield no port, so a port found later comes from the emulator.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
        QVERIFY(selectDevicePort(SystemPortDiscovery::platformDevices()).isEmpty());
    }

    void followsTheLightInAndOut()
    {
        EmulatorProcess emulator;
        QVERIFY(emulator.start());
        Editor editor;
        QVERIFY(editor.presentLook());
        QCOMPARE(editor.beeps, 1);
        // Start-up discovery sent five probes and nothing else.
        QCOMPARE(emulator.framesReceived(), QStringList(5, kProbe));

        emulator.stop();
        // A single monitor tick notices the lost light; no timer is waited for.
        editor.device->monitor().monitorTick();
        QVERIFY(!editor.presentLook());
        QVERIFY(!editor.window.picSend()->picWarning()->isHidden());
        QVERIFY(!editor.runItemsEnabled());

        EmulatorProcess again;
        QVERIFY(again.start());
        editor.device->monitor().monitorTick();
        QVERIFY(editor.presentLook());
        QVERIFY(editor.runItemsEnabled());
        QCOMPARE(editor.beeps, 2);
        // The Stop is not answered, so the emulator may log it a moment later.
        QTRY_COMPARE(again.framesReceived(), QStringList(5, kProbe) << kStop);

        // F8 sends the program; the light's answer is what the window reports.
        again.clearLog();
        editor.window.program().placeColor(0, PaletteTile::forColor(LightColor::Green));
        editor.window.action(QStringLiteral("mnuTransfer"))->trigger();
        QCOMPARE(editor.transferStatus, QStringList{QStringLiteral("Transferred")});
        // The emulator logs in its own process, so this waits for both frames: Stop first, then
        // Program.
        QTRY_COMPARE(again.framesReceived().size(), 2);
        const QStringList frames = again.framesReceived();
        QCOMPARE(frames[0], kStop);
        QVERIFY(frames[1].startsWith(QStringLiteral("Program: 2 2 255")));

        editor.window.action(QStringLiteral("mnuStart"))->trigger();
        editor.window.action(QStringLiteral("mnuStop"))->trigger();
        // Each Run action records one notice, in the order triggered.
        QCOMPARE(editor.notices, (QStringList{QStringLiteral("Start"), QStringLiteral("Stop")}));
    }

    void withoutALightTheMissingLookShows()
    {
        Editor editor;
        QVERIFY(!editor.presentLook());
        QCOMPARE(editor.beeps, 0);
        // Start-up leaves the Run items enabled; the first tick disables them.
        QVERIFY(editor.runItemsEnabled());
        editor.device->monitor().monitorTick();
        QVERIFY(!editor.runItemsEnabled());
    }
};

QTEST_MAIN(TestEditorDevice)
#include "tst_editordevice.moc"
