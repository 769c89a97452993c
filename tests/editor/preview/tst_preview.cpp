// SPDX-License-Identifier: GPL-3.0-or-later
// The preview on a real main window, its clock driven by hand: what shows at
// each moment, the strip's frame around the playing column, play, pause, stop
// and restart, Esc, edits while it plays, and no timer while nothing changes.
#include <QLabel>
#include <QLayout>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "editor/preview/previewdialog.h"
#include "editor/preview/previewlamp.h"
#include "editor/preview/previewsession.h"
#include "editor/regions/stepstrip.h"
#include "editor/preview/transportbutton.h"
#include "editor/regions/picturebox.h"
#include "model/repeatmarker.h"
#include "windowfixture.h"
#include "labelfit.h"
#include "../model/programfixtures.h"

using namespace kovra;

namespace {

using Millis = PreviewSession::Millis;

// A started window whose preview reads a clock the test moves.
struct PreviewFixture {
    // Declared first, so the window exists before preview is read in the constructor body. The
    // clock lambda captures this, so the fixture must stay where it was built; the tests keep it
    // on the stack.
    WindowFixture f;
    // Only differences from this reading matter: every position the session reports is measured
    // from the reading at the moment play begins, so 5000 itself never shows.
    Millis now = 5000;   // any reading: the preview counts from when it starts
    PreviewDialog *preview = nullptr;

    explicit PreviewFixture(const QString &program = {})
    {
        // An empty string keeps the window's starting document; anEmptyProgram and the sensor
        // tests rely on that, the latter replacing the document themselves.
        if (!program.isEmpty())
            f.document().replace(fixtures::programOf(program));
        preview = f.window->previewDialog();
        // The clock is set before any F9, so every position the session reports comes from now.
        preview->session().setClock([this] { return now; });
    }

    PreviewSession &session() { return preview->session(); }
    StepStrip *strip() const { return f.window->stepStrip(); }

    void pressF9()
    {
        // F9 reaches the window's shortcut only while it is the active window, so the test makes
        // it active and waits for that before sending the key.
        QApplication::setActiveWindow(f.window.get());
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        QTest::keyClick(f.window.get(), Qt::Key_F9);
    }

    // Moves the clock on by ms, running the timer each time it is due, as the
    // event loop would: the window shows what it showed at its last wake-up.
    void runFor(Millis ms)
    {
        const Millis target = now + ms;
        // Each pass adds the session's next wait to the clock and ticks, as a due timer would; the
        // loop stops once the next wake-up would pass the target. For example, with "R3" and a
        // target of 420 the ticks fall at 100, 200, 300 and 400, and the next would be 500. So the
        // labels show the 400 ms state, "1.1 s left".
        for (auto next = session().nextChangeIn(); next && now + *next <= target; next = session().nextChangeIn()) {
            now += *next;
            session().tick();
        }
        // No tick here: a pause, stop or check made next acts at the exact target time, not at the
        // last wake-up.
        now = target;
    }

    // The four readers return the labels' text as shown, so checks compare exactly what the user
    // would see.
    QString step() const { return preview->stepLabel()->text(); }
    QString color() const { return preview->colorLabel()->text(); }
    QString time() const { return preview->timeLabel()->text(); }
    QString repeat() const { return preview->repeatLabel()->text(); }
};

} // namespace

// Each private slot runs as one test; a slot ending in _data fills the rows that QFETCH and QTEST
// read in the slot of the same name.
class tst_Preview : public QObject {
    Q_OBJECT

private slots:
    void f9OpensAndPlays();
    void theMenuItemOpensItWithoutALight();
    void showsWhatPlays_data();
    void showsWhatPlays();
    void lampGlowsInTheStepsColour_data();
    void lampGlowsInTheStepsColour();
    void anEmptyProgramHasNothingToPlay();
    void theTimerWakesOnlyForAChange_data();
    void theTimerWakesOnlyForAChange();
    void noTimerWhileNothingChanges_data();
    void noTimerWhileNothingChanges();
    void pauseStopsTime();
    void stopAndRestart();
    void escClosesAndClearsTheFrame();
    void theFrameSitsOnThePlayingColumn();
    void theStripScrollsOnlyWhenTheColumnIsOutOfView();
    void anEditWhilePlayingRestarts_data();
    void anEditWhilePlayingRestarts();
    void anEditWhilePausedStops();
    void sensorWords_data();
    void sensorWords();
    void aSensorChangeDoesNotRestart();
    void stopOnlyWhileSomethingPlays();
    void lampLooksApart();
    void ringShowsOnEveryColour_data();
    void ringShowsOnEveryColour();
    void labelsWholeInEveryLanguage_data();
    void labelsWholeInEveryLanguage();
};

