// SPDX-License-Identifier: GPL-3.0-or-later
// The transfer window, Start and Stop as the main window runs them, against
// the light emulator on a real pseudo-terminal.
#include <QtTest>

#include <QLabel>
#include <QPointer>

#include "countedbeeps.h"
#include "labelfit.h"
#include "controls/dialogbutton.h"
#include "controls/noticebox.h"
#include "controls/progressbar.h"
#include "editor/device/alllightstransferdialog.h"
#include "editor/device/devicecontroller.h"
#include "editor/device/transferdialog.h"
#include "editor/dialogs/editorhooks.h"
#include "emulatorprocess.h"
#include "link/fixedportdiscovery.h"
#include "editor/document/programdocument.h"
#include "model/lightprogram.h"

using namespace kovra;
using kovra::test::EmulatorProcess;

namespace {

// The exact text the emulator logs for a Stop frame; several tests expect it as the frame sent
// just before a program or after the probes.
const QString kStop = QStringLiteral("Stop: 4 101 255 154 5");

// All eight outcomes the fit tests measure; an outcome missing from this list would have its
// status and notice texts go unmeasured.
constexpr LinkOutcome kEveryOutcome[] = {LinkOutcome::Accepted,       LinkOutcome::Refused,
                                         LinkOutcome::NoAnswer,       LinkOutcome::Garbled,
                                         LinkOutcome::ConnectionLost, LinkOutcome::PortUnavailable,
                                         LinkOutcome::WriteFailed,    LinkOutcome::ReadFailed};

// Late answers as the windows show them, the longest the limit allows.
QList<ExchangeResult> lateResults()
{
    // Two late results, Accepted and Refused, feed both transferStatusText and runNoticeText in
    // the fit tests, so the late wording of each gets measured too.
    return {ExchangeResult{LinkOutcome::Accepted, {}, {}, true, 2900},
            ExchangeResult{LinkOutcome::Refused, {}, {}, true, 2900}};
}

// Makes one device record per port, in the order given, all with the same description; used for
// the all-lights window and to replace the fixed discovery's list mid-test.
QList<SerialDeviceRecord> lightsOn(const QStringList &ports)
{
    QList<SerialDeviceRecord> lights;
    for (const QString &port : ports)
        lights.append({QStringLiteral("Prolific Technology Inc. USB-Serial Controller"), port});
    return lights;
}

// Records what the controller shows instead of showing it.
struct ShownUi final : EditorHooks {
    // Every run notice in the order shown; tests compare the whole list, so a duplicate notice
    // fails them.
    QStringList notices;
    // Device errors and configuration messages land in the same list; the tests only check that it
    // stays empty.
    QStringList errors;
    int beeps = 0;
    // Counts transfer windows only; the all-lights window is returned from the hook before this
    // count.
    int windows = 0;
    // A QPointer, so it turns null once the controller deletes the window, which
    // closingTheWindowEarlyStopsWaiting waits for.
    QPointer<TransferDialog> window;
    QPointer<AllLightsTransferDialog> allLights;

    // Called by the controller to show a window; nothing is shown, the window is only kept for the
    // test to drive.
    void showDeviceWindow(QDialog &shown) override
    {
        if (auto *all = qobject_cast<AllLightsTransferDialog *>(&shown)) {
            allLights = all;
            return;
        }
        ++windows;
        window = qobject_cast<TransferDialog *>(&shown);
        // Activation's animation, its ticks given by hand.
        window->restart();
        // With the real timer stopped, only timerStatusTick advances the bar, so fillTheBar
        // decides exactly when the bar is full.
        window->timerStatus().stop();
    }
    void showRunNotice(QWidget *, const QString &text) override { notices << text; }
    void showDeviceError(QWidget *, const QString &text) override { errors << text; }
    void showConfigurationMessage(QWidget *, const QString &text) override { errors << text; }
    void beep() override { ++beeps; }
};

// What the transfer window showed just before its bar was full, and at the end.
struct BarEnd {
    QString statusBefore, statusAfter, percentAfter;
    bool exitEnabledBefore = true, exitEnabledAfter = false;
};

// Ticks the bar 99 times, reads the window one tick short of full, then gives the 100th tick and
// reads it again; the tests rely on a full bar taking exactly 100 ticks.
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

// An empty port gives a discovery with no devices at all, which withoutAPortNothingShows uses to
// run the controller with no light.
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

