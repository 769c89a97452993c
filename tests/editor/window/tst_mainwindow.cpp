// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as it starts and as its menus, layouts, scroll bar and
// icons behave; also renders the window to PNG files for a look.

#include <QAction>
#include <QDir>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QSignalSpy>
#include <QFontDatabase>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTest>

#include "controls/markerpanel.h"
#include "controls/slider.h"
#include "controls/controlfont.h"
#include "editor/look/artwork.h"
#include "editor/window/keysandtipsdialog.h"
#include "editor/regions/palette.h"
#include "editor/regions/picturebox.h"
#include "editor/regions/pressicon.h"
#include "editor/regions/reportstrip.h"
#include "editor/regions/lightsensorpanel.h"
#include "editor/regions/sensorswitchpanel.h"
#include "editor/regions/stepstrip.h"
#include "editor/regions/timespinner.h"
#include "editor/regions/transferstrip.h"
#include "controls/twips.h"
#include "windowfixture.h"
#include "labelfit.h"

using namespace kovra;

// Each private slot is one test case that QTest runs in declaration order. A slot ending in _data
// fills the rows for the slot of the same name without that suffix, and the test then runs once
// per row. Almost every case builds a fresh WindowFixture, so no window state carries over from
// one case to the next.
class tst_MainWindow : public QObject {
    Q_OBJECT

private slots:
    void startUpState();
    void startUpLowerArea();
    void startUpOrder();
    void windowFrame();
    void menuBar();
    void menuItems_data();
    void menuItems();
    void popupsStayOutOfTheMenuBar();
    void sensorControlADoesNothing();
    void shortcutsToggleSensorPanels();
    void layouts_data();
    void layouts();
    void labelsInEveryLanguage_data();
    void labelsInEveryLanguage();
    void runCommandsAndSendIcon();
    void deviceLooks();
    void scrollBar();
    void iconPressEffect_data();
    void iconPressEffect();
    void reportIconOpensReport();
    void versionOpensAbout();
    void resetClearsTheWindow();
    void renderShots();
    void accessKeysUniqueInEveryMenu_data();
    void accessKeysUniqueInEveryMenu();
    void keysAndTips();
    void pictureWordsSpeakTheLanguage_data();
    void pictureWordsSpeakTheLanguage();
    void englishPicturesLookAsBefore_data();
    void englishPicturesLookAsBefore();
};

namespace {

// The key a caption's single "&" marks ("&&" is a plain ampersand), upper case;
// "" when it has none.
QString accessKey(const QString &caption)
{
    // The loop stops one short of the end, so a '&' as the last character never counts as a marker
    // and the caption yields "".
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            continue;
        // A doubled "&&" is a literal ampersand, so both characters are skipped. For "A&&&b", i=1
        // sees "&&" and jumps to i=3, where '&' is followed by 'b', so the key is "B".
        if (caption.at(i + 1) == QLatin1Char('&')) {
            ++i;
            continue;
        }
        // The first lone '&' decides the key and any later ones are ignored. The key is
        // upper-cased so that "&open" and "&Over" count as the same key.
        return caption.at(i + 1).toUpper();
    }
    return {};
}

// "menu: item and item share X" for every clash among the captions.
QStringList clashes(const QString &where, const QStringList &captions)
{
    // Each reported clash is written as "where: "first" and "later" share KEY", ready to be joined
    // into one failure message.
    QStringList found;
    // Maps each key to the first caption that claimed it. Every later caption with that key is
    // reported against that first one, so three captions sharing "S" produce two lines, both
    // naming the first.
    QHash<QString, QString> taken;
    for (const QString &caption : captions) {
        const QString key = accessKey(caption);
        // Captions without an access key, such as "Add a column", can't clash and are skipped.
        if (key.isEmpty())
            continue;
        if (taken.contains(key))
            found << QStringLiteral("%1: \"%2\" and \"%3\" share %4").arg(where, taken.value(key), caption, key);
        else
            taken.insert(key, caption);
    }
    return found;
}

// KOVRA_SHOTS_DIR must expand to a string literal, because it is pasted onto "/%1.png" at compile
// time.
void saveShot(QWidget *widget, const QString &name)
{
    // mkpath succeeds when the directory already exists, so each call can make sure of it without
    // checking first.
    QDir().mkpath(QStringLiteral(KOVRA_SHOTS_DIR));
    const QString path = QStringLiteral(KOVRA_SHOTS_DIR "/%1.png").arg(name);
    // A failing QVERIFY here only returns from this helper. The failure is still recorded, and the
    // calling test goes on to its next step.
    QVERIFY(widget->grab().save(path));
}

} // namespace