void tst_Preview::f9OpensAndPlays()
{
    PreviewFixture p(QStringLiteral("R3 Y1"));
    QVERIFY(!p.preview->isVisible());
    p.pressF9();
    QVERIFY(p.preview->isVisible());
    // The preview is a tool window that is not modal and belongs to the main window, so the editor
    // stays usable while it plays.
    QCOMPARE(p.preview->objectName(), QStringLiteral("frmPreview"));
    QVERIFY(p.preview->windowFlags().testFlag(Qt::Tool));
    QVERIFY(!p.preview->isModal());
    QCOMPARE(p.preview->parentWidget(), p.f.window.get());
    QCOMPARE(p.session().state(), PreviewSession::State::Playing);
    QCOMPARE(p.step(), QStringLiteral("Step 1"));
    // While playing, the play button offers Pause.
    QCOMPARE(p.preview->playButton()->text(), QStringLiteral("P&ause"));
    // Chosen again while open, it neither starts over nor opens a second window.
    p.runFor(700);
    // Triggered a second time: the position still reads 700, so the running preview was neither
    // restarted nor duplicated.
    p.f.window->action(QStringLiteral("mnuPreview"))->trigger();
    QCOMPARE(p.session().position(), Millis(700));
    QCOMPARE(p.f.window->findChildren<PreviewDialog *>().size(), 1);
}

void tst_Preview::theMenuItemOpensItWithoutALight()
{
    PreviewFixture p(QStringLiteral("G2"));
    QAction *preview = p.f.window->action(QStringLiteral("mnuPreview"));
    QVERIFY(preview);
    QCOMPARE(preview->text(), QStringLiteral("Pre&view"));
    QCOMPARE(preview->shortcut(), QKeySequence(Qt::Key_F9));
    // No light: the device's commands go grey, the preview does not.
    p.f.window->setRunCommandsEnabled(false);
    QVERIFY(!p.f.window->action(QStringLiteral("mnuStart"))->isEnabled());
    QVERIFY(preview->isEnabled());
    preview->trigger();
    QVERIFY(p.preview->isVisible());
    QCOMPARE(p.color(), QStringLiteral("Green"));
}

void tst_Preview::showsWhatPlays_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<int>("atMs");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("color");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("repeat");
    QTest::addColumn<int>("column");   // framed on the strip; -1 none
    QTest::addColumn<bool>("lit");

    // In these rows a time code of 3 plays for 1.5 s, and step 2's code keeps it on with no end,
    // shown as "on".
    const QString held = QStringLiteral("R3 Y20");
    QTest::newRow("first step") << held << 0 << "Step 1" << "Red" << "1.5 s left" << "" << 0 << true;
    QTest::newRow("tenths counted down") << held << 420 << "Step 1" << "Red" << "1.1 s left" << "" << 0 << true;
    // runFor leaves the labels at the 1400 ms tick, with 100 ms left, shown as 0.1. The countdown
    // reaches the next step instead of showing 0.0.
    QTest::newRow("never 0.0") << held << 1499 << "Step 1" << "Red" << "0.1 s left" << "" << 0 << true;
    QTest::newRow("held step") << held << 1500 << "Step 2" << "Yellow" << "on" << "" << 1 << true;
    QTest::newRow("still held") << held << 600000 << "Step 2" << "Yellow" << "on" << "" << 1 << true;

    // Timeline at 500 ms a step: Red 0-500, then Green and Blue alternate through three rounds
    // from 500 to 3500, then White 3500-4000. Markers take no column here, so Green is column 1
    // and White column 3.
    const QString repeated = QStringLiteral("R1 [G1 B1]3 W1");
    QTest::newRow("before the repeat") << repeated << 0 << "Step 1" << "Red" << "0.5 s left" << "" << 0 << true;
    QTest::newRow("round 1") << repeated << 500 << "Step 2" << "Green" << "0.5 s left" << "Repeat 1 of 3" << 1
                             << true;
    QTest::newRow("round 1, its end") << repeated << 1000 << "Step 3" << "Blue" << "0.5 s left" << "Repeat 1 of 3"
                                      << 2 << true;
    QTest::newRow("round 2") << repeated << 1500 << "Step 2" << "Green" << "0.5 s left" << "Repeat 2 of 3" << 1
                             << true;
    // Round 3's Green runs 2500-3000; at 2750 there are 250 ms left, shown as 0.3.
    QTest::newRow("round 3") << repeated << 2750 << "Step 2" << "Green" << "0.3 s left" << "Repeat 3 of 3" << 1
                             << true;
    QTest::newRow("after the repeat") << repeated << 3500 << "Step 4" << "White" << "0.5 s left" << "" << 3 << true;
    // After White ends at 4000 nothing is framed, the lamp goes dark, and the time label invites a
    // replay.
    QTest::newRow("end") << repeated << 4000 << "End" << "" << "Press Play to watch it again." << "" << -1 << false;

    // A continuous repeat has no total, so only the round number shows. Each round is 1000 ms, so
    // 10200 falls in round 11, with 300 ms of Red left.
    const QString continuous = QStringLiteral("[R1 O1]c");
    QTest::newRow("continuous") << continuous << 0 << "Step 1" << "Red" << "0.5 s left" << "Repeat 1" << 0 << true;
    QTest::newRow("continuous, lights off") << continuous << 500 << "Step 2" << "Lights off" << "0.5 s left"
                                            << "Repeat 1" << 1 << false;
    QTest::newRow("continuous, round 11") << continuous << 10200 << "Step 1" << "Red" << "0.3 s left"
                                          << "Repeat 11" << 0 << true;

    // Empty steps take no time but keep their columns. Off plays 0-1000 in column 1, Blue
    // 1000-3000 in column 3, and the end comes at 3000.
    const QString gaps = QStringLiteral("- O2 - B4");
    QTest::newRow("empty steps skipped") << gaps << 0 << "Step 2" << "Lights off" << "1.0 s left" << "" << 1
                                         << false;
    QTest::newRow("after lights off") << gaps << 1000 << "Step 4" << "Blue" << "2.0 s left" << "" << 3 << true;
    QTest::newRow("end after lights off") << gaps << 3000 << "End" << "" << "Press Play to watch it again." << ""
                                          << -1 << false;
}

