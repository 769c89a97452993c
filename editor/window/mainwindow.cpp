// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/window/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>

#include "editor/input/accessibility.h"
#include "editor/input/editorcommands.h"
#include "editor/input/editorkeyboard.h"
#include "editor/input/palettegesture.h"
#include "editor/look/articonengine.h"
#include "editor/look/artwork.h"
#include "editor/regions/controlid.h"
#include "editor/look/editorstyle.h"
#include "editor/window/filecommands.h"
#include "editor/document/programdocument.h"
#include "editor/regions/palette.h"
#include "editor/regions/picturebox.h"
#include "editor/preview/previewdialog.h"
#include "editor/regions/pressicon.h"
#include "editor/regions/reportstrip.h"
#include "editor/regions/lightsensorpanel.h"
#include "editor/regions/sensorswitchpanel.h"
#include "editor/regions/stepstrip.h"
#include "editor/input/tilepicker.h"
#include "editor/regions/timespinner.h"
#include "editor/regions/transferstrip.h"
#include "editor/window/recoveryfile.h"
#include "editor/window/instancechannel.h"
#include "editor/window/keysandtipsdialog.h"
#include "controls/twips.h"
#include "controls/windowtitles.h"

namespace kovra {

namespace {

// Lower-area places, twips.
constexpr int kStripTopCollapsed = 5700;
// Top of the transfer and report strips when sensor panel B or C shows. The divider starts 60
// twips below it. With both panels hidden the strips move up to kStripTopCollapsed.
constexpr int kStripTopExpanded = 7060;
// Only the strips' top changes between the two layouts. These left edges stay the same in both.
constexpr int kSendLeft = 45;
constexpr int kReportLeft = 4875;

} // namespace

// Members start in the order they are declared: document, hooks, files, recovery, channel, then
// guard. A null hooks pointer gets a default EditorHooks. CustomizeWindowHint with only these
// hints leaves out a maximize button, which suits the fixed size.
MainWindow::MainWindow(std::unique_ptr<EditorHooks> hooks, const QString &lockPath, QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                              | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                              | Qt::CustomizeWindowHint),
      m_document(new ProgramDocument(this)),
      m_hooks(hooks ? std::move(hooks) : std::make_unique<EditorHooks>()),
      m_guard(lockPath)
{
    setObjectName(QStringLiteral("frmMain"));
    setAcceptDrops(true);
    setWindowTitle(titles::caption());
    setWindowIcon(QIcon(new ArtIconEngine(art::kAppIcon)));
    setFont(style::windowFont());
    m_files = std::make_unique<FileCommands>(*m_document, *m_hooks, this);
    // The title names the file last opened or saved, with the modified mark.
    m_files->setFileNamed([this](const QString &path) {
        setWindowTitle(QFileInfo(path).fileName() + QStringLiteral("[*] \u2013 ") + titles::caption());
        setWindowModified(m_document->program().modified());
    });
    // By default the window shows no device. setStartupDeviceCheck can replace this before startUp
    // calls it.
    m_startupDeviceCheck = [this] { showDevicePresent(false); };
    m_recovery = new RecoveryFile(*m_document, this);
    // A second `kovra FILE` hands its file here; a second `kovra` raises us.
    m_channel = new InstanceChannel(this);
    connect(m_channel, &InstanceChannel::raiseRequested, this, &MainWindow::comeForward);
    // The window comes forward before the file opens, so any question about unsaved work appears
    // in front of the user.
    connect(m_channel, &InstanceChannel::openRequested, this, [this](const QString &file) {
        comeForward();
        openFile(file);
    });

    // The client area has a fixed size in twips and is filled with the window colour. Every region
    // is placed on it at absolute twip positions.
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(Twips::size(kClientWidth, kClientHeight));
    client->setAutoFillBackground(true);
    QPalette pal = client->palette();
    pal.setColor(QPalette::Window, style::kWindowBack);
    client->setPalette(pal);
    setCentralWidget(client);

    // EditorCommands is given the popup menus and their actions, and connectGestures needs both
    // the regions and m_commands. So the regions, menus and popups must exist first.
    buildRegions();
    buildMenus();
    buildPopups();
    m_commands = new EditorCommands(*m_document, *m_hooks,
                                    {m_stepMenu, m_deleteStepAction, m_deleteColumnAction, m_addColumnAction,
                                     m_removeMenu, m_removeAction},
                                    this);
    connectGestures();
    connectDocument();
    // This must run after buildMenus and buildPopups, because it collects the shortcuts of the
    // actions that exist at that moment.
    keepShortcutsFromTextBoxes();
    // A palette tile is clicked or dragged; every gesture without a drag, and
    // read aloud, reaches the same commands.
    auto *paletteGesture = new PaletteGesture(regions(), *m_hooks, this);
    m_picker = new TilePicker(*this, *paletteGesture, *m_commands);
    m_keyboard = new EditorKeyboard(*this, regions(), *m_picker, *m_commands);
    accessibility::attach(*this, regions(), *m_document);
    // A fixed single border: the window keeps the size of its contents.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// Members such as m_hooks and m_files are destroyed before the QObject base deletes its children.
// Without this line the regions would outlive the hooks their handlers call.
MainWindow::~MainWindow()
{
    // The regions go first, while the document and the hooks their handlers
    // reach are still alive.
    delete centralWidget();
}

const LightProgram &MainWindow::program() const
{
    return m_document->program();
}

// Forwarded to EditorCommands, which keeps these values. The window holds no copy.
int MainWindow::popupStep() const
{
    return m_commands->popupStep();
}

int MainWindow::filterTarget() const
{
    return m_commands->filterTarget();
}

bool MainWindow::filterOnSensor() const
{
    return m_commands->filterOnSensor();
}

// A bundle of plain pointers. It is only complete after buildRegions, which the constructor runs
// before any caller uses it.
EditorRegions MainWindow::regions() const
{
    return {m_palette, m_strip, m_sensorA, m_sound, m_infrared, m_transfer, m_report};
}

// buildLowerArea creates the rest: the sensor switch panels, the logos, the transfer and report
// strips, and the divider.
void MainWindow::buildRegions()
{
    QWidget *client = centralWidget();
    m_palette = new Palette(client);
    m_strip = new StepStrip(client);
    m_sensorA = new LightSensorPanel(client);
    buildLowerArea();
}

void MainWindow::buildLowerArea()
{
    QWidget *client = centralWidget();
    // Panels B and C share the same top. applyLowerLayout decides which of them is visible.
    m_sound = new SensorSwitchPanel(SensorSwitchPanel::Kind::Sound, client);
    m_sound->move(Twips::point(135, 5505));
    m_infrared = new SensorSwitchPanel(SensorSwitchPanel::Kind::Infrared, client);
    m_infrared->move(Twips::point(4860, 5505));

    // Each logo is an empty PictureBox at a fixed twip rectangle. applyLowerLayout sets its
    // picture and shows or hides it.
    auto makeLogo = [client](const QString &name, const QRect &place) {
        auto *logo = new PictureBox(client);
        logo->setObjectName(name);
        logo->setGeometry(place);
        return logo;
    };
    // Shown only when panel C is shown without panel B. The other side logo covers the opposite
    // case.
    m_soundSideLogo = makeLogo(QStringLiteral("PicBbg"), Twips::rect(1680, 5520, 1280, 1335));
    m_infraredSideLogo = makeLogo(QStringLiteral("PicCbg"), Twips::rect(6360, 5520, 1280, 1335));
    m_bottomLogo = makeLogo(QStringLiteral("PicBottomlogo"), Twips::rect(7680, 7005, 1335, 1080));

    m_transfer = new TransferStrip(client);
    setControlId(m_transfer, {ControlId::Kind::Region, 5});
    setControlId(m_transfer->sendIcon(), {ControlId::Kind::Icon, 0});
    setControlId(m_transfer->warningIcon(), {ControlId::Kind::Warning, 0});
    m_report = new ReportStrip(client);

    // The divider sits between the transfer strip and the report strip, 60 twips below the
    // expanded top and 975 twips tall. It is visible only in the expanded layout.
    m_lowerDivider = style::line(client, QStringLiteral("Line2(5)"));
    m_lowerDivider->setGeometry(Twips::rect(4785, kStripTopExpanded + 60, 15, 975));
}

// The action starts with no text, and setStartupCaptions gives it one later. With WindowShortcut
// the key works wherever the focus is inside this window, but not in separate dialogs such as Keys
// and tips. An empty sequence sets no shortcut.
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

// The title starts empty as well. setStartupCaptions sets it.
QMenu *MainWindow::addMenu(const QString &name)
{
    QMenu *menu = menuBar()->addMenu(QString());
    menu->setObjectName(name);
    return menu;
}

void MainWindow::buildMenus()
{
    m_fileMenu = addMenu(QStringLiteral("mnuFile"));
    m_openAction = addAction(m_fileMenu, QStringLiteral("mnuFileOpen"), QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(m_openAction, &QAction::triggered, this, &MainWindow::onOpen);
    m_saveAsAction = addAction(m_fileMenu, QStringLiteral("mnuFileSave"), QKeySequence(Qt::CTRL | Qt::Key_S));
    // The File menu offers only Save As, which goes straight to FileCommands.
    connect(m_saveAsAction, &QAction::triggered, this, [this] { m_files->saveAs(); });
    m_fileMenu->addSeparator()->setObjectName(QStringLiteral("mnuFileSep1"));
    m_exitAction = addAction(m_fileMenu, QStringLiteral("mnuFileClose"));
    connect(m_exitAction, &QAction::triggered, this, &MainWindow::onExit);

    m_editMenu = addMenu(QStringLiteral("mnuProg"));
    // Named after the step they take back or repeat: "Undo Red on step 3".
    m_undoAction = m_document->history().createUndoAction(this, tr("&Undo"));
    m_undoAction->setObjectName(QStringLiteral("mnuUndo"));
    m_undoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    m_redoAction = m_document->history().createRedoAction(this, tr("Re&do"));
    m_redoAction->setObjectName(QStringLiteral("mnuRedo"));
    // Redo answers both Ctrl+Y and Ctrl+Shift+Z. keepShortcutsFromTextBoxes collects both, so
    // neither is caught by a spinner's text box.
    m_redoAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    for (QAction *act : {m_undoAction, m_redoAction}) {
        act->setShortcutContext(Qt::WindowShortcut);
        m_editMenu->addAction(act);
    }
    m_editMenu->addSeparator()->setObjectName(QStringLiteral("mnuProgSep"));
    m_resetAction = addAction(m_editMenu, QStringLiteral("mnuProgInit"));
    connect(m_resetAction, &QAction::triggered, this, &MainWindow::onReset);

    m_displayMenu = addMenu(QStringLiteral("mnuEq"));
    m_showLightAction = addAction(m_displayMenu, QStringLiteral("mnuEqStand"));   // always shown
    m_showSoundAction = addAction(m_displayMenu, QStringLiteral("mnuEqb"), QKeySequence(Qt::CTRL | Qt::Key_B));
    m_showInfraredAction = addAction(m_displayMenu, QStringLiteral("mnuEqC"), QKeySequence(Qt::CTRL | Qt::Key_C));
    // The tick is not read on trigger: each click sends a toggle edit to the document. showSensors
    // then sets the tick from the document's settings.
    m_showSoundAction->setCheckable(true);
    m_showInfraredAction->setCheckable(true);
    // The document is the context object, so the connection ends when the document is destroyed.
    connect(m_showSoundAction, &QAction::triggered, m_document,
            [this] { m_document->apply({.kind = EditKind::ToggleSoundPanel}); });
    connect(m_showInfraredAction, &QAction::triggered, m_document,
            [this] { m_document->apply({.kind = EditKind::ToggleInfraredPanel}); });

    m_runMenu = addMenu(QStringLiteral("mnuRun"));
    m_transferAction = addAction(m_runMenu, QStringLiteral("mnuTransfer"), QKeySequence(Qt::Key_F8));
    connect(m_transferAction, &QAction::triggered, this, &MainWindow::onTransfer);
    // Offered only while more than one light is attached.
    m_transferAllAction = addAction(m_runMenu, QStringLiteral("mnuTransferAll"));
    m_transferAllAction->setVisible(false);
    // Goes out as a signal directly, with no onX slot in between.
    connect(m_transferAllAction, &QAction::triggered, this, &MainWindow::transferAllRequested);
    m_runMenu->addSeparator()->setObjectName(QStringLiteral("mnuRunSep"));
    m_startAction = addAction(m_runMenu, QStringLiteral("mnuStart"), QKeySequence(Qt::Key_F5));
    connect(m_startAction, &QAction::triggered, this, &MainWindow::onStart);
    m_stopAction = addAction(m_runMenu, QStringLiteral("mnuStop"), QKeySequence(Qt::Key_F6));
    connect(m_stopAction, &QAction::triggered, this, &MainWindow::onStop);
    // Plays the program on screen, so it needs no light and is never disabled.
    m_runMenu->addSeparator()->setObjectName(QStringLiteral("mnuRunSep2"));
    m_previewAction = addAction(m_runMenu, QStringLiteral("mnuPreview"), QKeySequence(Qt::Key_F9));
    connect(m_previewAction, &QAction::triggered, this, &MainWindow::onPreview);

    m_helpMenu = addMenu(QStringLiteral("mnuHelp"));
    // HelpContents is the platform's standard help key.
    m_keysAction = addAction(m_helpMenu, QStringLiteral("mnuHelpKeys"), QKeySequence(QKeySequence::HelpContents));
    // The dialog is made once and kept. Show, raise and activate bring an open copy to the front
    // instead of making a second one.
    connect(m_keysAction, &QAction::triggered, this, [this] {
        QDialog *keys = keysAndTips();
        keys->show();
        keys->raise();
        keys->activateWindow();
    });
    m_aboutAction = addAction(m_helpMenu, QStringLiteral("mnuHelpA"));
    connect(m_aboutAction, &QAction::triggered, this, [this] { m_hooks->showAbout(this); });
}

// The popup actions get no shortcut. They are handed to EditorCommands together with their menus.
void MainWindow::buildPopups()
{
    // Never in the menu bar: they open only at the pointer. Their items are
    // acted on from the popup's answer (see the press handlers).
    m_stepMenu = new QMenu(this);
    m_stepMenu->setObjectName(QStringLiteral("LedAction"));
    m_deleteStepAction = addAction(m_stepMenu, QStringLiteral("mnuDelete"));
    m_stepMenu->addSeparator()->setObjectName(QStringLiteral("mnusep"));
    m_deleteColumnAction = addAction(m_stepMenu, QStringLiteral("mnuRowDelete"));
    m_addColumnAction = addAction(m_stepMenu, QStringLiteral("mnuRowInsert"));

    m_removeMenu = new QMenu(this);
    m_removeMenu->setObjectName(QStringLiteral("mnuFilter"));
    m_removeAction = addAction(m_removeMenu, QStringLiteral("mnuFilterDelete"));
}

// Each factory fixes an EditKind and returns a handler that fills just one field; the other fields
// of the edit keep their defaults. For example, slide(EditKind::SetLightThreshold) turns
// thresholdChanged(40) into edit({.kind = SetLightThreshold, .value = 40}).
void MainWindow::connectGestures()
{
    // The mouse's gestures, as the regions report them, to the editor's commands.
    EditorCommands *commands = m_commands;
    const auto edit = [commands](EditKind kind) {
        return [commands, kind](int at, const PaletteTile &tile) { commands->edit({.kind = kind, .at = at, .tile = tile}); };
    };
    const auto slide = [commands](EditKind kind) {
        return [commands, kind](int value) { commands->edit({.kind = kind, .value = value}); };
    };
    const auto flip = [commands](EditKind kind) {
        return [commands, kind](bool on) { commands->edit({.kind = kind, .on = on}); };
    };
    connect(m_strip, &StepStrip::stepPressed, commands, &EditorCommands::pressStep);
    connect(m_strip, &StepStrip::stepDropped, commands, edit(EditKind::PlaceColor));
    // Setting a step's time needs both the step and the chosen position, so neither factory fits.
    connect(m_strip, &StepStrip::timeEdited, commands, [commands](int step, int position) {
        commands->edit({.kind = EditKind::SetTimeCode, .at = step, .value = position});
    });
    connect(m_strip, &StepStrip::markerPressed, commands, &EditorCommands::pressMarker);
    connect(m_strip, &StepStrip::markerDropped, commands, edit(EditKind::PlaceMarker));
    connect(m_strip, &StepStrip::markerDoubleClicked, commands, &EditorCommands::chooseRepeatCount);

    connect(m_sensorA, &LightSensorPanel::slotPressed, commands, &EditorCommands::pressSlot);
    // The drop reports the slot as a ControlId. Only its index reaches the edit as at.
    connect(m_sensorA, &LightSensorPanel::tileDropped, commands,
            [place = edit(EditKind::PlaceSensorTile)](const ControlId &slot, const PaletteTile &tile) {
                place(slot.index, tile);
            });
    connect(m_sensorA, &LightSensorPanel::thresholdChanged, commands, slide(EditKind::SetLightThreshold));
    connect(m_sound, &SensorSwitchPanel::switchClicked, commands, flip(EditKind::ClickSound));
    connect(m_sound, &SensorSwitchPanel::thresholdChanged, commands, slide(EditKind::SetSoundThreshold));
    connect(m_infrared, &SensorSwitchPanel::switchClicked, commands, flip(EditKind::ClickInfrared));

    // The send icon goes through EditorCommands::send. Its sendRequested comes back to onTransfer,
    // so the icon and F8 both end at transferRequested.
    connect(m_transfer, &TransferStrip::sendClicked, commands, &EditorCommands::send);
    connect(m_report, &ReportStrip::reportClicked, commands, &EditorCommands::report);
    connect(commands, &EditorCommands::sendRequested, this, &MainWindow::onTransfer);
}

// Each document signal redraws only its own part. Steps and markers are redrawn for the range
// first..last that the signal carries.
void MainWindow::connectDocument()
{
    const auto program = [this]() -> const LightProgram & { return m_document->program(); };
    connect(m_document, &ProgramDocument::stepsChanged, this,
            [this, program](int first, int last) { m_strip->showSteps(program(), first, last); });
    connect(m_document, &ProgramDocument::markersChanged, this,
            [this, program](int first, int last) { m_strip->showMarkers(program(), first, last); });
    connect(m_document, &ProgramDocument::sensorsChanged, this, &MainWindow::showSensors);
    // replaced is connected twice. Qt calls slots in connection order, so the regions are redrawn
    // before the modified mark is set from the new program.
    connect(m_document, &ProgramDocument::replaced, this, &MainWindow::refreshFromModel);
    connect(m_document, &ProgramDocument::modifiedChanged, this, &QWidget::setWindowModified);
    connect(m_document, &ProgramDocument::replaced, this,
            [this] { setWindowModified(m_document->program().modified()); });
}

// Only actions that exist now are collected. A shortcut given to an action made later would still
// be taken by the text boxes.
void MainWindow::keepShortcutsFromTextBoxes()
{
    // The spinners' read-only text boxes would take Ctrl+C as Copy and Ctrl+Z
    // as their own undo; on this window Ctrl+C is "Sensor control C" and
    // Ctrl+Z undoes the last edit of the program, wherever the focus is.
    for (QAction *act : findChildren<QAction *>())
        m_shortcuts << act->shortcuts();
    // This installs the window as the filter on the text box of each of the strip's kColumns time
    // spinners.
    for (int i = 0; i < StepStrip::kColumns; ++i)
        m_strip->timeSpinner(i)->setTextBoxFilter(this);
}

// EditorKeyboard gets the first turn, with the focused widget. Only keys it does not handle go on
// to QMainWindow's default handling.
void MainWindow::keyPressEvent(QKeyEvent *event)
{
    if (!m_keyboard->keyPressed(QApplication::focusWidget(), event))
        QMainWindow::keyPressEvent(event);
}

// A text box that accepts ShortcutOverride keeps the key for itself. Ignoring the event and
// returning true lets the window's action fire instead. For example, Ctrl+C in a time box toggles
// sensor control C instead of copying.
bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (m_shortcuts.contains(QKeySequence(key->keyCombination()))) {
            event->ignore();   // not overridden: the window's shortcut runs
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Searches all descendants by object name, so the popup menus' actions are found as well. Returns
// null when no action has that name.
QAction *MainWindow::action(const QString &name) const
{
    return findChild<QAction *>(name);
}

// ---- Start-up -----------------------------------------------------------------

bool MainWindow::startUp()
{
    m_strip->setTimeSpinnersEnabled(false);                        // 1
    // Returning before any caption or device check leaves the window unshown, so the caller can
    // hand its file over and end. A failed listen is ignored and the window starts anyway.
    if (!m_guard.acquire())                                        // 2
        return false;
    // The socket is opened only while this copy holds the lock, at the path derived from the lock
    // file.
    if (m_guard.isHeld())
        m_channel->listen(InstanceChannel::socketPathFor(m_guard.path()));
    setStartupCaptions();                                          // 3
    // An empty function is skipped, so the check can be removed entirely.
    if (m_startupDeviceCheck)                                      // 4
        m_startupDeviceCheck();
    m_transfer->sendIcon()->setCursor(Qt::PointingHandCursor);  // 5
    m_report->reportIcon()->setCursor(Qt::PointingHandCursor);
    m_strip->prepareScrollBar();                                   // 6
    // The layout starts collapsed. refreshFromModel then applies the panel state the document
    // holds.
    applyLowerLayout(false, false);                                // 7
    m_sound->showOn(false);                                        // 8
    m_sound->showThreshold(0);
    m_infrared->showOn(false);                                     // 9
    m_strip->fillTimeLists();                                      // 10
    m_strip->blankSteps();                                         // 11
    // The blank program is drawn first. Recovery is offered last, so a restored program replaces
    // it once every region is ready.
    refreshFromModel();
    offerRecovery();
    return true;
}

void MainWindow::comeForward()
{
    // A minimized window is restored first. Raise and activate alone would leave it in the
    // taskbar.
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

void MainWindow::setRecoveryFolder(const QString &folder)
{
    m_recovery->setFolder(folder);
}

void MainWindow::offerRecovery()
{
    // If claim() fails there is nothing to offer, and the user is asked nothing.
    if (!m_recovery->claim())
        return;
    // A declined restore discards the kept program, so it is not offered again.
    if (!m_hooks->askRestore(this)) {
        m_recovery->discard();
        return;
    }
    // restore() returns a reason only on failure, and an empty optional on success. The set-aside
    // sentence is added only when a set-aside path exists, shown with the platform's separators.
    if (const auto reason = m_recovery->restore()) {
        QString message = tr("The unsaved program kept from last time cannot be read (%1).").arg(*reason);
        if (!m_recovery->setAsidePath().isEmpty())
            message += QLatin1Char(' ') + tr("It was set aside as %1.")
                                              .arg(QDir::toNativeSeparators(m_recovery->setAsidePath()));
        m_hooks->showNotice(this, message);
    }
}

// Every menu, item and popup gets its translated text here, not when it is created. The palette's
// tags are set in the same step.
void MainWindow::setStartupCaptions()
{
    m_fileMenu->setTitle(tr("&File"));
    m_openAction->setText(tr("&Open"));
    m_saveAsAction->setText(tr("&Save As"));
    m_exitAction->setText(tr("E&xit"));
    m_editMenu->setTitle(tr("&Edit"));
    m_resetAction->setText(tr("&Reset"));
    m_displayMenu->setTitle(tr("&Display"));
    m_showLightAction->setText(tr("Sensor control A"));
    m_showSoundAction->setText(tr("Sensor control &B"));
    m_showInfraredAction->setText(tr("Sensor control &C"));
    m_runMenu->setTitle(tr("&Run"));
    m_transferAction->setText(tr("&Data transfer"));
    m_transferAllAction->setText(tr("Data transfer to &all lights"));
    m_startAction->setText(tr("&Start"));
    m_stopAction->setText(tr("Sto&p"));
    m_previewAction->setText(tr("Pre&view"));
    m_helpMenu->setTitle(tr("&Help"));
    m_keysAction->setText(tr("Keys and &tips"));
    m_aboutAction->setText(tr("&Version"));
    m_stepMenu->setTitle(tr("Action"));
    m_deleteStepAction->setText(tr("&Delete"));
    m_deleteColumnAction->setText(tr("Delete a column"));
    m_addColumnAction->setText(tr("Add a column"));
    m_removeMenu->setTitle(tr("Filter"));
    m_removeAction->setText(tr("&Delete"));
    m_palette->setStartupTags();
}

void MainWindow::centreOnScreen()
{
    // adjustSize comes first, so frameGeometry reflects the fixed size. The frame, decorations
    // included, is centred on the primary screen's available area. With no screen the window stays
    // where it is.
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
    // Draws the whole strip, then the sensors. The sensors' panel flags also set the lower layout.
    m_strip->showProgram(m_document->program());
    showSensors();
}

void MainWindow::showSensors()
{
    const SensorSettings &sensors = m_document->program().sensors();
    m_sensorA->showSettings(sensors);
    m_sound->showOn(sensors.soundOn);
    m_sound->showThreshold(sensors.soundThreshold);
    m_infrared->showOn(sensors.infraredOn);
    m_showSoundAction->setChecked(sensors.soundPanelShown);
    m_showInfraredAction->setChecked(sensors.infraredPanelShown);
    // The layout follows the document's flags each time the sensors change.
    applyLowerLayout(sensors.soundPanelShown, sensors.infraredPanelShown);
}

// Example: with only B shown, expanded is true. The strips move to 7060, the divider shows, the
// bottom logo hides, panel C hides and the C-side logo fills in. With neither shown, the strips
// sit at 5700 and only the bottom logo shows. With both shown, no logo shows.
void MainWindow::applyLowerLayout(bool soundShown, bool infraredShown)
{
    const bool expanded = soundShown || infraredShown;
    const int top = expanded ? kStripTopExpanded : kStripTopCollapsed;
    m_transfer->move(Twips::point(kSendLeft, top));
    m_report->move(Twips::point(kReportLeft, top));
    m_bottomLogo->setPicture(art::kLogo);
    m_bottomLogo->setVisible(!expanded);
    m_lowerDivider->setVisible(expanded);
    m_sound->setVisible(soundShown);
    m_infrared->setVisible(infraredShown);
    m_soundSideLogo->setPicture(art::kLogo);
    m_soundSideLogo->setVisible(infraredShown && !soundShown);
    m_infraredSideLogo->setPicture(art::kLogo);
    m_infraredSideLogo->setVisible(soundShown && !infraredShown);
}

void MainWindow::showDevicePresent(bool present)
{
    m_transfer->showDevicePresent(present);
}

void MainWindow::setRunCommandsEnabled(bool enabled)
{
    // Transfer-all is included, but Preview is not, because it needs no light.
    for (QAction *act : {m_transferAction, m_transferAllAction, m_startAction, m_stopAction})
        act->setEnabled(enabled);
}

void MainWindow::setAllLightsAvailable(bool available)
{
    m_transferAllAction->setVisible(available);
}

// ---- Gestures ---------------------------------------------------------------------

namespace {

// The one local program file a drag carries, or "" when it carries anything else.
QString droppedProgramFile(const QMimeData *data)
{
    // Accepted only for exactly one URL that is a local file ending in ".dat", in any case:
    // "PLAN.DAT" passes. Two files or a remote URL give "".
    if (!data || !data->hasUrls() || data->urls().size() != 1)
        return {};
    const QUrl url = data->urls().constFirst();
    if (!url.isLocalFile() || !url.toLocalFile().endsWith(QLatin1String(".dat"), Qt::CaseInsensitive))
        return {};
    return url.toLocalFile();
}

} // namespace

bool MainWindow::openFile(const QString &path)
{
    // After a failed or cancelled open the strip's scroll position stays where it was. After a
    // successful open it goes back to the first steps.
    if (!m_files->openPath(path))
        return false;
    m_strip->scrollBar()->setValue(0);
    return true;
}

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    // Accepting here is what lets the drop arrive. Any other drag goes to QMainWindow.
    if (!droppedProgramFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        QMainWindow::dragEnterEvent(event);
}

void MainWindow::dropEvent(QDropEvent *event)
{
    const QString path = droppedProgramFile(event->mimeData());
    if (path.isEmpty()) {
        QMainWindow::dropEvent(event);
        return;
    }
    event->acceptProposedAction();
    // Opened once the drag has finished, so the question about unsaved work
    // and any error are not shown inside the file manager's drag.
    QTimer::singleShot(0, this, [this, path] { openFile(path); });
}

void MainWindow::onOpen()
{
    if (m_files->open())
        m_strip->scrollBar()->setValue(0);
}

void MainWindow::onReset()
{
    // The reset goes through the document like any other edit. The strip then scrolls back to its
    // first steps.
    m_document->apply({.kind = EditKind::ResetProgram});
    m_strip->scrollBar()->setValue(0);
}

void MainWindow::onExit()
{
    // close() sends a close event, so closeEvent's mayClose check also runs after exitRequested.
    if (m_files->exitRequested())
        close();
}

void MainWindow::onTransfer()
{
    // These slots only emit. The device link that connects to the signals does the work.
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
    m_commands->report();
}

PreviewDialog *MainWindow::previewDialog()
{
    // Made on first use. The connection to the strip is made only once, together with the dialog,
    // so the playing step is highlighted on the strip.
    if (!m_preview) {
        m_preview = new PreviewDialog(*m_document, this);
        connect(m_preview, &PreviewDialog::playingStepChanged, m_strip, &StepStrip::setPlayingStep);
    }
    return m_preview;
}

QDialog *MainWindow::keysAndTips()
{
    // Made on first use and kept as a child, so the same dialog is shown each time.
    if (!m_keysAndTips)
        m_keysAndTips = new KeysAndTipsDialog(this);
    return m_keysAndTips;
}

void MainWindow::onPreview()
{
    previewDialog()->showAndPlay();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // If mayClose refuses, the event is ignored and the window stays open with nothing torn down.
    if (!m_files->mayClose()) {
        event->ignore();
        return;
    }
    // Listeners hear aboutToClose first. Only then are the recovery file removed, the socket
    // closed and the lock released, in that order.
    emit aboutToClose();
    // A clean end: nothing is left to recover.
    m_recovery->remove();
    m_channel->close();
    m_guard.release();
    event->accept();
}

} // namespace kovra