// Checks the window as the fixture leaves it after start-up: the title, exactly one device check,
// the instance lock held and an unmodified program.
void tst_MainWindow::startUpState()
{
    WindowFixture f;
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Lumora"));
    QCOMPARE(f.deviceChecks, 1);
    QVERIFY(f.window->holdsInstanceLock());
    QVERIFY(!f.program().modified());
    StepStrip *strip = f.window->stepStrip();
    // Every step column starts empty: a disabled time spinner with no text, a blank tile, untagged
    // markers with their shape showing, and a 1-based column number, so column 0 shows "1".
    for (int i = 0; i < StepStrip::kColumns; ++i) {
        TimeSpinner *spinner = strip->timeSpinner(i);
        QVERIFY(!spinner->isEnabled());
        QCOMPARE(spinner->text(), QString());
        QCOMPARE(spinner->count(), 21);
        QCOMPARE(spinner->alignment(), int(TimeSpinner::AlignCenter));
        QCOMPARE(strip->stepTile(i)->picture(), QStringLiteral("step-blank"));
        QCOMPARE(strip->stepTile(i)->tag(), QString());
        QCOMPARE(strip->markerPanel(i)->tag(), QString());
        QVERIFY(strip->markerPanel(i)->isShapeVisible());
        QCOMPARE(strip->stepNumber(i)->text(), QString::number(i + 1));
    }
    // The spinner's item list starts with an empty entry for "no time". The second entry is "0.5"
    // and the last is "on".
    QCOMPARE(strip->timeSpinner(0)->items().constFirst(), QString());
    QCOMPARE(strip->timeSpinner(0)->items().at(1), QStringLiteral("0.5"));
    QCOMPARE(strip->timeSpinner(0)->items().constLast(), QStringLiteral("on"));

    // The ten palette tiles are tagged in this order, indexes 0 to 9. The last two carry the tags
    // "-1" and "1".
    const QStringList tags = {"White", "Red", "Yellow", "Green", "Light Blue", "Blue", "Purple", "Lights off",
                              "-1", "1"};
    for (int k = 0; k < 10; ++k)
        QCOMPARE(f.window->palette()->paletteTile(k)->tag(), tags.at(k));
    // Sensor tiles are tagged "a" to "d". Their condition slots start untagged, and the threshold
    // slider starts at 0.
    const QStringList letters = {"a", "b", "c", "d"};
    for (int k = 0; k < 4; ++k) {
        QCOMPARE(f.window->lightSensorPanel()->sensorTile(k)->tag(), letters.at(k));
        QCOMPARE(f.window->lightSensorPanel()->conditionSlot(k)->tag(), QString());
    }
    QCOMPARE(f.window->lightSensorPanel()->thresholdSlider()->value(), 0);
}

// The collapsed lower area: neither sensor control B nor C is checked, both panels and their side
// logos are hidden, and the bottom logo shows instead.
void tst_MainWindow::startUpLowerArea()
{
    WindowFixture f;
    QVERIFY(!f.window->action(QStringLiteral("mnuEqb"))->isChecked());
    QVERIFY(!f.window->action(QStringLiteral("mnuEqC"))->isChecked());
    QVERIFY(f.window->soundPanel()->isHidden());
    QVERIFY(f.window->infraredPanel()->isHidden());
    QVERIFY(f.window->soundSideLogo()->isHidden());
    QVERIFY(f.window->infraredSideLogo()->isHidden());
    QVERIFY(f.window->bottomLogo()->isVisible());
    QCOMPARE(f.window->bottomLogo()->picture(), QStringLiteral("logo"));
    QVERIFY(f.window->lowerDivider()->isHidden());
    // With no panel shown, both lower strips sit at y 5700 twips. The layouts test shows them
    // moving to 7060 once a panel appears.
    QCOMPARE(f.window->transferStrip()->pos(), Twips::point(45, 5700));
    QCOMPARE(f.window->reportStrip()->pos(), Twips::point(4875, 5700));
    // In the hidden panels the "off" radio dot starts selected and the "on" dot unselected.
    QCOMPARE(f.window->soundPanel()->offDot()->picture(), QStringLiteral("radio-on"));
    QCOMPARE(f.window->soundPanel()->onDot()->picture(), QStringLiteral("radio-off"));
    QCOMPARE(f.window->infraredPanel()->offDot()->picture(), QStringLiteral("radio-on"));
    QCOMPARE(f.window->soundPanel()->slider()->value(), 0);
}

void tst_MainWindow::windowFrame()
{
    WindowFixture f;
    const Qt::WindowFlags flags = f.window->windowFlags();
    // The frame can be minimised but not maximised, so the designed layout keeps its size.
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    // The size as the specified places give it: the palette, the step strip
    // and sensor control A are 9360 twips wide at x 75, with the same margin
    // on the right; the lower strips, moved down while sensor control B or C
    // shows, end at 7060 + 1095 = 8155. The window is never smaller than its
    // specified outer size, 9210 x 8130.
    QWidget *client = f.window->centralWidget();
    // 75 + 9360 + 75 = 9510 twips, converted to pixels by Twips::size.
    QCOMPARE(client->width(), Twips::size(75 + 9360 + 75, 0).width());
    // Showing sensor control B moves the lower strips down. The containment checks below therefore
    // test the taller layout, which is the one most likely to overflow.
    f.window->action(QStringLiteral("mnuEqb"))->trigger();
    for (QWidget *region : std::initializer_list<QWidget *>{
             f.window->palette(), f.window->stepStrip(), f.window->lightSensorPanel(), f.window->soundPanel(),
             f.window->infraredPanel(), f.window->transferStrip(), f.window->reportStrip(), f.window->bottomLogo()})
        QVERIFY2(client->rect().contains(region->geometry()), qPrintable(region->objectName()));
    // Even in the taller layout the client area reaches at least 8155 twips, the bottom of the
    // moved-down lower strips.
    QVERIFY(client->height() >= Twips::size(0, 7060 + 1095).height());
    QVERIFY(f.window->width() >= Twips::size(9210, 0).width());
    QVERIFY(f.window->height() >= Twips::size(0, 8130).height());
    // The window's own blue behind the regions.
    const QImage image = f.window->centralWidget()->grab().toImage();
    // The pixel two in from the bottom-left corner lies outside every region, so it shows the
    // window's background colour.
    QCOMPARE(image.pixelColor(2, image.height() - 2), QColor(17, 62, 140));
    // The icon is drawn from the artwork at any size asked for: the lamp's
    // opaque body at the centre, the corners transparent.
    for (const int side : {16, 48, 256}) {
        const QImage icon = f.window->windowIcon().pixmap(side, side).toImage();
        QCOMPARE(icon.size(), QSize(side, side));
        QCOMPARE(icon.pixelColor(0, 0).alpha(), 0);
        QVERIFY(icon.pixelColor(side / 2, side / 2).alpha() > 0);
    }
}