void tst_Preview::showsWhatPlays()
{
    QFETCH(QString, program);
    QFETCH(int, atMs);
    PreviewFixture p(program);
    p.pressF9();
    p.runFor(atMs);
    QTEST(p.step(), "step");
    QTEST(p.color(), "color");
    QTEST(p.time(), "time");
    QTEST(p.repeat(), "repeat");
    // playingStep is the framed column index on the strip, empty columns counted; -1 means no
    // frame.
    QTEST(p.strip()->playingStep(), "column");
    QTEST(p.preview->lamp()->lit(), "lit");
}

void tst_Preview::lampGlowsInTheStepsColour_data()
{
    QTest::addColumn<int>("color");   // palette index
    for (int i = 0; i < 8; ++i)
        QTest::addRow("%s", colorName(kPaletteColors[static_cast<std::size_t>(i)]).data()) << i;
}

// Inside the bulb the lamp is nearer its own colour than any other; around it
// the window's blue shows through only when it is dark.
void tst_Preview::lampGlowsInTheStepsColour()
{
    QFETCH(int, color);
    // The letters stand in palette order, so index i picks the program letter whose colour is
    // hues[i]; "20" keeps that step on, so the lamp holds still for the grab.
    static const QString letters = QStringLiteral("WRYGLBPO");
    PreviewFixture p(QString(letters.at(color)) + QStringLiteral("20"));
    p.pressF9();
    const QImage shot = p.preview->grab().toImage();
    const QRect lamp = p.preview->lamp()->geometry();
    // Both sample points are placed relative to the lamp's bulb size, one inside the bulb just
    // below its centre and one beside it.
    const qreal bulb = PreviewLamp::kSize * 0.27;
    const QColor inside = shot.pixelColor(lamp.center() + QPoint(0, qRound(bulb * 0.8)));
    const QColor around = shot.pixelColor(lamp.center() + QPoint(qRound(bulb * 1.25), qRound(bulb * 0.5)));

    const auto distance = [](const QColor &a, const QColor &b) {
        const int dr = a.red() - b.red(), dg = a.green() - b.green(), db = a.blue() - b.blue();
        return dr * dr + dg * dg + db * db;
    };
    // The hues of the step tiles, the last one the unlit lamp's grey.
    const QList<QColor> hues = {QColor(0xf6f8fc), QColor(0xf2302e), QColor(0xffdc1c), QColor(0x2fc44b),
                                QColor(0x2fd8f6), QColor(0x2452e8), QColor(0xa63ae8), QColor(0x4b505a)};
    // Plain nearest-colour search by squared RGB distance; on a tie the lower index wins.
    int nearest = 0;
    for (int i = 1; i < hues.size(); ++i) {
        if (distance(inside, hues.at(i)) < distance(inside, hues.at(nearest)))
            nearest = i;
    }
    QVERIFY2(nearest == color, qPrintable(inside.name()));
    const bool dark = color == paletteIndex(LightColor::LightsOff);
    // The exact window blue beside the bulb must show for the unlit colour and for no lit one.
    QCOMPARE(around == QColor(17, 62, 140), dark);
}

// Stop is offered only while something plays or waits paused.
void tst_Preview::stopOnlyWhileSomethingPlays()
{
    {
        // A block of its own, so this window is gone before the second fixture builds its own.
        PreviewFixture p;
        p.pressF9();
        QCOMPARE(p.step(), QStringLiteral("Nothing to play"));
        QVERIFY(!p.preview->stopButton()->isEnabled());
    }
    PreviewFixture p(QStringLiteral("R2"));
    p.pressF9();
    QVERIFY(p.preview->stopButton()->isEnabled());
    QTest::mouseClick(p.preview->playButton(), Qt::LeftButton);   // pause
    QCOMPARE(p.session().state(), PreviewSession::State::Paused);
    QVERIFY(p.preview->stopButton()->isEnabled());
    QTest::mouseClick(p.preview->playButton(), Qt::LeftButton);
    // Resumed from 0 ms, "R2" lasts 1000 ms, so 1500 ms reaches the end, where Stop is greyed
    // again.
    p.runFor(1500);
    QCOMPARE(p.step(), QStringLiteral("End"));
    QVERIFY(!p.preview->stopButton()->isEnabled());
}

