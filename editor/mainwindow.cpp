/*
 * Builds and drives the editor's fixed-size main window around one program model. The constructor
 * creates the regions, menus, pointer popups and signal wiring; startUp must run after it to take
 * the lock, set the captions and fill the first view. Every user gesture goes through edit(),
 * which records a named, possibly merging step in ProgramHistory; once the model reports a change,
 * its listener calls refreshFromModel, which updates the strip, sensor panels, menu checks and
 * lower layout from the model. Run, transfer and report commands are re-emitted as signals, files
 * go through FileCommands and dialogs through EditorHooks.
 */
#include "mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>

#include "articonengine.h"
#include "artwork.h"
#include "editorhooks.h"
#include "editorstyle.h"
#include "filecommands.h"
#include "programhistory.h"
#include "palette.h"
#include "picturebox.h"
#include "pressicon.h"
#include "reportstrip.h"
#include "lightsensorpanel.h"
#include "sensorswitchpanel.h"
#include "stepstrip.h"
#include "editor/timespinner.h"
#include "transferstrip.h"
#include "controls/twips.h"

namespace kovra {

namespace {

// The captions set at start-up, menus and items alike.
struct Caption {
    // Object name looked up at start-up: an action of that name first, else a menu.
    const char *name;
    const char *text;
};

// One table for menus and items alike; an entry whose name matches neither an action nor a menu is
// skipped without notice.
constexpr Caption kCaptions[] = {
    {"mnuFile", "&File"},
    {"mnuFileOpen", "&Open"},
    {"mnuFileSave", "&Save As"},
    {"mnuFileClose", "E&xit"},
    {"mnuProg", "&Edit"},
    {"mnuProgInit", "&Reset"},
    {"mnuEq", "&Display"},
    {"mnuEqStand", "Sensor control A"},
    {"mnuEqb", "Sensor control &B"},
    {"mnuEqC", "Sensor control &C"},
    {"mnuRun", "&Run"},
    {"mnuTransfer", "&Data transfer"},
    {"mnuTransferAll", "Data transfer to &all lights"},
    {"mnuStart", "&Start"},
    {"mnuStop", "Sto&p"},
    {"mnuHelp", "&Help"},
    {"mnuHelpA", "&Version"},
    {"LedAction", "Action"},
    {"mnuDelete", "&Delete"},
    {"mnuRowDelete", "Delete a column"},
    {"mnuRowInsert", "Add a column"},
    {"mnuFilter", "Filter"},
    {"mnuFilterDelete", "&Delete"},
};

// Undo steps that merge while they follow each other closely.
constexpr int kMergeLightThreshold = 1;
// Different keys for the light and sound thresholds, so dragging one slider after the other gives
// two undo steps, not one.
constexpr int kMergeSoundThreshold = 2;
// One key per step: step index 3 gives key 103, so repeated time edits of one step merge while
// another step's never join them; the keys stay clear of the threshold keys 1 and 2 for any step
// index from 0 up.
constexpr int kMergeTime = 100; // + the step

// Lower-area places, twips.
constexpr int kStripTopCollapsed = 5700;
// With a sensor panel shown, the send and report strips drop by 7060 - 5700 = 1360 twips to make
// room.
constexpr int kStripTopExpanded = 7060;
constexpr int kSendLeft = 45;
constexpr int kReportLeft = 4875;

} // namespace

// A null hooks argument is replaced by a default EditorHooks, so m_hooks is never null afterwards.
MainWindow::MainWindow(std::unique_ptr<EditorHooks> hooks, const QString &lockPath, QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                              | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                              | Qt::CustomizeWindowHint),
      m_hooks(hooks ? std::move(hooks) : std::make_unique<EditorHooks>()),
      m_guard(lockPath)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Lumora"));
    setWindowIcon(QIcon(new ArtIconEngine(art::kAppIcon)));
    setFont(style::windowFont());
    // Both are made before buildMenus, whose lambdas call m_files and whose undo and redo actions
    // come from m_history's stack.
    m_files = std::make_unique<FileCommands>(m_program, *m_hooks, this);
    m_history = std::make_unique<ProgramHistory>(m_program);
    // By default the start-up check shows no device present; startUp calls it only when it is set.
    m_startupDeviceCheck = [this] { showDevicePresent(false); };

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(Twips::size(kClientWidth, kClientHeight));
    client->setAutoFillBackground(true);
    QPalette pal = client->palette();
    pal.setColor(QPalette::Window, style::kWindowBack);
    client->setPalette(pal);
    setCentralWidget(client);

