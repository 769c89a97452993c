// SPDX-License-Identifier: GPL-3.0-or-later
// The transfer window, Start and Stop as the main window runs them, against
// the light emulator on a real pseudo-terminal.
#include <QtTest>

#include <QLabel>
#include <QPointer>

#include "labelfit.h"
#include "controls/dialogbutton.h"
#include "controls/noticebox.h"
#include "controls/progressbar.h"
#include "editor/device/alllightstransferdialog.h"
#include "editor/device/devicecontroller.h"
#include "editor/device/transferdialog.h"
#include "emulatorprocess.h"
#include "link/fixedportdiscovery.h"
#include "editor/document/programdocument.h"
#include "model/lightprogram.h"

using namespace kovra;
using kovra::test::EmulatorProcess;

namespace {

const QString kStop = QStringLiteral("Stop: 4 101 255 154 5");

constexpr LinkOutcome kEveryOutcome[] = {LinkOutcome::Accepted,       LinkOutcome::Refused,
                                         LinkOutcome::NoAnswer,       LinkOutcome::Garbled,
                                         LinkOutcome::ConnectionLost, LinkOutcome::PortUnavailable,
                                         LinkOutcome::WriteFailed};

// Records what the controller shows instead of showing it.
struct ShownUi {
    QStringList notices;
    QStringList errors;
    int beeps = 0;
    int windows = 0;
    QPointer<TransferDialog> window;
    QPointer<AllLightsTransferDialog> allLights;

    DeviceUi ui()
    {
        DeviceUi ui;
        ui.showTransferWindow = [this](TransferDialog &shown) {
            ++windows;
            window = &shown;
            // Activation's animation, its ticks given by hand.
            shown.restart();
            shown.timerStatus().stop();
        };
        ui.showAllLightsWindow = [this](AllLightsTransferDialog &shown) { allLights = &shown; };
        ui.showNotice = [this](QWidget *, const QString &text) { notices << text; };
        ui.showError = [this](QWidget *, const QString &text) { errors << text; };
        ui.showConfigurationMessage = [this](QWidget *, const QString &text) { errors << text; };
        ui.beep = [this] { ++beeps; };
        return ui;
    }
};

// What the transfer window showed just before its bar was full, and at the end.
struct BarEnd {
    QString statusBefore, statusAfter, percentAfter;
    bool exitEnabledBefore = true, exitEnabledAfter = false;
};

BarEnd fillTheBar(TransferDialog &window)
{
    BarEnd end;
    for (int i = 0; i < 99; ++i)
        window.timerStatusTick();
    end.statusBefore = window.statusLabel()->text();
    end.exitEnabledBefore = window.closeButton()->isEnabled();
    window.timerStatusTick();
    end.statusAfter = window.statusLabel()->text();
    end.percentAfter = window.percentLabel()->text();
    end.exitEnabledAfter = window.closeButton()->isEnabled();
    return end;
}

std::unique_ptr<PortDiscovery> discoveryOf(const QString &port)
{
    QList<SerialDeviceRecord> devices;
    if (!port.isEmpty())
        devices.append({QStringLiteral("Prolific Technology Inc. USB-Serial Controller"), port});
    return std::make_unique<FixedPortDiscovery>(devices);
}

// The controller as the window has it after start-up, with one emulator as
// its light, found and probed (its beep and log forgotten).
struct Bench {
    EmulatorProcess emulator;
    ProgramDocument program;
    ShownUi shown;
    QWidget window;
    std::unique_ptr<DeviceController> controller;

    explicit Bench(QStringList emulatorArgs)
        : emulator(emulatorArgs << QStringLiteral("--no-register"))
    {
    }
    bool start()
    {
        if (!emulator.start())
            return false;
        controller = std::make_unique<DeviceController>(program, &window, discoveryOf(emulator.ptyPath()), shown.ui());
        findTheLight(*controller, shown);
        emulator.clearLog();
        return !controller->monitor().probing();
    }
    static void findTheLight(DeviceController &controller, ShownUi &shown)
    {
        controller.checkDeviceAtStartup();
        (void)QTest::qWaitFor([&controller] { return !controller.monitor().probing(); }, 5000);
        shown.beeps = 0;
    }
};


} // namespace

