// SPDX-License-Identifier: GPL-3.0-or-later
// The editor following the light: the real window and the real discovery find
// the light emulator, lose it when it stops, find it again, and send to it.
#include <QtTest>

#include <QLabel>
#include <QPointer>

#include "editor/window/devicewiring.h"
#include "editor/window/mainwindow.h"
#include "editor/document/programdocument.h"
#include "editor/regions/pressicon.h"
#include "editor/regions/transferstrip.h"
#include "emulatorprocess.h"
#include "editor/device/transferdialog.h"
#include "link/systemportdiscovery.h"
#include "testhooks.h"

using namespace kovra;
using kovra::test::EmulatorProcess;

namespace {

// The exact text the emulator logs for one probe frame; start-up sends five of them.
const QString kProbe = QStringLiteral("Probe: 8 65 255 190 9");
const QString kStop = QStringLiteral("Stop: 4 101 255 154 5");

// The real main window with test hooks, the real port discovery, and the last transfer window it
// showed.
struct Editor {
    QTemporaryDir dir;
    TestHooks *hooks;  // the window's
    MainWindow window;
    DeviceController *device = nullptr;
    QPointer<TransferDialog> transferWindow;

    Editor() : Editor(std::make_unique<TestHooks>()) {}
    // The hooks pointer is taken before ownership moves into the window; dir is declared before
    // window, so the lock file path exists when the window is built.
    explicit Editor(std::unique_ptr<TestHooks> owned)
        : hooks(owned.get()), window(std::move(owned), dir.filePath(QStringLiteral("Kovra.lock")))
    {
        // Set before startUp, so the first transfer window the window shows already reaches the
        // test.
        hooks->deviceWindowShown = [this](QDialog &shown) {
            auto *w = qobject_cast<TransferDialog *>(&shown);
            // Any other dialog is left alone.
            if (!w)
                return;
            // The verdict is shown once the bar is full and the light has answered.
            w->restart();
            // With the real timer stopped, 100 ticks fill the bar at once, so the verdict shows as
            // soon as the light answers.
            w->timerStatus().stop();
            for (int i = 0; i < 100; ++i)
                w->timerStatusTick();
            transferWindow = w;
        };
        // The device is attached before startUp so that start-up runs the first probe.
        device = attachDevice(window, std::make_unique<SystemPortDiscovery>());
        window.startUp();
        // The constructor returns only after the start-up probe has ended.
        QTRY_VERIFY(!device->monitor().probing());
    }

    void tick()
    {
        // One monitor tick, then a wait for any probe it began.
        device->monitor().monitorTick();
        QTRY_VERIFY(!device->monitor().probing());
    }

    bool presentLook() const
    {
        const TransferStrip *strip = window.transferStrip();
        // Present means the send icon and send label are visible and the no-device label is
        // hidden.
        return !strip->sendIcon()->isHidden() && strip->noDeviceLabel()->isHidden()
               && !strip->sendLabel()->isHidden();
    }
    bool runItemsEnabled() const
    {
        // All three run menu items must be enabled; any one disabled gives false.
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
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
        // The run needs no real light plugged in, so the discovery finds only the emulators.
        QVERIFY(selectDevicePort(SystemPortDiscovery::platformDevices()).isEmpty());
    }

    void followsTheLightInAndOut()
    {
        EmulatorProcess emulator;
        QVERIFY(emulator.start());
        Editor editor;
        QVERIFY(editor.presentLook());
        QCOMPARE(editor.hooks->beeps, 1);
        // Start-up probes the light five times and sends nothing else.
        QCOMPARE(emulator.framesReceived(), QStringList(5, kProbe));

        emulator.stop();
        editor.tick();
        // After the emulator stops, one tick shows the missing look with its warning icon and
        // disables the run items.
        QVERIFY(!editor.presentLook());
        QVERIFY(!editor.window.transferStrip()->warningIcon()->isHidden());
        QVERIFY(!editor.runItemsEnabled());

        EmulatorProcess again;
        QVERIFY(again.start());
        editor.tick();
        QVERIFY(editor.presentLook());
        QVERIFY(editor.runItemsEnabled());
        // Finding the light again beeps a second time.
        QCOMPARE(editor.hooks->beeps, 2);
        // The Stop is not answered, so the emulator may log it a moment later.
        QTRY_COMPARE(again.framesReceived(), QStringList(5, kProbe) << kStop);

        // F8 sends the program; the light's answer is what the window reports.
        again.clearLog();
        // A green tile at position 0 gives a program frame whose beginning differs from the red
        // one in the other tests.
        editor.window.document().apply({.kind = EditKind::PlaceColor, .at = 0, .tile = PaletteTile::forColor(LightColor::Green)});
        editor.window.action(QStringLiteral("mnuTransfer"))->trigger();
        QTRY_VERIFY(editor.transferWindow && editor.transferWindow->verdictShown());
        QCOMPARE(editor.transferWindow->statusLabel()->text(), QStringLiteral("Transferred"));
        // Accepting closes the transfer window before the frames are checked.
        editor.transferWindow->accept();
        QTRY_COMPARE(again.framesReceived().size(), 2);
        const QStringList frames = again.framesReceived();
        QCOMPARE(frames[0], kStop);
        QVERIFY(frames[1].startsWith(QStringLiteral("Program: 2 2 255")));

        editor.window.action(QStringLiteral("mnuStart"))->trigger();
        QTRY_COMPARE(editor.hooks->runNotices.size(), 1);
        editor.window.action(QStringLiteral("mnuStop"))->trigger();
        // Start and Stop from the menu each show their own notice, in order.
        QTRY_COMPARE(editor.hooks->runNotices, (QStringList{QStringLiteral("Start"), QStringLiteral("Stop")}));
        QVERIFY(editor.hooks->deviceErrors.isEmpty());
    }

    void withoutALightTheMissingLookShows()
    {
        Editor editor;
        QVERIFY(!editor.presentLook());
        QCOMPARE(editor.hooks->beeps, 0);
        // Start-up leaves the Run items enabled; the first tick disables them.
        QVERIFY(editor.runItemsEnabled());
        editor.tick();
        QVERIFY(!editor.runItemsEnabled());
        // Without lights the transfer to all is hidden.
        QVERIFY(!editor.window.action(QStringLiteral("mnuTransferAll"))->isVisible());
    }

    void severalLightsOfferTheTransferToAll()
    {
        // Two lights make the transfer to all visible; once they stop, one tick hides it again.
        EmulatorProcess lights({QStringLiteral("--count"), QStringLiteral("2")});
        QVERIFY(lights.start());
        Editor editor;
        QVERIFY(editor.presentLook());
        QVERIFY(editor.window.action(QStringLiteral("mnuTransferAll"))->isVisible());
        lights.stop();
        editor.tick();
        QVERIFY(!editor.window.action(QStringLiteral("mnuTransferAll"))->isVisible());
    }
};

QTEST_MAIN(TestEditorDevice)
#include "tst_editordevice.moc"