    // buildRegions must come first: connectGestures and keepShortcutsFromTextBoxes reach the
    // strip, palette and panels it creates.
    buildRegions();
    buildMenus();
    buildPopups();
    connectGestures();
    keepShortcutsFromTextBoxes();
    // A fixed single border: the window keeps the size of its contents.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // Set last, so no refresh runs against a window that is still being built.
    m_program.setChangeListener([this] { refreshFromModel(); });
}

MainWindow::~MainWindow()
{
    // Cleared first, so a model change during teardown cannot call back into a window that is
    // being destroyed.
    m_program.setChangeListener(nullptr);
    // The regions go first, while the program and the hooks their handlers
    // reach are still alive.
    delete takeCentralWidget();
}

void MainWindow::buildRegions()
{
    QWidget *client = centralWidget();
    m_palette = new Palette(client);
    m_strip = new StepStrip(client);
    m_sensorA = new LightSensorPanel(client);
    buildLowerArea();
}

// PicBbg sits where the sound panel goes and PicCbg where the infrared one goes; applyLowerLayout
// shows each only while its own panel is hidden and the other is shown.
void MainWindow::buildLowerArea()
{
    QWidget *client = centralWidget();
    m_picB = new SensorSwitchPanel(SensorSwitchPanel::Kind::Sound, client);
    m_picB->move(Twips::point(135, 5505));
    m_picC = new SensorSwitchPanel(SensorSwitchPanel::Kind::Infrared, client);
    m_picC->move(Twips::point(4860, 5505));

    auto makeLogo = [client](const QString &name, const QRect &place) {
        auto *logo = new PictureBox(client);
        logo->setObjectName(name);
        logo->setGeometry(place);
        return logo;
    };
    m_picBbg = makeLogo(QStringLiteral("PicBbg"), Twips::rect(1680, 5520, 1280, 1335));
    m_picCbg = makeLogo(QStringLiteral("PicCbg"), Twips::rect(6360, 5520, 1280, 1335));
    m_bottomLogo = makeLogo(QStringLiteral("PicBottomlogo"), Twips::rect(7680, 7005, 1335, 1080));

    m_transfer = new TransferStrip(client);
    m_report = new ReportStrip(client);

    m_line2_5 = style::line(client, QStringLiteral("Line2(5)"));
    // The divider stands 60 twips below the expanded strip top, at x 4785, just left of the report
    // strip at 4875.
    m_line2_5->setGeometry(Twips::rect(4785, kStripTopExpanded + 60, 15, 975));
}

// Actions are children of the window, so action() and eventFilter find them by name. A shortcut,
// when given, has window context, so it fires wherever the focus lies in this window.
QAction *MainWindow::addAction(QMenu *menu, const QString &name, const QKeySequence &shortcut)
{
    auto *act = new QAction(this);
    act->setObjectName(name);
    if (!shortcut.isEmpty()) {
        act->setShortcut(shortcut);
        act->setShortcutContext(Qt::WindowShortcut);
    }
    menu->addAction(act);
    return act;
}