    // Adds --no-register to whatever mode arguments the test passes; the tests that build their
    // own emulators pass it by hand.
    explicit Bench(QStringList emulatorArgs)
        : emulator(emulatorArgs << QStringLiteral("--no-register"))
    {
    }
    // False if the emulator does not start or if the start-up probe is still running after
    // findTheLight's wait, so a QVERIFY on it stops the test early.
    bool start()
    {
        if (!emulator.start())
            return false;
        // Built only after the emulator has started, since the discovery needs the emulator's
        // pseudo-terminal path.
        controller = std::make_unique<DeviceController>(program, shown, &window, discoveryOf(emulator.ptyPath()));
        findTheLight(*controller, shown);
        // Drops the start-up probe frames, so framesReceived then holds only what the test's own
        // commands send.
        emulator.clearLog();
        return !controller->monitor().probing();
    }
    // Static so tests that build their own controller with several lights can use the same
    // start-up sequence.
    static void findTheLight(DeviceController &controller, ShownUi &shown)
    {
        controller.checkDeviceAtStartup();
        (void)QTest::qWaitFor([&controller] { return !controller.monitor().probing(); }, 5000);
        // Forgets the beep of finding the light, so later beep counts hold only the verdicts under
        // test.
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
        // Points XDG_RUNTIME_DIR at a temporary directory for the whole run, so whatever the
        // processes put there is private to this test and removed with m_runtime.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    }

    // One row per emulator mode, with the status the window must end on; only an accepted program
    // beeps.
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
        // One red tile at position 0 gives the program frame known content, checked by its
        // beginning below.
        bench.program.apply({.kind = EditKind::PlaceColor, .at = 0, .tile = PaletteTile::forColor(LightColor::Red)});
        QVERIFY(bench.start());
        EmulatorProcess &emulator = bench.emulator;
        ShownUi &shown = bench.shown;
        DeviceController &controller = *bench.controller;

        // commandUnderWay turns true at once and false once the light's result is in, even though
        // the bar has not been filled yet.
        controller.transferProgram();
        QVERIFY(controller.commandUnderWay());
        QTRY_VERIFY(shown.window);
        QTRY_VERIFY(shown.window->result());
        QVERIFY(!controller.commandUnderWay());
        // Filled only after the result is in, so the verdict shows on the 100th tick rather than
        // the waiting text.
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
        // Stop always goes out before the program itself.
        QCOMPARE(frames[0], kStop);
        QVERIFY(frames[1].startsWith(QStringLiteral("Program: 2 1 255")));
    }

    void aVerdictLaterThanTheBarWaitsForTheLight()
    {
        // A program delay of 1100 keeps the answer out until well after the bar has been filled by
        // hand.
        Bench bench({QStringLiteral("--program-delay"), QStringLiteral("1100")});
        QVERIFY(bench.start());
        ShownUi &shown = bench.shown;
        DeviceController &controller = *bench.controller;
        controller.transferProgram();
        QTRY_VERIFY(shown.window);
        // The bar fills by hand long before the light answers.
        const BarEnd end = fillTheBar(*shown.window);
        // A full bar without an answer shows the waiting text and keeps Close disabled until the
        // verdict arrives.
        QCOMPARE(end.statusAfter, QStringLiteral("Waiting for the light…"));
        QVERIFY(!end.exitEnabledAfter);
        QTRY_VERIFY_WITH_TIMEOUT(shown.window->verdictShown(), 5000);
        QCOMPARE(shown.window->statusLabel()->text(), QStringLiteral("Transferred"));
        QVERIFY(shown.window->closeButton()->isEnabled());
        // The beep comes with the late verdict, not with the full bar.
        QCOMPARE(shown.beeps, 1);
    }