// A step whose light is off, a stopped preview and the end look apart, and
// say apart what they are.
void tst_Preview::lampLooksApart()
{
    // Step 1 is lights off for 1000 ms, so the lamp is unlit while playing; that is compared
    // against the stopped and ended looks.
    PreviewFixture p(QStringLiteral("O2 R2"));
    p.pressF9();
    QCOMPARE(p.step(), QStringLiteral("Step 1"));
    QCOMPARE(p.color(), QStringLiteral("Lights off"));
    QCOMPARE(p.preview->lamp()->idle(), PreviewLamp::Idle::None);
    const QImage lightsOff = p.preview->lamp()->grab().toImage();

    QTest::mouseClick(p.preview->stopButton(), Qt::LeftButton);
    QCOMPARE(p.step(), QStringLiteral("Stopped"));
    QCOMPARE(p.preview->lamp()->idle(), PreviewLamp::Idle::Stopped);
    const QImage stopped = p.preview->lamp()->grab().toImage();

    QTest::mouseClick(p.preview->playButton(), Qt::LeftButton);
    // Play after Stop starts over; the two steps total 2000 ms, so 2500 lands on the end.
    p.runFor(2500);
    QCOMPARE(p.step(), QStringLiteral("End"));
    QCOMPARE(p.preview->lamp()->idle(), PreviewLamp::Idle::Ended);
    const QImage ended = p.preview->lamp()->grab().toImage();

    QVERIFY(!p.preview->lamp()->lit());
    QVERIFY(lightsOff != stopped);
    QVERIFY(stopped != ended);
    QVERIFY(ended != lightsOff);
    // The marks sit in the bulb's middle, where the eye looks.
    const QPoint middle = p.preview->lamp()->rect().center();
    // The stopped mark must stand at least 80 grey levels brighter than a plain unlit bulb at the
    // centre.
    QVERIFY(qGray(stopped.pixel(middle)) > qGray(lightsOff.pixel(middle)) + 80);
}

// The frame around the playing step shows on every colour: some of its band
// beside the tile stands well apart from the tile's own colour.
void tst_Preview::ringShowsOnEveryColour_data()
{
    QTest::addColumn<int>("color");
    // Rows are named by palette index only; the letters table in the test picks the colour.
    for (int i = 0; i < 8; ++i)
        QTest::newRow(qPrintable(QStringLiteral("colour %1").arg(i))) << i;
}

void tst_Preview::ringShowsOnEveryColour()
{
    QFETCH(int, color);
    static const QString letters = QStringLiteral("WRYGLBPO");
    PreviewFixture p(QString(letters.at(color)) + QStringLiteral("20"));
    p.pressF9();
    QCOMPARE(p.strip()->playingStep(), 0);
    QWidget *tile = p.strip()->stepTile(0);
    QWidget *sheet = tile->parentWidget();
    const QImage shot = sheet->grab().toImage();
    const QRect t = tile->geometry();
    // The tile's own colour, well inside it.
    const int tileGray = qGray(shot.pixel(t.center() + QPoint(0, t.height() / 4)));
    // Takes the largest grey difference over five pixels on each side of the tile at its
    // mid-height. One strongly contrasting pixel anywhere in the band is enough.
    int farthest = 0;
    for (int dx = 1; dx <= 5; ++dx) {
        farthest = std::max(farthest, std::abs(qGray(shot.pixel(t.left() - dx, t.center().y())) - tileGray));
        farthest = std::max(farthest, std::abs(qGray(shot.pixel(t.right() + dx, t.center().y())) - tileGray));
    }
    QVERIFY2(farthest >= 70, qPrintable(QString::number(farthest)));
    // And a dark edge and the bright green both show in the band.
    bool dark = false;
    bool green = false;
    // Only the left band is scanned; it must hold both a near-black pixel and a bright green one.
    for (int dx = 1; dx <= 5; ++dx) {
        const QColor c = shot.pixelColor(t.left() - dx, t.center().y());
        dark = dark || qGray(c.rgb()) < 50;
        green = green || (c.green() > 180 && c.red() < 120 && c.blue() < 140);
    }
    QVERIFY(dark);
    QVERIFY(green);
}

void tst_Preview::anEmptyProgramHasNothingToPlay()
{
    // With no colours the session ends at once: no frame, no lit lamp, and no timer left running.
    PreviewFixture p;
    p.pressF9();
    QCOMPARE(p.session().state(), PreviewSession::State::Ended);
    QCOMPARE(p.step(), QStringLiteral("Nothing to play"));
    QCOMPARE(p.time(), QStringLiteral("Put some colors on the steps."));
    QVERIFY(!p.preview->lamp()->lit());
    QCOMPARE(p.strip()->playingStep(), -1);
    QVERIFY(!p.session().timer().isActive());
}