void MainWindow::buildMenus()
{
    // Menus start with an empty title; setStartupCaptions fills it in by object name.
    auto menu = [this](const QString &name) {
        QMenu *m = menuBar()->addMenu(QString());
        m->setObjectName(name);
        return m;
    };
    QMenu *file = menu(QStringLiteral("mnuFile"));
    connect(addAction(file, QStringLiteral("mnuFileOpen"), QKeySequence(Qt::CTRL | Qt::Key_O)),
            &QAction::triggered, this, &MainWindow::onOpen);
    connect(addAction(file, QStringLiteral("mnuFileSave"), QKeySequence(Qt::CTRL | Qt::Key_S)),
            &QAction::triggered, this, [this] { m_files->saveAs(); });
    file->addSeparator()->setObjectName(QStringLiteral("mnuFileSep1"));
    connect(addAction(file, QStringLiteral("mnuFileClose")), &QAction::triggered, this, &MainWindow::onExit);

    QMenu *editMenu = menu(QStringLiteral("mnuProg"));
    // Named after the step they take back or repeat: "Undo Red on step 3".
    QAction *undo = m_history->stack().createUndoAction(this, tr("&Undo"));
    // These names are not in kCaptions, so the "&Undo" and "&Redo" prefixes set here are kept.
    undo->setObjectName(QStringLiteral("mnuUndo"));
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QAction *redo = m_history->stack().createRedoAction(this, tr("&Redo"));
    redo->setObjectName(QStringLiteral("mnuRedo"));
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    for (QAction *act : {undo, redo}) {
        act->setShortcutContext(Qt::WindowShortcut);
        editMenu->addAction(act);
    }
    editMenu->addSeparator()->setObjectName(QStringLiteral("mnuProgSep"));
    connect(addAction(editMenu, QStringLiteral("mnuProgInit")), &QAction::triggered, this, &MainWindow::onReset);

    QMenu *display = menu(QStringLiteral("mnuEq"));
    addAction(display, QStringLiteral("mnuEqStand"));   // sensor control A is always shown
    QAction *eqB = addAction(display, QStringLiteral("mnuEqb"), QKeySequence(Qt::CTRL | Qt::Key_B));
    QAction *eqC = addAction(display, QStringLiteral("mnuEqC"), QKeySequence(Qt::CTRL | Qt::Key_C));
    eqB->setCheckable(true);
    eqC->setCheckable(true);
    // Showing or hiding a panel goes through edit, so it can be undone. The step is named from the
    // state before the toggle: with the sound panel shown it reads "Hide sensor control B". The
    // check mark follows the model in refreshFromModel.
    connect(eqB, &QAction::triggered, this, [this] {
        edit(m_program.sensors().soundPanelShown ? tr("Hide sensor control B") : tr("Show sensor control B"),
             [this] { m_program.toggleSoundPanel(); });
    });
    connect(eqC, &QAction::triggered, this, [this] {
        edit(m_program.sensors().infraredPanelShown ? tr("Hide sensor control C") : tr("Show sensor control C"),
             [this] { m_program.toggleInfraredPanel(); });
    });

    QMenu *run = menu(QStringLiteral("mnuRun"));
    connect(addAction(run, QStringLiteral("mnuTransfer"), QKeySequence(Qt::Key_F8)), &QAction::triggered, this,
            &MainWindow::onTransfer);
    // Offered only while more than one light is attached.
    QAction *all = addAction(run, QStringLiteral("mnuTransferAll"));
    all->setVisible(false);
    // Forwarded as a signal without any check; setAllLightsAvailable decides whether the item
    // shows.
    connect(all, &QAction::triggered, this, &MainWindow::transferAllRequested);
    run->addSeparator()->setObjectName(QStringLiteral("mnuRunSep"));
    connect(addAction(run, QStringLiteral("mnuStart"), QKeySequence(Qt::Key_F5)), &QAction::triggered, this,
            &MainWindow::onStart);
    connect(addAction(run, QStringLiteral("mnuStop"), QKeySequence(Qt::Key_F6)), &QAction::triggered, this,
            &MainWindow::onStop);

    QMenu *help = menu(QStringLiteral("mnuHelp"));
    connect(addAction(help, QStringLiteral("mnuHelpA")), &QAction::triggered, this,
            [this] { m_hooks->showAbout(this); });
}

void MainWindow::buildPopups()
{
    // Never in the menu bar: they open only at the pointer. Their items are
    // acted on from the popup's answer (see the press handlers).
    m_ledAction = new QMenu(this);
    m_ledAction->setObjectName(QStringLiteral("LedAction"));
    addAction(m_ledAction, QStringLiteral("mnuDelete"));
    m_ledAction->addSeparator()->setObjectName(QStringLiteral("mnusep"));
    addAction(m_ledAction, QStringLiteral("mnuRowDelete"));
    addAction(m_ledAction, QStringLiteral("mnuRowInsert"));

    m_mnuFilter = new QMenu(this);
    m_mnuFilter->setObjectName(QStringLiteral("mnuFilter"));
    addAction(m_mnuFilter, QStringLiteral("mnuFilterDelete"));
}

