// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The editor's one main window. It shows every field of the program document:
// the palette, the step strip, the three sensor controls and the transfer and
// report strips. Gestures go to the document; each region redraws what the
// document says changed, so no widget decides anything.
//
// For the device link: the Run items and the send icon call onTransfer,
// onStart and onStop, which emit transferRequested, startRequested and
// stopRequested; showDevicePresent and setRunCommandsEnabled set the transfer
// strip's look and the Run items; setStartupDeviceCheck replaces the start-up
// device check; aboutToClose is emitted as the window closes (close the port).

#include <QKeySequence>
#include <QList>
#include <QMainWindow>

#include <functional>
#include <memory>

#include "editor/dialogs/editorhooks.h"
#include "editor/regions/editorregions.h"
#include "editor/window/singleinstanceguard.h"
#include "model/lightprogram.h"

class QAction;
class QDialog;
class QFrame;
class QMenu;

namespace kovra {

class EditorCommands;
class EditorKeyboard;
class FileCommands;
class Palette;
class ProgramDocument;
class PictureBox;
class RecoveryFile;
class InstanceChannel;
class PreviewDialog;
class ReportStrip;
class LightSensorPanel;
class SensorSwitchPanel;
class StepStrip;
class TilePicker;
class TransferStrip;

class MainWindow final : public QMainWindow {
    Q_OBJECT
public:
    // Client area, in twips: wide and tall enough for every region and layout.
    static constexpr int kClientWidth = 9510;
    static constexpr int kClientHeight = 8250;

    // hooks: the desktop's dialogs (null: the real ones). lockPath: the
    // single-instance lock file.
    explicit MainWindow(std::unique_ptr<EditorHooks> hooks = nullptr,
                     const QString &lockPath = SingleInstanceGuard::defaultPath(), QWidget *parent = nullptr);
    ~MainWindow() override;

    // The start-up sequence. False when another copy runs: the window must
    // then not be shown and the program ends (handing its file, if any, to the
    // running copy through InstanceChannel).
    bool startUp();
    void centreOnScreen();
    // Opens a file named from outside exactly as File > Open does.
    bool openFile(const QString &path);
    // Where unsaved work is kept (before startUp; the user's state folder by default).
    void setRecoveryFolder(const QString &folder);
    RecoveryFile &recoveryFile() { return *m_recovery; }

    ProgramDocument &document() { return *m_document; }
    // The desktop's dialogs and the beep, which the light's controller shares.
    EditorHooks &hooks() { return *m_hooks; }
    const LightProgram &program() const;
    // Every gesture, by name: what the mouse, the picker, the keys and a
    // screen reader call alike.
    EditorCommands &commands() { return *m_commands; }

    int popupStep() const;
    int filterTarget() const;
    bool filterOnSensor() const;
    bool holdsInstanceLock() const { return m_guard.isHeld(); }

    // Device link side.
    void setStartupDeviceCheck(std::function<void()> check) { m_startupDeviceCheck = std::move(check); }
    void showDevicePresent(bool present);
    // Shows "Data transfer to all lights" while more than one light is attached.
    void setAllLightsAvailable(bool available);
    void setRunCommandsEnabled(bool enabled);