// Builds MainWindow by hand instead of through the fixture, so the test can register a start-up
// device check before startUp() runs.
void tst_MainWindow::startUpOrder()
{
    // The lock file lives in a temporary directory, so this window's instance lock can't collide
    // with another test's lock or a running editor's.
    QTemporaryDir dir;
    MainWindow window(std::make_unique<TestHooks>(), dir.filePath(QStringLiteral("Kovra.lock")));
    bool checked = false;
    // The callback records the state at the moment of the device check. `checked` is set first, so
    // the test can still prove the callback ran even if one of the QVERIFYs below returns early
    // from the lambda.
    window.setStartupDeviceCheck([&] {
        checked = true;
        // Steps 1 to 3 are done, steps 5 to 11 are still to come.
        QVERIFY(window.holdsInstanceLock());
        QVERIFY(!window.stepStrip()->timeSpinner(0)->isEnabled());
        QCOMPARE(window.action(QStringLiteral("mnuFileOpen"))->text(), QStringLiteral("&Open"));
        QCOMPARE(window.palette()->paletteTile(0)->tag(), QStringLiteral("White"));
        // When the device check runs, the spinners have no items yet. The scroll bar still has
        // QAbstractSlider's default maximum of 99, so its range has not been set.
        QCOMPARE(window.stepStrip()->timeSpinner(0)->count(), 0);
        QCOMPARE(window.stepStrip()->scrollBar()->maximum(), 99);
    });
    // startUp() returns whether start-up succeeded. After it returns, the spinner items and the
    // scroll range have been filled in.
    QVERIFY(window.startUp());
    QVERIFY(checked);
    QCOMPARE(window.stepStrip()->timeSpinner(0)->count(), 21);
    QCOMPARE(window.stepStrip()->scrollBar()->maximum(), 13290);
}

void tst_MainWindow::menuBar()
{
    WindowFixture f;
    // Checks the captions of the menu bar, including their access-key ampersands.
    QStringList titles;
    for (QAction *a : f.window->menuBar()->actions())
        titles << a->text();
    QCOMPARE(titles, (QStringList{"&File", "&Edit", "&Display", "&Run", "&Help"}));
    QStringList file;
    for (QAction *a : f.window->findChild<QMenu *>(QStringLiteral("mnuFile"))->actions())
        file << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(file, (QStringList{"&Open", "&Save As", "-", "E&xit"}));
    QStringList run;
    // Only visible Run items are listed, because "Data transfer to all lights" stays hidden until
    // more than one light is available.
    for (QAction *a : f.window->findChild<QMenu *>(QStringLiteral("mnuRun"))->actions()) {
        if (a->isVisible())
            run << (a->isSeparator() ? QStringLiteral("-") : a->text());
    }
    QCOMPARE(run, (QStringList{"&Data transfer", "-", "&Start", "Sto&p", "-", "Pre&view"}));
    // With more than one light attached the transfer to all of them shows too.
    f.window->setAllLightsAvailable(true);
    QAction *all = f.window->action(QStringLiteral("mnuTransferAll"));
    QVERIFY(all->isVisible());
    QCOMPARE(all->text(), QStringLiteral("Data transfer to &all lights"));
}

// One row per named action: its caption with the access key, its shortcut (an empty QKeySequence
// when it has none) and whether it is checkable. Only sensor controls B and C toggle.
void tst_MainWindow::menuItems_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<bool>("checkable");
    QTest::newRow("open") << "mnuFileOpen" << "&Open" << QKeySequence(Qt::CTRL | Qt::Key_O) << false;
    QTest::newRow("save") << "mnuFileSave" << "&Save As" << QKeySequence(Qt::CTRL | Qt::Key_S) << false;
    QTest::newRow("exit") << "mnuFileClose" << "E&xit" << QKeySequence() << false;
    QTest::newRow("reset") << "mnuProgInit" << "&Reset" << QKeySequence() << false;
    // Sensor control A has no access key and no shortcut.
    QTest::newRow("sensor A") << "mnuEqStand" << "Sensor control A" << QKeySequence() << false;
    QTest::newRow("sensor B") << "mnuEqb" << "Sensor control &B" << QKeySequence(Qt::CTRL | Qt::Key_B) << true;
    QTest::newRow("sensor C") << "mnuEqC" << "Sensor control &C" << QKeySequence(Qt::CTRL | Qt::Key_C) << true;
    QTest::newRow("transfer") << "mnuTransfer" << "&Data transfer" << QKeySequence(Qt::Key_F8) << false;
    QTest::newRow("start") << "mnuStart" << "&Start" << QKeySequence(Qt::Key_F5) << false;
    QTest::newRow("stop") << "mnuStop" << "Sto&p" << QKeySequence(Qt::Key_F6) << false;
    QTest::newRow("preview") << "mnuPreview" << "Pre&view" << QKeySequence(Qt::Key_F9) << false;
    QTest::newRow("version") << "mnuHelpA" << "&Version" << QKeySequence() << false;
    QTest::newRow("step delete") << "mnuDelete" << "&Delete" << QKeySequence() << false;
    QTest::newRow("column delete") << "mnuRowDelete" << "Delete a column" << QKeySequence() << false;
    QTest::newRow("column add") << "mnuRowInsert" << "Add a column" << QKeySequence() << false;
    // "mnuFilterDelete" has the same caption as the step menu's "&Delete". The two live in
    // different popup menus, so their shared "D" is not a clash.
    QTest::newRow("filter delete") << "mnuFilterDelete" << "&Delete" << QKeySequence() << false;
}