class TestDeviceController final : public QObject {
    Q_OBJECT

    QTemporaryDir m_runtime;

private slots:
    void initTestCase()
    {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    }

    void transferShowsTheLightsVerdict_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("beeps");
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
        Bench bench({QStringLiteral("--mode"), mode});
        bench.program.placeColor(0, PaletteTile::forColor(LightColor::Red));
        QVERIFY(bench.start());
        EmulatorProcess &emulator = bench.emulator;
        ShownUi &shown = bench.shown;
        DeviceController &controller = *bench.controller;

        controller.transferProgram();
        QVERIFY(controller.commandUnderWay());
        QTRY_VERIFY(shown.window);
        QTRY_VERIFY(shown.window->result());
        QVERIFY(!controller.commandUnderWay());
        const BarEnd end = fillTheBar(*shown.window);

        QCOMPARE(shown.windows, 1);
        QCOMPARE(end.statusBefore, QStringLiteral("Transferring..."));
        QVERIFY(!end.exitEnabledBefore);
        QCOMPARE(end.statusAfter, status);
        QCOMPARE(end.percentAfter, QStringLiteral("100%"));
        QVERIFY(end.exitEnabledAfter);
        QCOMPARE(shown.beeps, beeps);
        QVERIFY(shown.errors.isEmpty());
        // An unanswered frame may reach the emulator's log a moment later.
        QTRY_COMPARE(emulator.framesReceived().size(), 2);
        const QStringList frames = emulator.framesReceived();
        QCOMPARE(frames[0], kStop);
        QVERIFY(frames[1].startsWith(QStringLiteral("Program: 2 1 255")));
    }

    void aVerdictLaterThanTheBarWaitsForTheLight()
    {
        Bench bench({QStringLiteral("--program-delay"), QStringLiteral("1100")});
        QVERIFY(bench.start());
        ShownUi &shown = bench.shown;
        DeviceController &controller = *bench.controller;
        controller.transferProgram();
        QTRY_VERIFY(shown.window);
        // The bar fills by hand long before the light answers.
        const BarEnd end = fillTheBar(*shown.window);
        QCOMPARE(end.statusAfter, QStringLiteral("Transferring..."));
        QVERIFY(!end.exitEnabledAfter);
        QTRY_VERIFY_WITH_TIMEOUT(shown.window->verdictShown(), 5000);
        QCOMPARE(shown.window->statusLabel()->text(), QStringLiteral("Transferred"));
        QVERIFY(shown.window->closeButton()->isEnabled());
        QCOMPARE(shown.beeps, 1);
    }

    void closingTheWindowEarlyStopsWaiting()
    {
        Bench bench({QStringLiteral("--program-delay"), QStringLiteral("60000")});
        QVERIFY(bench.start());
        ShownUi &shown = bench.shown;
        DeviceController &controller = *bench.controller;
        controller.transferProgram();
        QTRY_VERIFY(shown.window);
        shown.window->reject();
        QVERIFY(!controller.commandUnderWay());
        QTRY_VERIFY(!controller.worker().busy());
        QTRY_VERIFY(!shown.window);
        QCOMPARE(shown.windows, 1);
        QVERIFY(shown.notices.isEmpty());
    }

    void runCommandsShowTheirNotice_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("start");
        QTest::addColumn<QString>("notice");
        QTest::newRow("start") << "normal" << true << "Start";
        QTest::newRow("stop") << "normal" << false << "Stop";
        QTest::newRow("start refused") << "refusing" << true << "Not started: Refused";
        QTest::newRow("stop unanswered") << "silent" << false << "Not stopped: No answer";
    }
    void runCommandsShowTheirNotice()
    {
        QFETCH(QString, mode);
        QFETCH(bool, start);
        QFETCH(QString, notice);
        Bench bench({QStringLiteral("--mode"), mode});
        QVERIFY(bench.start());
        ShownUi &shown = bench.shown;
        DeviceController &controller = *bench.controller;
        start ? controller.startProgram() : controller.stopProgram();
        // A second press while the light is being asked changes nothing.
        start ? controller.startProgram() : controller.stopProgram();
        QTRY_COMPARE(shown.notices, QStringList{notice});
        QTest::qWait(50);
        QCOMPARE(shown.notices, QStringList{notice});
    }

    void withoutAPortNothingShows()
    {
        ProgramDocument program;
        ShownUi shown;
        QWidget window;
        DeviceController controller(program, &window, discoveryOf(QString()), shown.ui());
        QSignalSpy looks(&controller, &DeviceController::stripLookChanged);
        controller.checkDeviceAtStartup();
        QCOMPARE(looks.count(), 1);
        QCOMPARE(looks.first().first().toBool(), false);
        for (const auto command : {&DeviceController::transferProgram, &DeviceController::startProgram,
                                   &DeviceController::stopProgram}) {
            (controller.*command)();
            QTRY_VERIFY(!controller.commandUnderWay());
        }
        QCOMPARE(shown.windows, 0);
        QVERIFY(shown.notices.isEmpty());
        QVERIFY(shown.errors.isEmpty());
    }

    void reactivationReplaysTheSameVerdict()
    {
        int beeps = 0;
        TransferDialog window(nullptr, [&] { ++beeps; });
        window.setResult(ExchangeResult{LinkOutcome::Accepted, QStringLiteral("-2-6-255-249-3"), {}});
        for (int round = 0; round < 2; ++round) {
            window.restart();
            QCOMPARE(window.progressBar()->value(), 0);
            QCOMPARE(window.statusLabel()->text(), QStringLiteral("Transferring..."));
            QVERIFY(!window.closeButton()->isEnabled());
            for (int i = 0; i < 100; ++i)
                window.timerStatusTick();
            QVERIFY(!window.timerStatus().isActive());
            QCOMPARE(window.statusLabel()->text(), QStringLiteral("Transferred"));
        }
        QCOMPARE(beeps, 2);
    }

    // The status and percentage labels have fixed places; each text they can
    // show fits them whole, in every language; so do the Start and Stop
    // notices, a long one over more lines.
    void statusTextsFit_data() { test::addLanguageRows(); }
    void statusTextsFit()
    {
        QFETCH(QString, language);
        test::InLanguage inLanguage(language);
        QVERIFY(inLanguage.loaded());
        TransferDialog window(nullptr, [] {});
        QStringList texts{TransferDialog::tr("Transferring...")};
        for (const LinkOutcome outcome : kEveryOutcome)
            texts << transferStatusText(outcome);
        for (const QString &text : texts)
            QVERIFY2(test::labelFits(*window.statusLabel(), text), qPrintable(text));
        QVERIFY(test::labelFits(*window.percentLabel(), QStringLiteral("100%")));
        const QStringList cut = test::cutOffLabels(window);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));

        for (const bool start : {true, false}) {
            for (const LinkOutcome outcome : kEveryOutcome) {
                NoticeBox notice(nullptr, [] {});
                notice.setMessage(runNoticeText(start, outcome));
                const QLabel *label = notice.messageLabel();
                const QRect needed =
                    label->fontMetrics().boundingRect(label->geometry(), Qt::TextWordWrap, label->text());
                QVERIFY2(label->geometry().contains(needed.adjusted(1, 1, -1, -1)), qPrintable(label->text()));
                QVERIFY2(test::cutOffLabels(notice).isEmpty(), qPrintable(label->text()));
            }
        }
    }

    // The all-lights window makes room for the longest status in the language shown.
    void allLightsStatusFits_data() { test::addLanguageRows(); }
    void allLightsStatusFits()
    {
        QFETCH(QString, language);
        test::InLanguage inLanguage(language);
        QVERIFY(inLanguage.loaded());
        AllLightsTransferDialog dialog({QStringLiteral("/dev/ttyUSB0"), QStringLiteral("/dev/ttyUSB1")}, QByteArray(),
                                       QStringLiteral("9600,n,8,1"), nullptr, [] {});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const auto labels = dialog.findChildren<QLabel *>();
        for (const LinkOutcome outcome : kEveryOutcome) {
            for (QLabel *label : labels) {
                if (label->minimumWidth() > 0 && label->alignment().testFlag(Qt::AlignLeft))
                    QVERIFY2(test::labelFits(*label, transferStatusText(outcome)), qPrintable(transferStatusText(outcome)));
            }
        }
        const QStringList cut = test::cutOffLabels(dialog);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
    }

    void everyLightGetsTheProgramAndItsOwnVerdict()
    {
        EmulatorProcess good({QStringLiteral("--no-register")});
        EmulatorProcess refusing({QStringLiteral("--mode"), QStringLiteral("refusing"), QStringLiteral("--no-register")});
        EmulatorProcess silent({QStringLiteral("--mode"), QStringLiteral("silent"), QStringLiteral("--no-register")});
        for (EmulatorProcess *light : {&good, &refusing, &silent})
            QVERIFY(light->start());
        QList<SerialDeviceRecord> devices;
        for (EmulatorProcess *light : {&good, &refusing, &silent})
            devices.append({QStringLiteral("Prolific Technology Inc. USB-Serial Controller"), light->ptyPath()});
        ProgramDocument program;
        ShownUi shown;
        QWidget window;
        DeviceController controller(program, &window, std::make_unique<FixedPortDiscovery>(devices), shown.ui());
        QSignalSpy available(&controller, &DeviceController::allLightsAvailableChanged);
        Bench::findTheLight(controller, shown);
        QCOMPARE(available.count(), 1);
        QCOMPARE(available.first().first().toBool(), true);

        controller.transferToAllLights();
        QVERIFY(shown.allLights);
        AllLightsTransferDialog &dialog = *shown.allLights;
        QCOMPARE(dialog.rowCount(), 3);
        QVERIFY(!dialog.closeButton()->isEnabled());
        QVERIFY(QTest::qWaitFor([&dialog] { dialog.tick(); return dialog.allDone(); }, 10000));
        QCOMPARE(dialog.portText(0), good.ptyPath());
        QCOMPARE(dialog.statusText(0), QStringLiteral("Transferred"));
        QCOMPARE(dialog.statusText(1), QStringLiteral("Refused"));
        QCOMPARE(dialog.statusText(2), QStringLiteral("No answer"));
        QVERIFY(dialog.closeButton()->isEnabled());
        QCOMPARE(shown.beeps, 1);
        // Each light: Stop, then the program (the silent one was also probed at start-up).
        for (EmulatorProcess *light : {&good, &refusing, &silent}) {
            QTRY_VERIFY(light->framesReceived().size() >= 2);
            const QStringList frames = light->framesReceived().mid(light->framesReceived().size() - 2);
            QCOMPARE(frames[0], kStop);
            QVERIFY(frames[1].startsWith(QStringLiteral("Program: ")));
        }
    }

    void onlyActivationsWithinTheApplicationRestart()
    {
        TransferDialog window(nullptr, [] {});
        window.setResult(ExchangeResult{LinkOutcome::Refused, {}, {}});
        window.restart();
        for (int i = 0; i < 100; ++i)
            window.timerStatusTick();
        QCOMPARE(window.statusLabel()->text(), QStringLiteral("Refused"));

        // Back from another program: the verdict stays.
        QMetaObject::invokeMethod(qApp, "applicationStateChanged", Q_ARG(Qt::ApplicationState, Qt::ApplicationInactive));
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&window, &activate);
        QCOMPARE(window.statusLabel()->text(), QStringLiteral("Refused"));
        QVERIFY(window.closeButton()->isEnabled());

        // Back from a message box of this application: the animation starts again.
        QApplication::sendEvent(&window, &activate);
        QCOMPARE(window.statusLabel()->text(), QStringLiteral("Transferring..."));
        QVERIFY(!window.closeButton()->isEnabled());
    }
};

QTEST_MAIN(TestDeviceController)
#include "tst_devicecontroller.moc"