void tst_Preview::theTimerWakesOnlyForAChange_data()
{
    QTest::addColumn<int>("atMs");
    QTest::addColumn<int>("interval");
    // Red 1.5 s, then Blue 0.5 s: the shown tenths change every 100 ms.
    QTest::newRow("a step begins") << 0 << 100;
    // At 1450 the step ends in 50 ms, sooner than a whole tenth, so the wait is cut to 50.
    QTest::newRow("between tenths") << 1450 << 50;
    QTest::newRow("next step") << 1500 << 100;
    // 1 ms before Blue ends the timer wakes for the end itself.
    QTest::newRow("just before the end") << 1999 << 1;
}

void tst_Preview::theTimerWakesOnlyForAChange()
{
    QFETCH(int, atMs);
    PreviewFixture p(QStringLiteral("R3 B1"));
    p.pressF9();
    p.runFor(atMs);
    // As if the timer had fired at that moment.
    p.session().tick();
    QVERIFY(p.session().timer().isActive());
    QVERIFY(p.session().timer().isSingleShot());
    QTEST(p.session().timer().interval(), "interval");
}

void tst_Preview::noTimerWhileNothingChanges_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("gesture");
    // "run" matches no branch in the test, so those rows only let the clock run: "R1" has ended by
    // 700 ms, and "R1 G20" is holding a step that never ends.
    QTest::newRow("paused") << "R4 B4" << "pause";
    QTest::newRow("stopped") << "R4 B4" << "stop";
    QTest::newRow("ended") << "R1" << "run";
    QTest::newRow("held on") << "R1 G20" << "run";
    QTest::newRow("closed") << "R4 B4" << "close";
}

void tst_Preview::noTimerWhileNothingChanges()
{
    QFETCH(QString, program);
    QFETCH(QString, gesture);
    PreviewFixture p(program);
    p.pressF9();
    // While playing the timer runs, so its absence afterwards shows it was stopped on purpose.
    QVERIFY(p.session().timer().isActive());
    p.runFor(700);
    if (gesture == QLatin1String("pause"))
        QTest::mouseClick(p.preview->playButton(), Qt::LeftButton);
    else if (gesture == QLatin1String("stop"))
        QTest::mouseClick(p.preview->stopButton(), Qt::LeftButton);
    else if (gesture == QLatin1String("close"))
        p.preview->close();
    QVERIFY(!p.session().timer().isActive());
    // Beyond the idle timer, the session reports no coming change either, so runFor would not
    // tick.
    QCOMPARE(p.session().nextChangeIn(), std::nullopt);
}

void tst_Preview::pauseStopsTime()
{
    // Red 0-1000 and Blue 1000-2000: at 1300 Blue has 700 ms left.
    PreviewFixture p(QStringLiteral("R2 B2"));
    p.pressF9();
    p.runFor(1300);
    QCOMPARE(p.step(), QStringLiteral("Step 2"));
    QCOMPARE(p.time(), QStringLiteral("0.7 s left"));
    QTest::mouseClick(p.preview->playButton(), Qt::LeftButton);
    QCOMPARE(p.session().state(), PreviewSession::State::Paused);
    QCOMPARE(p.step(), QStringLiteral("Step 2 (paused)"));
    QCOMPARE(p.preview->playButton()->text(), QStringLiteral("&Play"));
    QCOMPARE(p.preview->playButton()->symbol(), TransportButton::Symbol::Play);
    // The paused step stays framed and lit.
    QCOMPARE(p.strip()->playingStep(), 1);
    QVERIFY(p.preview->lamp()->lit());

    // A minute of clock time while paused leaves the position untouched.
    p.runFor(60000);
    QCOMPARE(p.session().position(), Millis(1300));
    QCOMPARE(p.time(), QStringLiteral("0.7 s left"));

    QTest::mouseClick(p.preview->playButton(), Qt::LeftButton);
    QCOMPARE(p.step(), QStringLiteral("Step 2"));
    QCOMPARE(p.preview->playButton()->symbol(), TransportButton::Symbol::Pause);
    // Resumed from 1300, 600 ms more reaches 1900, with 100 ms of Blue left; 100 more ends it at
    // 2000.
    p.runFor(600);
    QCOMPARE(p.time(), QStringLiteral("0.1 s left"));
    p.runFor(100);
    QCOMPARE(p.step(), QStringLiteral("End"));
}