    void closingTheWindowEarlyStopsWaiting()
    {
        // A 60000 program delay means the light never answers while the test runs, so only closing
        // the window can end the command.
        Bench bench({QStringLiteral("--program-delay"), QStringLiteral("60000")});
        QVERIFY(bench.start());
        ShownUi &shown = bench.shown;
        DeviceController &controller = *bench.controller;
        controller.transferProgram();
        QTRY_VERIFY(shown.window);
        // Rejecting ends the command at once; the worker goes idle and the window is deleted a
        // little later, which the QTRY checks wait for.
        shown.window->reject();
        QVERIFY(!controller.commandUnderWay());
        QTRY_VERIFY(!controller.worker().busy());
        QTRY_VERIFY(!shown.window);
        QCOMPARE(shown.windows, 1);
        // An abandoned transfer shows no run notice.
        QVERIFY(shown.notices.isEmpty());
    }

    // start picks Start or Stop; a success notice is the bare command name, a failure says which
    // command did not happen and the outcome.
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
        // Waits a little longer and checks the notice list again, so a late second notice from the
        // repeated press would still fail the test.
        QTest::qWait(50);
        QCOMPARE(shown.notices, QStringList{notice});
    }

    // Commands given while Start waits for its late answer: the same one
    // again is not sent twice, another waits its turn, each with its own
    // notice, in the order given (the browser's page does the same).
    void commandsGivenWhileOneRuns_data()
    {
        // Keys name commands: F5 is Start, F6 is Stop, anything else is a transfer.
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("notices");
        QTest::addColumn<QStringList>("frames");
        const QString start = QStringLiteral("Start: 4 100 255 155 5");
        // Pressing F5 twice sends Start once and shows one notice.
        QTest::newRow("F5, F5") << "F5 F5" << QStringList{"Start"} << QStringList{start};
        QTest::newRow("F5, F6, F5") << "F5 F6 F5" << QStringList{"Start", "Stop"} << QStringList{start, kStop};
        // A repeated Stop while the first is still queued behind Start is dropped, like the
        // repeated Start.
        QTest::newRow("F5, F6, F6") << "F5 F6 F6" << QStringList{"Start", "Stop"} << QStringList{start, kStop};
        // Three different commands: each in turn, none put aside for a later one.
        QTest::newRow("F5, F6, F8") << "F5 F6 F8" << QStringList{"Start", "Stop"}
                                    << QStringList{start, kStop, kStop, QStringLiteral("Program: ")};
    }
    void commandsGivenWhileOneRuns()
    {
        QFETCH(QString, keys);
        QFETCH(QStringList, notices);
        QFETCH(QStringList, frames);
        // A start delay of 600 keeps Start's answer pending while the later keys are pressed.
        Bench bench({QStringLiteral("--start-delay"), QStringLiteral("600")});
        QVERIFY(bench.start());
        DeviceController &controller = *bench.controller;
        for (const QString &key : keys.split(QLatin1Char(' '))) {
            if (key == QLatin1String("F5"))
                controller.startProgram();
            else if (key == QLatin1String("F6"))
                controller.stopProgram();
            else
                controller.transferProgram();
        }
        // Up to 10 s for every queued command to finish, one after another.
        QTRY_VERIFY_WITH_TIMEOUT(!controller.commandUnderWay(), 10000);
        QStringList said;
        for (const QString &notice : std::as_const(bench.shown.notices))
            said << notice.section(QLatin1Char(':'), 0, 0);
        QCOMPARE(said, notices);
        // The program's frame by its beginning.
        QTRY_COMPARE(bench.emulator.framesReceived().size(), frames.size());
        const QStringList received = bench.emulator.framesReceived();
        for (qsizetype i = 0; i < frames.size(); ++i)
            QVERIFY2(received.at(i).startsWith(frames.at(i)), qPrintable(received.join(QLatin1String(" | "))));
    }

    void withoutAPortNothingShows()
    {
        ProgramDocument program;
        ShownUi shown;
        QWidget window;
        DeviceController controller(program, shown, &window, discoveryOf(QString()));
        // With no port, the controller must still announce the missing look once, with false.
        QSignalSpy looks(&controller, &DeviceController::stripLookChanged);
        controller.checkDeviceAtStartup();
        QCOMPARE(looks.count(), 1);
        QCOMPARE(looks.first().first().toBool(), false);
        // Each command in turn must end without a window, notice or error while there is no light.
        for (const auto command : {&DeviceController::transferProgram, &DeviceController::startProgram,
                                   &DeviceController::stopProgram}) {
            (controller.*command)();
            QTRY_VERIFY(!controller.commandUnderWay());
        }
        QCOMPARE(shown.windows, 0);
        QVERIFY(shown.notices.isEmpty());
        QVERIFY(shown.errors.isEmpty());
    }

    // One accepted result set once, then played through two activations.
    void reactivationReplaysTheSameVerdict()
    {
        test::CountedBeeps beeps;
        TransferDialog window(nullptr, beeps);
        window.setResult(ExchangeResult{LinkOutcome::Accepted, QStringLiteral("-2-6-255-249-3"), {}});
        for (int round = 0; round < 2; ++round) {
            // Each restart puts the bar back to 0, the status to the transferring text and
            // disables Close, without a new result being set.
            window.restart();
            QCOMPARE(window.progressBar()->value(), 0);
            QCOMPARE(window.statusLabel()->text(), QStringLiteral("Transferring..."));
            QVERIFY(!window.closeButton()->isEnabled());
            for (int i = 0; i < 100; ++i)
                window.timerStatusTick();
            // After 100 ticks the timer stops itself and the verdict shows.
            QVERIFY(!window.timerStatus().isActive());
            QCOMPARE(window.statusLabel()->text(), QStringLiteral("Transferred"));
        }
        // Each replay of the verdict beeps again, so two rounds give two beeps.
        QCOMPARE(beeps.count, 2);
    }

    // The status and percentage labels have fixed places; each text they can
    // show fits them whole, in every language; so do the Start and Stop
    // notices, a long one over more lines.
    void statusTextsFit_data() { test::addLanguageRows(); }
    void statusTextsFit()
    {
        QFETCH(QString, language);
        // Loads the row's translation; the test fails if it does not load.
        test::InLanguage inLanguage(language);
        QVERIFY(inLanguage.loaded());
        test::CountedBeeps quiet;
        TransferDialog window(nullptr, quiet);
        // Every text the status label can take: the transferring and waiting texts, each outcome,
        // and both late results.
        QStringList texts{TransferDialog::tr("Transferring..."), TransferDialog::waitingText()};
        for (const LinkOutcome outcome : kEveryOutcome)
            texts << transferStatusText(outcome);
        for (const ExchangeResult &late : lateResults())
            texts << transferStatusText(late);
        // The status wraps (upwards, its last line kept): each text fits its
        // box in whole lines, and none runs under the percentage beside it.
        QLabel *status = window.statusLabel();
        QVERIFY(status->wordWrap());
        // The status label lies either wholly left of the percentage label or wholly above it.
        QVERIFY(status->geometry().right() < window.percentLabel()->geometry().left()
                || status->geometry().bottom() < window.percentLabel()->geometry().top());
        for (const QString &text : texts) {
            // The rectangle the wrapped text needs inside the label's contents rectangle, measured
            // with the label's own font.
            const QRect needed =
                status->fontMetrics().boundingRect(status->contentsRect(), Qt::TextWordWrap, text);
            // The needed rectangle is shrunk by one pixel on each side before the check, so
            // rounding at the edges does not fail it.
            QVERIFY2(status->contentsRect().contains(needed.adjusted(1, 1, -1, -1)), qPrintable(text));
        }
        QVERIFY(test::labelFits(*window.percentLabel(), QStringLiteral("100%")));
        for (const QString &text : texts) {
            // Each text is set in turn, so the whole window is checked for cut-off labels with
            // that text in place.
            status->setText(text);
            const QStringList cut = test::cutOffLabels(window);
            QVERIFY2(cut.isEmpty(), qPrintable(text + ": " + cut.join(QStringLiteral(", "))));
        }

        // Start and Stop notices, for every outcome and for both late results.
        for (const bool start : {true, false}) {
            QStringList notices;
            for (const LinkOutcome outcome : kEveryOutcome)
                notices << runNoticeText(start, outcome);
            for (const ExchangeResult &late : lateResults())
                notices << runNoticeText(start, late);
            for (const QString &text : notices) {
                test::CountedBeeps quiet;
                // A fresh notice box for each text, so one message's layout does not affect the
                // next.
                NoticeBox notice(nullptr, quiet);
                notice.setMessage(text);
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
        test::CountedBeeps quiet;
        // Two lights so the window has rows; the program bytes are empty, since only the layout is
        // measured.
        AllLightsTransferDialog dialog(lightsOn({QStringLiteral("/dev/ttyUSB0"), QStringLiteral("/dev/ttyUSB1")}),
                                       QByteArray(), QStringLiteral("9600,n,8,1"), nullptr, quiet);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const auto labels = dialog.findChildren<QLabel *>();
        QStringList texts{TransferDialog::waitingText()};
        for (const LinkOutcome outcome : kEveryOutcome)
            texts << transferStatusText(outcome);
        for (const ExchangeResult &late : lateResults())
            texts << transferStatusText(late);
        for (const QString &text : texts) {
            for (QLabel *label : labels) {
                // Only left-aligned labels that have a minimum width must fit each status text;
                // every other label is skipped.
                if (label->minimumWidth() > 0 && label->alignment().testFlag(Qt::AlignLeft))
                    QVERIFY2(test::labelFits(*label, text), qPrintable(text));
            }
        }
        const QStringList cut = test::cutOffLabels(dialog);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
    }

    void everyLightGetsTheProgramAndItsOwnVerdict()
    {
        // Four lights, one for each verdict the all-lights window must tell apart.
        EmulatorProcess good({QStringLiteral("--no-register")});
        EmulatorProcess refusing({QStringLiteral("--mode"), QStringLiteral("refusing"), QStringLiteral("--no-register")});
        EmulatorProcess silent({QStringLiteral("--mode"), QStringLiteral("silent"), QStringLiteral("--no-register")});
        EmulatorProcess hangingUp({QStringLiteral("--mode"), QStringLiteral("hang-up"), QStringLiteral("--no-register")});
        for (EmulatorProcess *light : {&good, &refusing, &silent, &hangingUp})
            QVERIFY(light->start());
        QList<SerialDeviceRecord> devices;
        for (EmulatorProcess *light : {&good, &refusing, &silent, &hangingUp})
            devices.append({QStringLiteral("Prolific Technology Inc. USB-Serial Controller"), light->ptyPath()});
        ProgramDocument program;
        ShownUi shown;
        QWidget window;
        DeviceController controller(program, shown, &window, std::make_unique<FixedPortDiscovery>(devices));
        QSignalSpy available(&controller, &DeviceController::allLightsAvailableChanged);
        Bench::findTheLight(controller, shown);
        // The transfer to all is offered once, after the start-up probe has found several
        // answering lights.
        QCOMPARE(available.count(), 1);
        QCOMPARE(available.first().first().toBool(), true);

        controller.transferToAllLights();
        // The hook keeps the window as soon as the controller shows it, so no wait is needed here.
        QVERIFY(shown.allLights);
        AllLightsTransferDialog &dialog = *shown.allLights;
        QCOMPARE(dialog.rowCount(), 4);
        QVERIFY(!dialog.closeButton()->isEnabled());
        QVERIFY(dialog.summaryText().isEmpty());
        // The window's ticks are given by hand inside the wait loop, for up to 10 s, until every
        // row has finished.
        QVERIFY(QTest::qWaitFor([&dialog] { dialog.tick(); return dialog.allDone(); }, 10000));
        const QHash<QString, QString> expected{{good.ptyPath(), QStringLiteral("Transferred")},
                                               {refusing.ptyPath(), QStringLiteral("Refused")},
                                               {silent.ptyPath(), QStringLiteral("No answer")},
                                               {hangingUp.ptyPath(), QStringLiteral("Connection lost")}};
        for (int row = 0; row < dialog.rowCount(); ++row) {
            QCOMPARE(dialog.statusText(row), expected.value(dialog.portText(row)));
            // Only the light that took the program is done.
            QCOMPARE(dialog.percentText(row) == QStringLiteral("100%"), dialog.portText(row) == good.ptyPath());
        }
        QCOMPARE(dialog.summaryText(), QStringLiteral("1 of 4 lights took the program"));
        QVERIFY(dialog.closeButton()->isEnabled());
        // One beep for the whole run, with one light taking the program.
        QCOMPARE(shown.beeps, 1);
        // Each light: Stop, then the program (the silent one was also probed at start-up).
        for (EmulatorProcess *light : {&good, &refusing, &silent, &hangingUp}) {
            QTRY_VERIFY(light->framesReceived().size() >= 2);
            // Only the last two frames are compared, because earlier frames from the start-up
            // probe can come before them.
            const QStringList frames = light->framesReceived().mid(light->framesReceived().size() - 2);
            QCOMPARE(frames[0], kStop);
            // The light that hangs up does so halfway through the program.
            QVERIFY2(frames[1].startsWith(QStringLiteral("Program")), qPrintable(frames[1]));
        }
    }

    // Started before the class set is plugged in: three lights and, listed
    // last, a device that never answers. The three are found; the editor's
    // light is the first of them; the transfer to all is offered.
    void aSilentDeviceNeverHidesTheClassSet()
    {
        // One emulator serving three lights, with a silent device started beside it.
        EmulatorProcess lights({QStringLiteral("--count"), QStringLiteral("3"), QStringLiteral("--no-register")});
        EmulatorProcess dead({QStringLiteral("--mode"), QStringLiteral("silent"), QStringLiteral("--no-register")});
        QVERIFY(lights.start());
        QVERIFY(dead.start());
        const QStringList ports = lights.ptyPaths(3);
        QCOMPARE(ports.size(), 3);
        ProgramDocument program;
        ShownUi shown;
        QWidget window;
        // The discovery starts empty; a reference is kept so its list can be changed after
        // ownership moves into the controller.
        auto discovery = std::make_unique<FixedPortDiscovery>();
        FixedPortDiscovery &devices = *discovery;
        DeviceController controller(program, shown, &window, std::move(discovery));
        QSignalSpy looks(&controller, &DeviceController::stripLookChanged);
        QSignalSpy runItems(&controller, &DeviceController::runCommandsEnabledChanged);
        QSignalSpy available(&controller, &DeviceController::allLightsAvailableChanged);
        Bench::findTheLight(controller, shown);
        // A tick with no devices listed leaves the controller marking the device as missing.
        controller.monitor().monitorTick();
        QVERIFY(controller.monitor().deviceMissing());

        // A device listed after the lights, where the last device used to win.
        devices.setDevices(lightsOn(ports) + QList<SerialDeviceRecord>{{QStringLiteral("Prolific GPS"), dead.ptyPath()}});
        controller.monitor().monitorTick();
        // Up to 20 s, since the silent device is probed along with the three lights.
        QTRY_VERIFY_WITH_TIMEOUT(!controller.monitor().probing(), 20000);
        QVERIFY(!controller.monitor().deviceMissing());
        QCOMPARE(looks.last().first().toBool(), true);
        QCOMPARE(runItems.last().first().toBool(), true);
        QCOMPARE(available.last().first().toBool(), true);
        QCOMPARE(controller.monitor().answeringLights().size(), 3);
        // The editor's light is the first of the answering lights.
        QCOMPARE(controller.monitor().devicePortName(), controller.monitor().answeringLights().first());
        // Finding the lights beeps once, although three answered.
        QCOMPARE(shown.beeps, 1);

        // The dead device is asked again at the next tick only while no light answers.
        dead.clearLog();
        controller.monitor().monitorTick();
        QTRY_VERIFY(!controller.monitor().probing());
        // While lights answer, the silent device gets no frame at the next tick.
        QVERIFY(dead.framesReceived().isEmpty());

        controller.startProgram();
        // Start goes to the chosen light, and its plain success notice shows.
        QTRY_COMPARE(shown.notices, QStringList{QStringLiteral("Start")});
    }

    // F8 while the start-up probe is still asking the light: the transfer
    // waits for the probe, and the window shows the light as present.
    void aCommandDuringTheStartupProbeWaitsForIt()
    {
        // A probe delay of 60 keeps the start-up probe running when the transfer is asked for.
        EmulatorProcess emulator({QStringLiteral("--probe-delay"), QStringLiteral("60"), QStringLiteral("--no-register")});
        QVERIFY(emulator.start());
        ProgramDocument program;
        ShownUi shown;
        QWidget window;
        DeviceController controller(program, shown, &window, discoveryOf(emulator.ptyPath()));
        QSignalSpy looks(&controller, &DeviceController::stripLookChanged);
        controller.checkDeviceAtStartup();
        QVERIFY(controller.monitor().probing());
        controller.transferProgram();
        QVERIFY(controller.commandUnderWay());
        QTRY_VERIFY_WITH_TIMEOUT(shown.window && shown.window->result(), 10000);
        QVERIFY(shown.window->result()->accepted());
        // One look change, to present: the strip never flashes the missing look while the transfer
        // waits.
        QCOMPARE(looks.count(), 1);
        QCOMPARE(looks.last().first().toBool(), true);
        QStringList frames = emulator.framesReceived();
        // Five probe frames come first and Stop only after them, so the transfer did not cut into
        // the probe.
        QCOMPARE(frames.mid(0, 5), QStringList(5, QStringLiteral("Probe: 8 65 255 190 9")));
        QCOMPARE(frames.value(5), kStop);
    }

    // F6, then F5 while the light has not yet answered Stop: Stop's answer,
    // 2.5 s late, is Stop's, and Start's own refusal is Start's.
    void lateAnswersAreKeptUpToTheLimit()
    {
        // Stop is answered 2500 late and Start is refused, so the two answers must be matched to
        // their own commands.
        Bench bench({QStringLiteral("--stop-delay"), QStringLiteral("2500"), QStringLiteral("--refuse"),
                     QStringLiteral("start")});
        QVERIFY(bench.start());
        ShownUi &shown = bench.shown;
        DeviceController &controller = *bench.controller;
        controller.stopProgram();
        // Start is given only once Stop's frame has been logged, so it queues behind a Stop that
        // is still waiting for its answer.
        QTRY_VERIFY(!bench.emulator.framesReceived().isEmpty());
        controller.startProgram();
        QTRY_COMPARE_WITH_TIMEOUT(shown.notices.size(), 2, 10000);
        QVERIFY2(shown.notices[0].startsWith(QStringLiteral("Stop: the light answered late, after ")),
                 qPrintable(shown.notices[0]));
        QCOMPARE(shown.notices[1], QStringLiteral("Not started: Refused"));
        // Exactly one Stop and one Start reach the light; nothing is sent again.
        QCOMPARE(bench.emulator.framesReceived(), (QStringList{kStop, QStringLiteral("Start: 4 100 255 155 5")}));
    }

    void lateAnswersSayTheyWereLate_data()
    {
        QTest::addColumn<QStringList>("emulatorArgs");
        QTest::addColumn<bool>("start");
        QTest::addColumn<QString>("begins");
        QTest::newRow("Start after 1 s") << QStringList{"--start-delay", "1000"} << true << "Start: ";
        QTest::newRow("Stop after 1.5 s") << QStringList{"--stop-delay", "1500"} << false << "Stop: ";
        // A late refusal keeps the refusal first and adds the late part after a semicolon.
        QTest::newRow("Start refused after 1 s") << QStringList{"--start-delay", "1000", "--refuse", "start"} << true
                                                 << "Not started: Refused; ";
    }

    void lateAnswersSayTheyWereLate()
    {
        QFETCH(QStringList, emulatorArgs);
        QFETCH(bool, start);
        QFETCH(QString, begins);
        Bench bench(emulatorArgs);
        QVERIFY(bench.start());
        start ? bench.controller->startProgram() : bench.controller->stopProgram();
        QTRY_COMPARE_WITH_TIMEOUT(bench.shown.notices.size(), 1, 10000);
        const QString notice = bench.shown.notices.first();
        // Each late notice starts with the command's own wording and mentions that the answer was
        // late.
        QVERIFY2(notice.startsWith(begins) && notice.contains(QStringLiteral("late")), qPrintable(notice));
    }

    void aProgramTakenLateIsTransferredLate()
    {
        // A program delay of 1500 makes the light's acceptance late.
        Bench bench({QStringLiteral("--program-delay"), QStringLiteral("1500")});
        QVERIFY(bench.start());
        bench.controller->transferProgram();
        QTRY_VERIFY(bench.shown.window);
        // The bar is filled by hand, so the verdict shows as soon as the late answer arrives.
        fillTheBar(*bench.shown.window);
        QTRY_VERIFY_WITH_TIMEOUT(bench.shown.window->verdictShown(), 10000);
        const QString status = bench.shown.window->statusLabel()->text();
        QVERIFY2(status.startsWith(QStringLiteral("Transferred, late after ")), qPrintable(status));
    }

    // Twelve lights: rows in natural port order, each named by port and
    // device, all on show at once, and a summary at the end.
    void manyLightsInNaturalOrder()
    {
        EmulatorProcess lights({QStringLiteral("--count"), QStringLiteral("12"), QStringLiteral("--no-register")});
        QVERIFY(lights.start());
        QStringList ports = lights.ptyPaths(12);
        QCOMPARE(ports.size(), 12);
        // Devices are listed in plain text order, with names numbered in that order, so the window
        // must reorder the rows itself.
        QStringList textOrder = ports;
        textOrder.sort();
        QList<SerialDeviceRecord> devices;
        for (int i = 0; i < textOrder.size(); ++i)
            devices.append({QStringLiteral("Prolific light %1").arg(i), textOrder[i]});
        ProgramDocument program;
        ShownUi shown;
        QWidget window;
        DeviceController controller(program, shown, &window, std::make_unique<FixedPortDiscovery>(devices));
        Bench::findTheLight(controller, shown);
        // Up to 20 s for all twelve lights to be probed.
        QTRY_VERIFY_WITH_TIMEOUT(!controller.monitor().probing(), 20000);
        controller.transferToAllLights();
        QVERIFY(shown.allLights);
        AllLightsTransferDialog &dialog = *shown.allLights;
        QCOMPARE(dialog.rowCount(), 12);
        QStringList shownOrder;
        for (int row = 0; row < dialog.rowCount(); ++row) {
            shownOrder << dialog.portText(row);
            // Each row's name starts with its port and also carries the device's name.
            QVERIFY2(dialog.rowName(row).startsWith(dialog.portText(row)), qPrintable(dialog.rowName(row)));
            QVERIFY2(dialog.rowName(row).contains(QStringLiteral("Prolific light ")), qPrintable(dialog.rowName(row)));
        }
        QStringList natural = ports;
        // The expected order is the ports sorted by naturalPortLess rather than by text.
        std::sort(natural.begin(), natural.end(), naturalPortLess);
        QCOMPARE(shownOrder, natural);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // All twelve rows must be visible at once in the shown window.
        QCOMPARE(dialog.rowsShown(), 12);
        QVERIFY(QTest::qWaitFor([&dialog] { dialog.tick(); return dialog.allDone(); }, 20000));
        QCOMPARE(dialog.summaryText(), QStringLiteral("12 of 12 lights took the program"));
    }

    void onlyActivationsWithinTheApplicationRestart()
    {
        test::CountedBeeps quiet;
        TransferDialog window(nullptr, quiet);
        // A refused result, played once so the verdict is on show before the activations below.
        window.setResult(ExchangeResult{LinkOutcome::Refused, {}, {}});
        window.restart();
        for (int i = 0; i < 100; ++i)
            window.timerStatusTick();
        QCOMPARE(window.statusLabel()->text(), QStringLiteral("Refused"));

        // Back from another program: the verdict stays.
        QMetaObject::invokeMethod(qApp, "applicationStateChanged", Q_ARG(Qt::ApplicationState, Qt::ApplicationInactive));
        QEvent activate(QEvent::WindowActivate);
        // The first activation after leaving the application keeps the verdict and the enabled
        // Close button.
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