void tst_MainWindow::menuItems()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QKeySequence, shortcut);
    QFETCH(bool, checkable);
    // Unlike the other cases, this fixture is built with the argument false.
    WindowFixture f(false);
    QAction *a = f.window->action(name);
    // Guards against a null action before it is dereferenced. A misspelt name fails here instead
    // of crashing.
    QVERIFY(a);
    QCOMPARE(a->text(), caption);
    QCOMPARE(a->shortcut(), shortcut);
    QCOMPARE(a->isCheckable(), checkable);
}

// The "Action" and "Filter" popup menus are reached only as context menus, never from the menu
// bar.
void tst_MainWindow::popupsStayOutOfTheMenuBar()
{
    WindowFixture f;
    QCOMPARE(f.window->stepMenu()->title(), QStringLiteral("Action"));
    QCOMPARE(f.window->removeMenu()->title(), QStringLiteral("Filter"));
    // Compares each top-level entry's submenu pointer with both popups, so a popup that had been
    // added to the bar would fail here.
    for (QAction *a : f.window->menuBar()->actions()) {
        QVERIFY(a->menu() != f.window->stepMenu());
        QVERIFY(a->menu() != f.window->removeMenu());
    }
    QStringList items;
    for (QAction *a : f.window->stepMenu()->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(items, (QStringList{"&Delete", "-", "Delete a column", "Add a column"}));
}

// Sensor control A is fixed: triggering it leaves it unchecked and leaves the program's sensor
// settings unchanged and unmodified.
void tst_MainWindow::sensorControlADoesNothing()
{
    WindowFixture f;
    // A copy of the program taken before the trigger, so the sensor settings can be compared
    // afterwards.
    const LightProgram before = f.program();
    QAction *a = f.window->action(QStringLiteral("mnuEqStand"));
    a->trigger();
    QVERIFY(!a->isChecked());
    QVERIFY(f.program().sensors() == before.sensors());
    QVERIFY(!f.program().modified());
    QVERIFY(f.window->bottomLogo()->isVisible());
}

void tst_MainWindow::shortcutsToggleSensorPanels()
{
    WindowFixture f;
    // Key clicks only reach the window's shortcuts once the window is active. Without this wait
    // the Ctrl presses could be lost.
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QTest::keyClick(f.window.get(), Qt::Key_C, Qt::ControlModifier);
    // The shortcut changes the program itself, not just the panel: infraredPanelShown is set in
    // the program's sensor settings.
    QVERIFY(f.program().sensors().infraredPanelShown);
    QVERIFY(f.window->action(QStringLiteral("mnuEqC"))->isChecked());
    QVERIFY(f.window->infraredPanel()->isVisible());
    QTest::keyClick(f.window.get(), Qt::Key_B, Qt::ControlModifier);
    QVERIFY(f.window->action(QStringLiteral("mnuEqb"))->isChecked());
    QVERIFY(f.window->soundPanel()->isVisible());
    // Also while a time spinner's text box has the focus: Ctrl+C never copies.
    f.document().apply({.kind = EditKind::PlaceColor, .at = 0, .tile = PaletteTile::led(1)});
    QWidget *textBox = f.window->stepStrip()->timeSpinner(0)->textBox();
    QTest::mouseClick(textBox, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), textBox);
    // Clears the modified flag so the final check proves that the Ctrl+C toggle itself marks the
    // program as changed.
    f.document().setModified(false);
    // A focused line edit would normally take Ctrl+C as copy. Here it still reaches the window and
    // hides panel C again.
    QTest::keyClick(textBox, Qt::Key_C, Qt::ControlModifier);
    QVERIFY(!f.window->action(QStringLiteral("mnuEqC"))->isChecked());
    QVERIFY(f.window->infraredPanel()->isHidden());
    // Which panels show is saved in the file: a change that needs saving.
    QVERIFY(f.program().modified());
}

// All four combinations of sensor control B and C.
void tst_MainWindow::layouts_data()
{
    QTest::addColumn<bool>("b");
    QTest::addColumn<bool>("c");
    QTest::newRow("neither") << false << false;
    QTest::newRow("B only") << true << false;
    QTest::newRow("C only") << false << true;
    QTest::newRow("both") << true << true;
}

void tst_MainWindow::layouts()
{
    QFETCH(bool, b);
    QFETCH(bool, c);
    WindowFixture f;
    // Reach the state the long way round, through both panels shown.
    f.window->action(QStringLiteral("mnuEqb"))->trigger();
    f.window->action(QStringLiteral("mnuEqC"))->trigger();
    if (!b)
        f.window->action(QStringLiteral("mnuEqb"))->trigger();
    if (!c)
        f.window->action(QStringLiteral("mnuEqC"))->trigger();
    // Either panel moves both lower strips from y 5700 to y 7060 twips, hides the bottom logo and
    // shows the divider.
    const bool expanded = b || c;
    const int top = expanded ? 7060 : 5700;
    QCOMPARE(f.window->transferStrip()->pos(), Twips::point(45, top));
    QCOMPARE(f.window->reportStrip()->pos(), Twips::point(4875, top));
    QCOMPARE(f.window->bottomLogo()->isVisible(), !expanded);
    QCOMPARE(f.window->lowerDivider()->isVisible(), expanded);
    QCOMPARE(f.window->soundPanel()->isVisible(), b);
    QCOMPARE(f.window->infraredPanel()->isVisible(), c);
    // A side logo fills the empty half of the panel row: the sound-side logo when only C shows,
    // and the infrared-side logo when only B shows.
    QCOMPARE(f.window->soundSideLogo()->isVisible(), c && !b);
    QCOMPARE(f.window->infraredSideLogo()->isVisible(), b && !c);
    QCOMPARE(f.window->action(QStringLiteral("mnuEqb"))->isChecked(), b);
    QCOMPARE(f.window->action(QStringLiteral("mnuEqC"))->isChecked(), c);
    if (c && !b)
        QCOMPARE(f.window->soundSideLogo()->picture(), QStringLiteral("logo"));
    // Everything shown lies inside the window.
    const QRect client = f.window->centralWidget()->rect();
    // Only widgets that are visible are checked, because a hidden panel may keep a geometry
    // outside the client area.
    for (QWidget *w : {static_cast<QWidget *>(f.window->transferStrip()), static_cast<QWidget *>(f.window->reportStrip()),
                       static_cast<QWidget *>(f.window->soundPanel()), static_cast<QWidget *>(f.window->infraredPanel())}) {
        if (w->isVisible())
            QVERIFY2(client.contains(w->geometry()), qPrintable(w->objectName()));
    }
    // ... and every label shows its whole text.
    QCOMPARE(test::cutOffLabels(*f.window), QStringList{});
}