void tst_Preview::stopAndRestart()
{
    // Three 1000 ms steps, so 1200 is in step 2.
    PreviewFixture p(QStringLiteral("R2 B2 G2"));
    p.pressF9();
    p.runFor(1200);
    QCOMPARE(p.step(), QStringLiteral("Step 2"));

    QTest::mouseClick(p.preview->stopButton(), Qt::LeftButton);
    QCOMPARE(p.session().state(), PreviewSession::State::Stopped);
    QCOMPARE(p.step(), QStringLiteral("Stopped"));
    QCOMPARE(p.time(), QStringLiteral("Press Play to start."));
    QVERIFY(!p.preview->lamp()->lit());
    QCOMPARE(p.strip()->playingStep(), -1);
    QVERIFY(!p.preview->stopButton()->isEnabled());

    // Play after Stop starts from the beginning.
    QTest::mouseClick(p.preview->playButton(), Qt::LeftButton);
    QCOMPARE(p.step(), QStringLiteral("Step 1"));
    QCOMPARE(p.time(), QStringLiteral("1.0 s left"));
    QVERIFY(p.preview->stopButton()->isEnabled());

    // 2500 ms from the start falls in step 3 (2000-3000); Restart then goes back to step 1 while
    // still playing.
    p.runFor(2500);
    QCOMPARE(p.step(), QStringLiteral("Step 3"));
    QTest::mouseClick(p.preview->restartButton(), Qt::LeftButton);
    QCOMPARE(p.step(), QStringLiteral("Step 1"));
    QCOMPARE(p.time(), QStringLiteral("1.0 s left"));
    QCOMPARE(p.strip()->playingStep(), 0);

    // At the end, Play plays it again.
    p.runFor(3000);
    QCOMPARE(p.step(), QStringLiteral("End"));
    QCOMPARE(p.preview->playButton()->text(), QStringLiteral("&Play"));
    QTest::mouseClick(p.preview->playButton(), Qt::LeftButton);
    QCOMPARE(p.step(), QStringLiteral("Step 1"));
}

void tst_Preview::escClosesAndClearsTheFrame()
{
    PreviewFixture p(QStringLiteral("R2 B2"));
    p.pressF9();
    p.runFor(1200);
    QCOMPARE(p.strip()->playingStep(), 1);
    // The frame is a child of the strip named picPlaying; closing hides it rather than destroying
    // it, so this pointer is checked again after Esc.
    QWidget *frame = p.strip()->findChild<QWidget *>(QStringLiteral("picPlaying"));
    QVERIFY(frame && frame->isVisible());

    // Esc closes the dialog, which also clears the strip's frame and stops the timer.
    QTest::keyClick(p.preview, Qt::Key_Escape);
    QVERIFY(!p.preview->isVisible());
    QCOMPARE(p.strip()->playingStep(), -1);
    QVERIFY(!frame->isVisible());
    QVERIFY(!p.session().timer().isActive());

    // Opened again, it plays from the start.
    p.pressF9();
    QVERIFY(p.preview->isVisible());
    QCOMPARE(p.step(), QStringLiteral("Step 1"));
    QCOMPARE(p.strip()->playingStep(), 0);
}

void tst_Preview::theFrameSitsOnThePlayingColumn()
{
    // At 500 ms the Yellow step, column 1, plays.
    PreviewFixture p(QStringLiteral("R1 Y1 G1"));
    p.pressF9();
    p.runFor(500);
    const QWidget *frame = p.strip()->findChild<QWidget *>(QStringLiteral("picPlaying"));
    QVERIFY(frame && frame->isVisible());
    // The frame must contain the playing tile and touch neither neighbour.
    const QRect tile = p.strip()->stepTile(1)->geometry();
    QVERIFY(frame->geometry().contains(tile));
    QVERIFY(!frame->geometry().intersects(p.strip()->stepTile(0)->geometry()));
    QVERIFY(!frame->geometry().intersects(p.strip()->stepTile(2)->geometry()));
    // Drawn: its ring shows in the gap between the tile and the lane.
    const QImage shot = p.strip()->content()->grab().toImage();
    // Two pixels left of the tile lies the ring, which must read bright green.
    const QColor ring = shot.pixelColor(tile.left() - 2, tile.center().y());
    QVERIFY2(ring.green() > 200 && ring.red() < 120 && ring.blue() < 140, qPrintable(ring.name()));
    // It takes no press: the tile under it still gets them.
    QCOMPARE(p.strip()->content()->childAt(tile.center()), p.strip()->stepTile(1));
}

void tst_Preview::theStripScrollsOnlyWhenTheColumnIsOutOfView()
{
    // Steps 1, 2 and 15: column 15 is out of view at first.
    PreviewFixture p(QStringLiteral("R1 Y1 - - - - - - - - - - - - B1"));
    QScrollBar *scroll = p.strip()->scrollBar();
    const auto inView = [&](int column) {
        const int left = StepStrip::tileLeft(column);
        // A column counts as in view when its left edge and the 675 pixels after it lie within the
        // visible span of the strip.
        return left >= scroll->value() && left + 675 <= scroll->value() + StepStrip::kHolderWidth;
    };
    p.pressF9();
    p.runFor(500);
    QCOMPARE(p.strip()->playingStep(), 1);
    QCOMPARE(scroll->value(), 0);
    p.runFor(500);
    // At 1000 ms Blue plays; the strip scrolls so that this column and the one before it both
    // show.
    QCOMPARE(p.strip()->playingStep(), 14);
    QVERIFY(inView(14));
    QVERIFY(inView(13));   // with the column before it
    const int scrolled = scroll->value();
    QVERIFY(scrolled > 0);
    // Played again, column 1 is out of view: back to the strip's start.
    QTest::mouseClick(p.preview->restartButton(), Qt::LeftButton);
    QCOMPARE(scroll->value(), 0);

    // A column in view, though not where the strip would put it, stays put.
    scroll->setValue(300);
    p.runFor(500);
    QCOMPARE(p.strip()->playingStep(), 1);
    QCOMPARE(scroll->value(), 300);
}