void MainWindow::connectGestures()
{
    // Palette and light sensor panel drags both go to the hooks, which take the source widget and
    // the dragged tile.
    connect(m_palette, &Palette::dragRequested, this,
            [this](QWidget *source, const PaletteTile &tile) { m_hooks->startDrag(source, tile); });
    connect(m_sensorA, &LightSensorPanel::dragRequested, this,
            [this](QWidget *source, const PaletteTile &tile) { m_hooks->startDrag(source, tile); });

    connect(m_strip, &StepStrip::stepPressed, this, &MainWindow::onStepPressed);
    connect(m_strip, &StepStrip::stepDropped, this, [this](int step, const PaletteTile &tile) {
        // Step indices are 0-based and names 1-based: a drop on index 2 records a step ending "on
        // step 3".
        edit(tr("%1 on step %2").arg(QString::fromStdString(tile.tag())).arg(step + 1),
             [&] { m_program.placeColor(step, tile); });
    });
    connect(m_strip, &StepStrip::timeEdited, this, [this](int step, int position) {
        edit(tr("Time of step %1").arg(step + 1), [&] { m_program.setTimeCode(step, position); },
             kMergeTime + step);
    });
    connect(m_strip, &StepStrip::markerPressed, this, &MainWindow::onMarkerPressed);
    connect(m_strip, &StepStrip::markerDropped, this, [this](int column, const PaletteTile &tile) {
        // Any tile other than repeatStart is named "Repeat end".
        const QString marker = tile == PaletteTile::repeatStart() ? tr("Repeat start") : tr("Repeat end");
        edit(tr("%1 on step %2").arg(marker).arg(column + 1), [&] { m_program.placeMarker(column, tile); });
    });
    connect(m_strip, &StepStrip::markerDoubleClicked, this, [this](int column) {
        edit(tr("Repeat count on step %1").arg(column + 1), [&] {
            // The question is asked inside the gesture, so the answer becomes part of the recorded
            // edit; a column without a repeat count is given an empty string and no question is
            // asked.
            const std::string chosen = m_program.hasRepeatCount(column)
                ? m_hooks->askRepeatCount(this, m_program.step(column).marker.text())
                : std::string();
            m_program.setRepeatCount(column, chosen);
        });
    });

    connect(m_sensorA, &LightSensorPanel::slotPressed, this, &MainWindow::onSlotPressed);
    connect(m_sensorA, &LightSensorPanel::slotDropped, this, [this](int slot, const PaletteTile &tile) {
        // Two slots make one condition: slots 0 and 1 are condition 1, slot 5 is condition 3.
        edit(tr("Sensor tile in condition %1").arg(slot / 2 + 1), [&] { m_program.placeSensorTile(slot, tile); });
    });
    connect(m_sensorA, &LightSensorPanel::thresholdChanged, this, [this](int value) {
        edit(tr("Light sensor threshold"), [&] { m_program.setLightThreshold(value); }, kMergeLightThreshold);
    });

    connect(m_picB, &SensorSwitchPanel::switchClicked, this, [this](bool on) {
        edit(on ? tr("Sound sensor on") : tr("Sound sensor off"), [&] { m_program.clickSound(on); });
    });
    connect(m_picB, &SensorSwitchPanel::thresholdChanged, this, [this](int value) {
        edit(tr("Sound sensor threshold"), [&] { m_program.setSoundThreshold(value); }, kMergeSoundThreshold);
    });
    connect(m_picC, &SensorSwitchPanel::switchClicked, this, [this](bool on) {
        edit(on ? tr("Infrared sensor on") : tr("Infrared sensor off"), [&] { m_program.clickInfrared(on); });
    });

    connect(m_transfer, &TransferStrip::sendClicked, this, &MainWindow::onTransfer);
    connect(m_report, &ReportStrip::reportClicked, this, &MainWindow::onReport);
}

// Each column's spinner text box gets this window as its filter; eventFilter decides key by key.
void MainWindow::keepShortcutsFromTextBoxes()
{
    // The spinners' read-only text boxes would take Ctrl+C as Copy and Ctrl+Z
    // as their own undo; on this window Ctrl+C is "Sensor control C" and
    // Ctrl+Z undoes the last edit of the program, wherever the focus is.
    for (int i = 0; i < StepStrip::kColumns; ++i)
        m_strip->timeSpinner(i)->textBox()->installEventFilter(this);
}