// Three languages, each in the collapsed layout with no light, and each with both panels shown
// plus a light attached.
void tst_MainWindow::labelsInEveryLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("expanded");
    for (const char *language : {"en", "ja", "de"}) {
        QTest::addRow("%s, collapsed, no light", language) << QString::fromLatin1(language) << false;
        QTest::addRow("%s, both panels, light attached", language) << QString::fromLatin1(language) << true;
    }
}

// The window keeps its designed layout in every language: every label and
// caption whole, every menu title in the menu bar, and each time spinner's
// words whole in its box.
void tst_MainWindow::labelsInEveryLanguage()
{
    QFETCH(QString, language);
    QFETCH(bool, expanded);
    // The language stays active while inLanguage is in scope, which covers building the window
    // below. loaded() must be true, or the test would check the English texts under another
    // language's name.
    test::InLanguage inLanguage(language);
    QVERIFY(inLanguage.loaded());
    WindowFixture f;
    // The expanded rows also fill steps 0 and 1 with colours and time codes, so the spinner text
    // boxes hold words that can be measured.
    if (expanded) {
        f.window->action(QStringLiteral("mnuEqb"))->trigger();
        f.window->action(QStringLiteral("mnuEqC"))->trigger();
        f.window->showDevicePresent(true);
        f.document().apply({.kind = EditKind::PlaceColor, .at = 0, .tile = PaletteTile::led(1)});
        f.document().apply({.kind = EditKind::SetTimeCode, .at = 0, .value = 20});
        f.document().apply({.kind = EditKind::PlaceColor, .at = 1, .tile = PaletteTile::led(2)});
        f.document().apply({.kind = EditKind::SetTimeCode, .at = 1, .value = 19});
    }
    const QStringList cut = test::cutOffLabels(*f.window);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
    QMenuBar *bar = f.window->menuBar();
    for (QAction *a : bar->actions())
        QVERIFY2(bar->rect().contains(bar->actionGeometry(a)), qPrintable(a->text()));
    for (int step = 0; step < 2; ++step) {
        const QLineEdit *box = f.window->stepStrip()->timeSpinner(step)->textBox();
        // The box is as narrow as "9.5" (18 of its 21 pixels in the stand-in
        // font); a word must leave a pixel either side too.
        QVERIFY2(box->fontMetrics().horizontalAdvance(box->text()) <= box->contentsRect().width() - 2,
                 qPrintable(box->text()));
    }
    // The shot name combines language and layout, for example "main-de-expanded".
    saveShot(f.window.get(), QStringLiteral("main-%1-%2").arg(language, expanded ? "expanded" : "collapsed"));
}

void tst_MainWindow::runCommandsAndSendIcon()
{
    WindowFixture f;
    // The spies count how often each run-command signal is emitted.
    QSignalSpy transfer(f.window.get(), &MainWindow::transferRequested);
    QSignalSpy start(f.window.get(), &MainWindow::startRequested);
    QSignalSpy stop(f.window.get(), &MainWindow::stopRequested);
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    // F8 works while the send icon is hidden because no light was found.
    QVERIFY(f.window->transferStrip()->sendIcon()->isHidden());
    // F8 requests a transfer even though the send icon is hidden, so the shortcut does not depend
    // on the icon.
    QTest::keyClick(f.window.get(), Qt::Key_F8);
    QCOMPARE(transfer.count(), 1);
    QTest::keyClick(f.window.get(), Qt::Key_F5);
    QCOMPARE(start.count(), 1);
    QTest::keyClick(f.window.get(), Qt::Key_F6);
    QCOMPARE(stop.count(), 1);

    f.window->showDevicePresent(true);
    // Clicking the send icon raises the same signal as F8, which takes the count from 1 to 2.
    QTest::mouseClick(f.window->transferStrip()->sendIcon(), Qt::LeftButton);
    QCOMPARE(transfer.count(), 2);

    // Disabling the run commands greys out the Transfer, Start and Stop actions. After
    // re-enabling, only Start is checked.
    f.window->setRunCommandsEnabled(false);
    for (const char *name : {"mnuTransfer", "mnuStart", "mnuStop"})
        QVERIFY(!f.window->action(QString::fromLatin1(name))->isEnabled());
    f.window->setRunCommandsEnabled(true);
    QVERIFY(f.window->action(QStringLiteral("mnuStart"))->isEnabled());
}