void tst_Preview::anEditWhilePlayingRestarts_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("color");
    QTest::addColumn<QString>("time");
    // Playing step 2 (Blue) of Red 1.0 s, Blue 1.0 s when the edit comes.
    QTest::newRow("colour") << "colour" << "Step 1" << "Purple" << "1.0 s left";
    QTest::newRow("time") << "time" << "Step 1" << "Red" << "2.0 s left";
    // With step 1 cleared, play starts on step 2, the first one with a colour.
    QTest::newRow("cleared step") << "clear" << "Step 2" << "Blue" << "1.0 s left";
    QTest::newRow("marker") << "marker" << "Step 1" << "Red" << "1.0 s left";
    QTest::newRow("undo") << "undo" << "Step 1" << "Red" << "1.0 s left";
    // A newly opened program replaces everything: its one Green step of 0.5 s plays.
    QTest::newRow("opened file") << "replace" << "Step 1" << "Green" << "0.5 s left";
}

void tst_Preview::anEditWhilePlayingRestarts()
{
    QFETCH(QString, edit);
    PreviewFixture p(QStringLiteral("R2 B2"));
    ProgramDocument &doc = p.f.document();
    // This edit, made before F9, gives the undo row something to take back.
    doc.apply({.kind = EditKind::PlaceColor, .at = 2, .tile = PaletteTile::led(0)});   // something to undo: White on step 3
    p.pressF9();
    p.runFor(1300);
    QCOMPARE(p.step(), QStringLiteral("Step 2"));
    if (edit == QLatin1String("colour"))
        doc.apply({.kind = EditKind::PlaceColor, .at = 0, .tile = PaletteTile::led(6)});
    else if (edit == QLatin1String("time"))
        doc.apply({.kind = EditKind::SetTimeCode, .at = 0, .value = 4});
    else if (edit == QLatin1String("clear"))
        doc.apply({.kind = EditKind::ClearStep, .at = 0});
    else if (edit == QLatin1String("marker"))
        doc.apply({.kind = EditKind::PlaceMarker, .at = 0, .tile = PaletteTile::repeatStart()});
    else if (edit == QLatin1String("undo"))
        doc.history().undo();
    else
        doc.replace(fixtures::programOf(QStringLiteral("G1")));
    // After any of the edits the session is playing again from 0, with its timer set.
    QCOMPARE(p.session().state(), PreviewSession::State::Playing);
    QCOMPARE(p.session().position(), Millis(0));
    QTEST(p.step(), "step");
    QTEST(p.color(), "color");
    QTEST(p.time(), "time");
    QVERIFY(p.session().timer().isActive());
}

void tst_Preview::anEditWhilePausedStops()
{
    PreviewFixture p(QStringLiteral("R2 B2"));
    p.pressF9();
    p.runFor(1300);
    QTest::mouseClick(p.preview->playButton(), Qt::LeftButton);
    // An edit while paused does not resume; it stops, and the next Play starts the edited program.
    p.f.document().apply({.kind = EditKind::PlaceColor, .at = 0, .tile = PaletteTile::led(6)});
    QCOMPARE(p.session().state(), PreviewSession::State::Stopped);
    QCOMPARE(p.step(), QStringLiteral("Stopped"));
    QCOMPARE(p.strip()->playingStep(), -1);
    QTest::mouseClick(p.preview->playButton(), Qt::LeftButton);
    QCOMPARE(p.color(), QStringLiteral("Purple"));
}

void tst_Preview::sensorWords_data()
{
    // The pair is passed to setLightSensor as given; an empty pair leaves the light sensor unset.
    QTest::addColumn<QString>("pair");   // condition 1's tiles, "" none
    QTest::addColumn<int>("lightThreshold");
    QTest::addColumn<bool>("soundShownAndOn");
    QTest::addColumn<bool>("infraredShownAndOn");
    QTest::addColumn<QString>("light");
    QTest::addColumn<QString>("sound");
    QTest::addColumn<QString>("infrared");
    QTest::newRow("nothing set") << "" << 0 << false << false << "not set" << "OFF" << "OFF";
    QTest::newRow("bright flashes") << "ac" << 2 << false << false
                                    << "Bright + Flash\nDark + Lights-out\nthreshold 2" << "OFF" << "OFF";
    QTest::newRow("dark goes out, sound and infrared on")
        << "bd" << -1 << true << true << "Dark + Lights-out\nBright + Flash\nthreshold -1" << "ON, threshold 3"
        << "ON";
}