// A text box that accepts ShortcutOverride takes the key itself. For a key that is a shortcut of
// any of the window's actions, popup items included, the event is left ignored and swallowed, so
// the text box never claims it and the action runs. Every other event goes to the base filter.
bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QKeySequence pressed(key->keyCombination());
        for (QAction *act : findChildren<QAction *>()) {
            if (act->shortcuts().contains(pressed)) {
                event->ignore();   // not overridden: the window's shortcut runs
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Searches all descendants by object name and returns null when none matches; refreshFromModel,
// setRunCommandsEnabled and setAllLightsAvailable use the result without checking it, so the names
// they pass must exist.
QAction *MainWindow::action(const QString &name) const
{
    return findChild<QAction *>(name);
}

// ---- Start-up -----------------------------------------------------------------

bool MainWindow::startUp()
{
    m_strip->setTimeSpinnersEnabled(false);                        // 1
    // When the guard cannot be acquired, startUp returns false at once: no captions are set and
    // the time spinners stay disabled.
    if (!m_guard.acquire())                                        // 2
        return false;
    setStartupCaptions();                                          // 3
    if (m_startupDeviceCheck)                                      // 4
        m_startupDeviceCheck();
    m_transfer->sendIcon()->setCursor(Qt::PointingHandCursor);  // 5
    m_report->reportIcon()->setCursor(Qt::PointingHandCursor);
    m_strip->prepareScrollBar();                                   // 6
    // Starts collapsed with both sensor panels hidden; refreshFromModel at the end then lays out
    // from the model's flags.
    applyLowerLayout(false, false);                                // 7
    m_picB->showOn(false);                                         // 8
    m_picB->showThreshold(0);
    m_picC->showOn(false);                                         // 9
    m_strip->fillTimeLists();                                      // 10
    m_strip->blankSteps();                                         // 11
    refreshFromModel();
    return true;
}

void MainWindow::setStartupCaptions()
{
    // The table holds plain char text, read as Latin-1.
    for (const Caption &c : kCaptions) {
        const QString name = QString::fromLatin1(c.name);
        const QString text = QString::fromLatin1(c.text);
        if (QAction *act = action(name))
            act->setText(text);
        else if (auto *menu = findChild<QMenu *>(name))
            menu->setTitle(text);
    }
    m_palette->setStartupTags();
}

void MainWindow::centreOnScreen()
{
    // adjustSize first, so frameGeometry already has the final size before centring; with no
    // primary screen the window stays where it is.
    adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

// ---- Showing the model ------------------------------------------------------------

void MainWindow::refreshFromModel()
{
    // Counts every refresh; nothing in this file reads it.
    ++m_refreshes;
    const SensorSettings &sensors = m_program.sensors();
    m_strip->showProgram(m_program);
    m_sensorA->showSettings(sensors);
    m_picB->showOn(sensors.soundOn);
    m_picB->showThreshold(sensors.soundThreshold);
    m_picC->showOn(sensors.infraredOn);
    // setChecked does not emit triggered, so these lines never loop back into edit.
    action(QStringLiteral("mnuEqb"))->setChecked(sensors.soundPanelShown);
    action(QStringLiteral("mnuEqC"))->setChecked(sensors.infraredPanelShown);
    applyLowerLayout(sensors.soundPanelShown, sensors.infraredPanelShown);
}

// Four cases: neither panel shown keeps the strips at 5700 with the bottom logo and no divider;
// sound only moves them to 7060 with picB and PicCbg; infrared only with picC and PicBbg; both
// with both panels and neither fill-in logo.
void MainWindow::applyLowerLayout(bool soundShown, bool infraredShown)
{
    const bool expanded = soundShown || infraredShown;
    const int top = expanded ? kStripTopExpanded : kStripTopCollapsed;
    m_transfer->move(Twips::point(kSendLeft, top));
    m_report->move(Twips::point(kReportLeft, top));
    m_bottomLogo->setPicture(art::kLogo);
    m_bottomLogo->setVisible(!expanded);
    m_line2_5->setVisible(expanded);
    m_picB->setVisible(soundShown);
    m_picC->setVisible(infraredShown);
    m_picBbg->setPicture(art::kLogo);
    m_picBbg->setVisible(infraredShown && !soundShown);
    m_picCbg->setPicture(art::kLogo);
    m_picCbg->setVisible(soundShown && !infraredShown);
}

void MainWindow::showDevicePresent(bool present)
{
    m_transfer->showDevicePresent(present);
}

void MainWindow::setRunCommandsEnabled(bool enabled)
{
    // Each name must match an action made in buildMenus; mnuTransferAll is enabled here whether or
    // not it is visible.
    for (const char *name : {"mnuTransfer", "mnuTransferAll", "mnuStart", "mnuStop"})
        action(QString::fromLatin1(name))->setEnabled(enabled);
}

void MainWindow::setAllLightsAvailable(bool available)
{
    action(QStringLiteral("mnuTransferAll"))->setVisible(available);
}

// ---- Gestures ---------------------------------------------------------------------

void MainWindow::onStepPressed(int step, Qt::MouseButton button, const QPoint &globalPos)
{
    // Only a right press opens the popup. The step is kept in m_popupStep for the edit lambdas. A
    // dismissed popup matches no item, and every press, of any button, still reaches pressStep
    // after any chosen edit.
    if (button == Qt::RightButton) {
        m_popupStep = step;
        QAction *chosen = m_hooks->popup(m_ledAction, globalPos);
        const int shown = m_popupStep + 1;
        if (chosen == action(QStringLiteral("mnuDelete")))
            edit(tr("Delete step %1").arg(shown), [this] { m_program.clearStep(m_popupStep); });
        else if (chosen == action(QStringLiteral("mnuRowDelete")))
            edit(tr("Delete column %1").arg(shown), [this] { m_program.deleteColumn(m_popupStep); });
        else if (chosen == action(QStringLiteral("mnuRowInsert")))
            edit(tr("Add a column at %1").arg(shown), [this] { m_program.insertColumn(m_popupStep); });
    }
    m_program.pressStep(step);
}

void MainWindow::onMarkerPressed(int column, Qt::MouseButton button, const QPoint &globalPos)
{
    if (button == Qt::RightButton) {
        // The filter menu is shared with the sensor slots; this flag records that it was opened
        // from a marker.
        m_filterOnSensor = false;
        m_filterTarget = column;
        if (m_hooks->popup(m_mnuFilter, globalPos) == action(QStringLiteral("mnuFilterDelete")))
            edit(tr("Delete the marker on step %1").arg(m_filterTarget + 1),
                 [this] { m_program.removeMarker(m_filterTarget); });
    }
    m_program.pressMarkerPanel(column);
}

void MainWindow::onSlotPressed(int slot, Qt::MouseButton button, const QPoint &globalPos)
{
    // Condition number shown is slot / 2 + 1, as for drops; clearSensorPair is given the slot
    // itself.
    if (button == Qt::RightButton) {
        m_filterTarget = slot;
        m_filterOnSensor = true;
        if (m_hooks->popup(m_mnuFilter, globalPos) == action(QStringLiteral("mnuFilterDelete")))
            edit(tr("Delete condition %1").arg(m_filterTarget / 2 + 1),
                 [this] { m_program.clearSensorPair(m_filterTarget); });
    } else {
        // Any other button resets the flag, so it is true only after a right press on a sensor
        // slot.
        m_filterOnSensor = false;
    }
    m_program.pressSensorSlot(slot);
}

void MainWindow::onOpen()
{
    if (!m_files->open())
        return;
    // Only a successful open clears the undo history, so undo cannot reach into the previous
    // program; the strip then scrolls back to its first column.
    m_history->clear();
    m_strip->scrollBar()->setValue(0);
}

void MainWindow::onReset()
{
    // Unlike Open, Reset is an edit and can be undone.
    edit(tr("Reset"), [this] { m_program.resetProgram(); });
    m_strip->scrollBar()->setValue(0);
}

void MainWindow::edit(const QString &text, const std::function<void()> &gesture, int mergeKey)
{
    // Every change to the program passes here: the history records the gesture under its name, and
    // steps that share a mergeKey may merge.
    m_history->record(text, gesture, mergeKey);
}

void MainWindow::onExit()
{
    // close() still goes through closeEvent, which asks mayClose before the window goes.
    if (m_files->exitRequested())
        close();
}

void MainWindow::onTransfer()
{
    emit transferRequested();
}

void MainWindow::onStart()
{
    emit startRequested();
}

void MainWindow::onStop()
{
    emit stopRequested();
}

void MainWindow::onReport()
{
    // The signal goes out before the report dialog is shown.
    emit reportRequested();
    m_hooks->showReport(this, m_program);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // When refused, the event is ignored: the window stays open, no signal goes out and the lock
    // is kept. Otherwise aboutToClose is emitted before the lock is released.
    if (!m_files->mayClose()) {
        event->ignore();
        return;
    }
    emit aboutToClose();
    m_guard.release();
    event->accept();
}

} // namespace kovra