// Without a device the strip shows a warning icon and a connect hint instead of the send icon.
// Once a device is present, that flips.
void tst_MainWindow::deviceLooks()
{
    WindowFixture f;
    TransferStrip *strip = f.window->transferStrip();
    QVERIFY(strip->sendIcon()->isHidden());
    QVERIFY(strip->sendLabel()->isVisible());
    QVERIFY(strip->warningIcon()->isVisible());
    QVERIFY(strip->noDeviceLabel()->isVisible());
    QCOMPARE(strip->sendLabel()->text(), QStringLiteral("Data transfer"));
    QCOMPARE(strip->noDeviceLabel()->text(), QStringLiteral("Connect the main body to your PC"));
    f.window->showDevicePresent(true);
    QVERIFY(strip->sendIcon()->isVisible());
    QVERIFY(strip->sendLabel()->isVisible());
    QVERIFY(strip->warningIcon()->isHidden());
    QVERIFY(strip->noDeviceLabel()->isHidden());
    // The report label is compared as it stands, with its run of spaces and a literal "&" in the
    // text.
    QCOMPARE(f.window->reportStrip()->reportLabel()->text(), QStringLiteral("Text display     & report"));
}

// Checks the scroll bar in twips. Its value is the content's horizontal offset, so a value of v
// moves the content to -Twips::toPixelsX(v).
void tst_MainWindow::scrollBar()
{
    WindowFixture f;
    StepStrip *strip = f.window->stepStrip();
    QScrollBar *bar = strip->scrollBar();
    QCOMPARE(bar->minimum(), 0);
    QCOMPARE(bar->maximum(), 13290);
    QCOMPARE(bar->singleStep(), 100);
    QCOMPARE(bar->pageStep(), 500);

    // One single step gives 100, and a page step on top of that gives 100 + 500 = 600.
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(bar->value(), 100);
    QCOMPARE(strip->content()->x(), -Twips::toPixelsX(100));
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QCOMPARE(bar->value(), 600);
    QCOMPARE(strip->content()->x(), -Twips::toPixelsX(600));

    // Clicking the right arrow scrolls by one small step.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 3, bar->height() / 2));
    QCOMPARE(bar->value(), 700);

    // At the far end column "24" shows whole at the right edge.
    bar->setValue(bar->maximum());
    // Tile geometry is relative to the content, so it is shifted by the content's position into
    // the holder's coordinates.
    const QRect last = strip->stepTile(23)->geometry().translated(strip->content()->pos());
    const QRect viewport(0, 0, strip->holder()->width(), strip->content()->height());
    QVERIFY(viewport.contains(last));
    QVERIFY(viewport.contains(strip->stepNumber(23)->geometry().translated(strip->content()->pos())));
    QVERIFY(!viewport.intersects(strip->stepTile(0)->geometry().translated(strip->content()->pos())));
}

// Runs the same press checks on the send icon and on the report icon.
void tst_MainWindow::iconPressEffect_data()
{
    QTest::addColumn<bool>("report");
    QTest::newRow("send") << false;
    QTest::newRow("report") << true;
}