void tst_Preview::sensorWords()
{
    QFETCH(QString, pair);
    QFETCH(int, lightThreshold);
    QFETCH(bool, soundShownAndOn);
    QFETCH(bool, infraredShownAndOn);
    LightProgram program = fixtures::programOf(QStringLiteral("R1"));
    // Sensor settings live on the program, so they are set before the program is loaded into the
    // document.
    program.setLightSensor(pair.toStdString(), lightThreshold);
    if (soundShownAndOn) {
        // The panel is toggled before the sensor is set; the rows expect ON only when both are
        // done.
        program.toggleSoundPanel();
        program.setSoundSensor(true, 3);
    }
    if (infraredShownAndOn) {
        program.toggleInfraredPanel();
        program.setInfraredSensor(true);
    }
    // An empty fixture, then a replace, so the document holds exactly this program with its
    // sensors.
    PreviewFixture p;
    p.f.document().replace(program);
    p.pressF9();
    QTEST(p.preview->sensorLabel(PreviewDialog::LightSensor)->text(), "light");
    QTEST(p.preview->sensorLabel(PreviewDialog::SoundSensor)->text(), "sound");
    QTEST(p.preview->sensorLabel(PreviewDialog::InfraredSensor)->text(), "infrared");
    // Beside the report's names for them.
    const auto name = [&](int sensor) {
        // The name labels are found by object name with the sensor index inside the parentheses.
        return p.preview->findChild<QLabel *>(QStringLiteral("lblSensorName(%1)").arg(sensor))->text();
    };
    QCOMPARE(name(PreviewDialog::LightSensor), QStringLiteral("Light sensor"));
    QCOMPARE(name(PreviewDialog::SoundSensor), QStringLiteral("Sound sensor"));
    QCOMPARE(name(PreviewDialog::InfraredSensor), QStringLiteral("Infrared sensor"));
}

void tst_Preview::aSensorChangeDoesNotRestart()
{
    PreviewFixture p(QStringLiteral("R2 B2"));
    p.pressF9();
    p.runFor(1300);
    // Sensor edits go through the document like step edits, yet unlike those, position and step
    // stay as they were.
    p.f.document().apply({.kind = EditKind::ToggleSoundPanel});
    p.f.document().apply({.kind = EditKind::ClickSound, .on = true});
    QCOMPARE(p.session().position(), Millis(1300));
    QCOMPARE(p.step(), QStringLiteral("Step 2"));
    QCOMPARE(p.preview->sensorLabel(PreviewDialog::SoundSensor)->text(), QStringLiteral("ON, threshold 0"));
}

void tst_Preview::labelsWholeInEveryLanguage_data()
{
    // One row for each language the shared helper adds.
    test::addLanguageRows();
}

// Each of the window's faces, with the longest sensor words: every
// single-line label and caption whole, and room for the lines that wrap.
void tst_Preview::labelsWholeInEveryLanguage()
{
    QFETCH(QString, language);
    test::InLanguage inLanguage(language);
    QVERIFY(inLanguage.loaded());
    // A long sensor setup and a continuous repeat, so the wordiest faces appear: repeat counter,
    // thresholds and every sensor on.
    LightProgram program = fixtures::programOf(QStringLiteral("R1 [O2 B1]c"));
    program.setLightSensor("bd", -3);
    program.toggleSoundPanel();
    program.setSoundSensor(true, -5);
    program.toggleInfraredPanel();
    program.setInfraredSensor(true);
    PreviewFixture p;
    p.f.document().replace(program);
    p.pressF9();
    // Each face checks that no label is cut and that the dialog's height fits the layout's height
    // for its width, so wrapped lines have room.
    const auto check = [&](const char *face) {
        const QStringList cut = test::cutOffLabels(*p.preview);
        QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(face), cut.join(", "))));
        // Tall enough for every row, the sentences that wrap included.
        QVERIFY2(p.preview->height() >= p.preview->layout()->totalHeightForWidth(p.preview->width()), face);
    };
    check("first step");
    // At 1000 ms the lights-off step of the continuous repeat plays, showing the repeat line.
    p.runFor(1000);
    check("repeat");
    QTest::mouseClick(p.preview->playButton(), Qt::LeftButton);
    check("paused");
    QTest::mouseClick(p.preview->stopButton(), Qt::LeftButton);
    check("stopped");
    // Loaded while stopped, "W1" lasts 500 ms, so play plus runFor(500) reaches the end face.
    p.f.document().replace(fixtures::programOf(QStringLiteral("W1")));
    QTest::mouseClick(p.preview->playButton(), Qt::LeftButton);
    p.runFor(500);
    check("end");
}

// Builds the application object and runs every slot of tst_Preview in turn.
QTEST_MAIN(tst_Preview)
#include "tst_preview.moc"