    // The regions and controls, by their names.
    Palette *palette() const { return m_palette; }
    StepStrip *stepStrip() const { return m_strip; }
    LightSensorPanel *lightSensorPanel() const { return m_sensorA; }
    SensorSwitchPanel *soundPanel() const { return m_sound; }
    SensorSwitchPanel *infraredPanel() const { return m_infrared; }
    PictureBox *soundSideLogo() const { return m_soundSideLogo; }
    PictureBox *infraredSideLogo() const { return m_infraredSideLogo; }
    PictureBox *bottomLogo() const { return m_bottomLogo; }
    QFrame *lowerDivider() const { return m_lowerDivider; }
    TransferStrip *transferStrip() const { return m_transfer; }
    ReportStrip *reportStrip() const { return m_report; }
    // An action by its object name ("mnuFileOpen", "mnuEqb", "mnuDelete" ...).
    QAction *action(const QString &name) const;
    QMenu *stepMenu() const { return m_stepMenu; }
    QMenu *removeMenu() const { return m_removeMenu; }
    // Click to place and the keyboard's gestures (tilepicker.h, editorkeyboard.h).
    TilePicker *tilePicker() const { return m_picker; }
    EditorKeyboard *keyboard() const { return m_keyboard; }
    // The preview window (Run, Preview), made when first wanted.
    PreviewDialog *previewDialog();
    // Help > Keys and tips, made when first wanted; it does not block the window.
    QDialog *keysAndTips();

public slots:
    void onTransfer();
    void onStart();
    void onStop();
    void onReport();
    void onPreview();

signals:
    void transferRequested();
    void transferAllRequested();
    void startRequested();
    void stopRequested();
    void aboutToClose();

protected:
    void closeEvent(QCloseEvent *event) override;
    // The keys the editor's controls leave to the window (editorkeyboard.h).
    void keyPressEvent(QKeyEvent *event) override;
    // A program file dropped from the file manager opens as File > Open.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    EditorRegions regions() const;
    void buildRegions();
    void buildLowerArea();
    void buildMenus();
    void buildPopups();
    void connectGestures();
    void connectDocument();
    QAction *addAction(QMenu *menu, const QString &name, const QKeySequence &shortcut = {});
    QMenu *addMenu(const QString &name);
    void setStartupCaptions();
    void keepShortcutsFromTextBoxes();
    void refreshFromModel();
    void showSensors();
    void applyLowerLayout(bool soundShown, bool infraredShown);

    void onOpen();
    void onExit();
    void onReset();
    void offerRecovery();
    void comeForward();

    ProgramDocument *m_document;
    std::unique_ptr<EditorHooks> m_hooks;
    std::unique_ptr<FileCommands> m_files;
    RecoveryFile *m_recovery = nullptr;
    InstanceChannel *m_channel = nullptr;
    SingleInstanceGuard m_guard;
    std::function<void()> m_startupDeviceCheck;

    EditorCommands *m_commands = nullptr;
    // The window's shortcuts, which the spinners' text boxes leave to it.
    QList<QKeySequence> m_shortcuts;

    Palette *m_palette = nullptr;
    StepStrip *m_strip = nullptr;
    LightSensorPanel *m_sensorA = nullptr;
    SensorSwitchPanel *m_sound = nullptr;
    SensorSwitchPanel *m_infrared = nullptr;
    PictureBox *m_soundSideLogo = nullptr;
    PictureBox *m_infraredSideLogo = nullptr;
    PictureBox *m_bottomLogo = nullptr;
    QFrame *m_lowerDivider = nullptr;
    TransferStrip *m_transfer = nullptr;
    ReportStrip *m_report = nullptr;
    QMenu *m_stepMenu = nullptr;
    QMenu *m_removeMenu = nullptr;
    TilePicker *m_picker = nullptr;
    EditorKeyboard *m_keyboard = nullptr;

    // The menus and their items.
    QMenu *m_fileMenu = nullptr;
    QMenu *m_editMenu = nullptr;
    QMenu *m_displayMenu = nullptr;
    QMenu *m_runMenu = nullptr;
    QMenu *m_helpMenu = nullptr;
    QAction *m_openAction = nullptr;
    QAction *m_saveAsAction = nullptr;
    QAction *m_exitAction = nullptr;
    QAction *m_undoAction = nullptr;
    QAction *m_redoAction = nullptr;
    QAction *m_resetAction = nullptr;
    QAction *m_showLightAction = nullptr;
    QAction *m_showSoundAction = nullptr;
    QAction *m_showInfraredAction = nullptr;
    QAction *m_transferAction = nullptr;
    QAction *m_transferAllAction = nullptr;
    QAction *m_startAction = nullptr;
    QAction *m_stopAction = nullptr;
    QAction *m_previewAction = nullptr;
    PreviewDialog *m_preview = nullptr;
    QDialog *m_keysAndTips = nullptr;
    QAction *m_aboutAction = nullptr;
    QAction *m_keysAction = nullptr;
    QAction *m_deleteStepAction = nullptr;
    QAction *m_deleteColumnAction = nullptr;
    QAction *m_addColumnAction = nullptr;
    QAction *m_removeAction = nullptr;
};

} // namespace kovra