void tst_MainWindow::iconPressEffect()
{
    QFETCH(bool, report);
    WindowFixture f;
    // A present device makes the send icon visible so it can be pressed.
    f.window->showDevicePresent(true);
    PressIcon *icon = report ? f.window->reportStrip()->reportIcon() : f.window->transferStrip()->sendIcon();
    QCOMPARE(icon->cursor().shape(), Qt::PointingHandCursor);
    const QPoint home = icon->pos();
    // A press moves the icon right and down by kPressShiftTwips, converted to pixels, on both
    // axes.
    const int shift = Twips::toPixelsX(PressIcon::kPressShiftTwips);
    QTest::mousePress(icon, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(icon->pos(), home + QPoint(shift, shift));
    // Released far away, it still comes back, and that was no click.
    QSignalSpy clicked(icon, &PressIcon::clicked);
    // The release at (-200, -200) is outside the icon. The icon must go back to its original
    // position without emitting clicked.
    QTest::mouseRelease(icon, Qt::LeftButton, {}, QPoint(-200, -200));
    QCOMPARE(icon->pos(), home);
    QCOMPARE(clicked.count(), 0);
}

// The report icon works without a device. The click reaches the hooks, which count one report
// shown.
void tst_MainWindow::reportIconOpensReport()
{
    WindowFixture f;
    QTest::mouseClick(f.window->reportStrip()->reportIcon(), Qt::LeftButton);
    QCOMPARE(f.hooks->reportShown, 1);
}

void tst_MainWindow::versionOpensAbout()
{
    WindowFixture f;
    // Help > Version goes through the hooks as well, which count one About shown.
    f.window->action(QStringLiteral("mnuHelpA"))->trigger();
    QCOMPARE(f.hooks->aboutShown, 1);
}

void tst_MainWindow::resetClearsTheWindow()
{
    WindowFixture f;
    StepStrip *strip = f.window->stepStrip();
    // Fills a colour, a repeat marker, a sensor tile and the sound panel, then scrolls to 4000, so
    // each thing reset clears is visibly set beforehand.
    f.document().apply({.kind = EditKind::PlaceColor, .at = 3, .tile = PaletteTile::led(2)});
    f.document().apply({.kind = EditKind::PlaceMarker, .at = 2, .tile = PaletteTile::repeatStart()});
    f.document().apply({.kind = EditKind::PlaceSensorTile, .at = 0, .tile = PaletteTile::ledA(1)});
    f.document().apply({.kind = EditKind::ToggleSoundPanel});
    strip->scrollBar()->setValue(4000);
    f.window->action(QStringLiteral("mnuProgInit"))->trigger();
    QCOMPARE(strip->stepTile(3)->picture(), QStringLiteral("step-blank"));
    QCOMPARE(strip->timeSpinner(3)->text(), QString());
    QVERIFY(!strip->timeSpinner(3)->isEnabled());
    QCOMPARE(strip->markerPanel(2)->tag(), QString());
    QVERIFY(strip->markerPanel(2)->isShapeVisible());
    // A cleared condition slot shows the placeholder picture, not an empty picture.
    QCOMPARE(f.window->lightSensorPanel()->conditionSlot(0)->picture(), QStringLiteral("placeholder-sensor"));
    // Reset also scrolls back to the start, with both the bar value and the content offset at 0.
    QCOMPARE(strip->scrollBar()->value(), 0);
    QCOMPARE(strip->content()->x(), 0);
    QVERIFY(f.window->soundPanel()->isHidden());
    QVERIFY(!f.window->action(QStringLiteral("mnuEqb"))->isChecked());
    // Reset keeps the unsaved-changes flag as it was.
    QVERIFY(f.program().modified());
}

// Not a check of values: it writes five PNGs of the window in typical states for a person to look
// at.
void tst_MainWindow::renderShots()
{
    WindowFixture f;
    saveShot(f.window.get(), QStringLiteral("main-empty"));

    // Colour indexes for steps 0 to 9. Step 6 gets led(0).
    const int colours[] = {1, 2, 3, 4, 5, 6, 0, 7, 1, 3};
    for (int i = 0; i < 10; ++i)
        f.document().apply({.kind = EditKind::PlaceColor, .at = i, .tile = PaletteTile::led(colours[i])});
    f.document().apply({.kind = EditKind::SetTimeCode, .at = 2, .value = 6});
    f.document().apply({.kind = EditKind::SetTimeCode, .at = 5, .value = 20});
    f.document().apply({.kind = EditKind::PlaceMarker, .at = 1, .tile = PaletteTile::repeatStart()});
    f.document().apply({.kind = EditKind::PlaceMarker, .at = 4, .tile = PaletteTile::repeatEnd()});
    f.document().apply({.kind = EditKind::PlaceMarker, .at = 6, .tile = PaletteTile::repeatStart()});
    f.document().apply({.kind = EditKind::PlaceSensorTile, .at = 0, .tile = PaletteTile::ledA(0)});
    f.document().apply({.kind = EditKind::PlaceSensorTile, .at = 3, .tile = PaletteTile::ledA(3)});
    f.document().apply({.kind = EditKind::SetLightThreshold, .value = 2});
    f.window->showDevicePresent(true);
    saveShot(f.window.get(), QStringLiteral("main-program"));

    // From here each shot changes the previous state: the sound panel is shown with its button on
    // and threshold -2, then infrared is added, then sound is hidden again and the device is
    // removed.
    f.document().apply({.kind = EditKind::ToggleSoundPanel});
    f.document().apply({.kind = EditKind::ClickSound, .on = true});
    f.document().apply({.kind = EditKind::SetSoundThreshold, .value = -2});
    saveShot(f.window.get(), QStringLiteral("main-sound"));
    f.document().apply({.kind = EditKind::ToggleInfraredPanel});
    saveShot(f.window.get(), QStringLiteral("main-both"));
    f.document().apply({.kind = EditKind::ToggleSoundPanel});
    f.window->showDevicePresent(false);
    saveShot(f.window.get(), QStringLiteral("main-infrared"));
}

// Alt and a letter must reach each item: no two items of a menu, popup or the
// menu bar share a key, in any language. Items shown only at times (all lights)
// and the undo items after an edit count too.
void tst_MainWindow::accessKeysUniqueInEveryMenu_data()
{
    // One row per language, with the language in a "language" column.
    test::addLanguageRows();
}

void tst_MainWindow::accessKeysUniqueInEveryMenu()
{
    QFETCH(QString, language);
    const test::InLanguage inLanguage(language);
    QVERIFY(inLanguage.loaded());
    WindowFixture f;
    // One edit followed by an undo leaves something to redo as well as something to undo, so both
    // undo items carry their longer captions.
    f.document().apply({.kind = EditKind::PlaceColor, .at = 0, .tile = PaletteTile::led(1)});
    f.window->action(QStringLiteral("mnuUndo"))->trigger();   // both undo items named
    // This shows the otherwise hidden transfer-to-all item, so its access key is compared too.
    f.window->setAllLightsAvailable(true);

    QStringList found;
    QStringList titles;
    // The menu-bar titles are compared as a group of their own, since Alt and a letter opens a
    // menu from the bar.
    for (QAction *top : f.window->menuBar()->actions())
        titles << top->text();
    found << clashes(QStringLiteral("menu bar"), titles);
    // Every QMenu child of the window is checked, popups included. menu->actions() lists hidden
    // actions as well, so items that show only at times are compared too.
    const QList<QMenu *> menus = f.window->findChildren<QMenu *>();
    QVERIFY(menus.size() >= 7);
    for (QMenu *menu : menus) {
        QStringList captions;
        for (QAction *act : menu->actions()) {
            if (!act->isSeparator())
                captions << act->text();
        }
        // Each clash is labelled with the menu's object name and title, for example "mnuRun &Run:
        // ...".
        found << clashes(menu->objectName() + QLatin1Char(' ') + menu->title(), captions);
    }
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    if (language == QLatin1String("en"))
        QVERIFY(f.window->action(QStringLiteral("mnuRedo"))->text().startsWith(QStringLiteral("Re&do ")));
}

// F1 (Help > Keys and tips) lists what the window does not show, in a window
// that leaves the editor usable.
void tst_MainWindow::keysAndTips()
{
    WindowFixture f;
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QCOMPARE(f.window->action(QStringLiteral("mnuHelpKeys"))->text(), QStringLiteral("Keys and &tips"));
    // F1 opens the dialog. It is found by its object name, which also proves it is a child of the
    // window.
    QTest::keyClick(f.window.get(), Qt::Key_F1);
    auto *keys = f.window->findChild<KeysAndTipsDialog *>(QStringLiteral("frmKeys"));
    QVERIFY(keys);
    QVERIFY(keys->isVisible());
    // The dialog is not modal, which is why the edit applied below still marks the program as
    // modified while the dialog stays open.
    QVERIFY(!keys->isModal());
    QCOMPARE(keys->windowTitle(), QStringLiteral("Keys and tips"));
    const QString text = keys->listText();
    // Each of these key names and terms must appear somewhere in the dialog's list text.
    for (const QString &needed : {QStringLiteral("F9"), QStringLiteral("Shift+F10"), QStringLiteral("Ctrl+Z"),
                                  QStringLiteral("Ctrl+Y"), QStringLiteral("1 to 8"), QStringLiteral("Space or Enter"),
                                  QStringLiteral("click-to-place"), QStringLiteral(".dat"), QStringLiteral("Esc")})
        QVERIFY2(text.contains(needed), qPrintable(needed));
    // The editor goes on taking gestures while it is open.
    f.document().apply({.kind = EditKind::PlaceColor, .at = 0, .tile = PaletteTile::led(1)});
    QVERIFY(f.program().modified());
}

// The words inside the pictures are drawn from the window's language, in one
// font for every language, and the logo names the product.
void tst_MainWindow::pictureWordsSpeakTheLanguage_data()
{
    // Expected words per language for three pictures. The product name in the logo and About
    // pictures stays the same in every language.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("bright");
    QTest::addColumn<QString>("lightsOff");
    QTest::addColumn<QString>("transfer");
    QTest::newRow("English") << "en" << "Bright" << "Lights off" << "Transfer";
    QTest::newRow("Japanese") << "ja" << QStringLiteral("明るい") << QStringLiteral("消灯") << QStringLiteral("転送");
    QTest::newRow("German") << "de" << "Hell" << "Licht aus" << "Senden";
}

void tst_MainWindow::pictureWordsSpeakTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, bright);
    QFETCH(QString, lightsOff);
    QFETCH(QString, transfer);
    const test::InLanguage inLanguage(language);
    QVERIFY(inLanguage.loaded());
    // Collects the content of each <text> element in a picture's SVG. An element whose text
    // contains nested tags would not match.
    const auto words = [](const QString &name) {
        static const QRegularExpression text(QStringLiteral("<text\\b[^>]*>([^<]*)</text>"));
        QStringList found;
        for (auto it = text.globalMatch(QString::fromUtf8(art::pictureSvg(name))); it.hasNext();)
            found << it.next().captured(1);
        return found;
    };
    QVERIFY(words(QStringLiteral("sensor-bright")).contains(bright));
    QVERIFY(words(QStringLiteral("response-off")).contains(lightsOff));
    QVERIFY(words(QStringLiteral("icon-send")).contains(transfer));
    QVERIFY(words(QStringLiteral("logo")).contains(QStringLiteral("Lumora")));
    QVERIFY(words(QStringLiteral("about")).contains(QStringLiteral("Lumora")));
    // One font, the same in every language: the English one.
    static const QRegularExpression family(QStringLiteral("font-family=\"([^\"]*)\""));
    // Every font-family attribute in these pictures must name pictureFontFamily(), and that family
    // must be installed in the font database.
    for (const QString &name : {QStringLiteral("sensor-bright"), QStringLiteral("marker-end-tile"),
                                QStringLiteral("button-on"), QStringLiteral("about")}) {
        const QString svg = QString::fromUtf8(art::pictureSvg(name));
        for (auto it = family.globalMatch(svg); it.hasNext();)
            QCOMPARE(it.next().captured(1), pictureFontFamily());
    }
    QVERIFY(QFontDatabase::hasFamily(pictureFontFamily()));
    // The window's tiles show them: a Japanese tile is not the English one.
    const QImage shown = art::pixmap(QStringLiteral("sensor-bright"), QSize(45, 45)).toImage();
    QSvgRenderer english(art::resourcePath(QStringLiteral("sensor-bright")));
    QImage original(45, 45, shown.format());
    original.fill(Qt::transparent);
    {
        QPainter p(&original);
        p.setRenderHint(QPainter::Antialiasing);
        english.render(&p, QRectF(0, 0, 45, 45));
    }
    // The images match only in English, so in every other language the tile must differ from the
    // English resource.
    QCOMPARE(shown == original, language == QLatin1String("en"));
}

// In English the pictures are drawn exactly as before.
void tst_MainWindow::englishPicturesLookAsBefore_data()
{
    QTest::addColumn<QString>("name");
    // Twelve pictures, one row each.
    for (const char *name : {"sensor-bright", "sensor-dark", "response-flash", "response-off", "marker-start-tile",
                             "marker-end-tile", "placeholder-sensor", "placeholder-response", "button-on",
                             "button-off-down", "icon-send", "icon-report"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void tst_MainWindow::englishPicturesLookAsBefore()
{
    QFETCH(QString, name);
    // At 90 by 90, the pixmap from art::pixmap must equal the resource SVG drawn directly with
    // antialiasing onto a transparent image of the same format. QImage's == compares every pixel.
    const QSize size(90, 90);
    const QImage now = art::pixmap(name, size).toImage();
    QImage before(size, now.format());
    before.fill(Qt::transparent);
    {
        QSvgRenderer svg(art::resourcePath(name));
        QPainter p(&before);
        p.setRenderHint(QPainter::Antialiasing);
        svg.render(&p, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    QVERIFY(now == before);
}

QTEST_MAIN(tst_MainWindow)
#include "tst_mainwindow.moc"
