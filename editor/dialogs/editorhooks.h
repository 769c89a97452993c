// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The places where the editor hands control to the desktop: the file
// dialogs, message boxes, popup menus, drags, its modal dialogs, the device's
// windows and notices, the beep and the print dialog. The window takes them
// at construction and passes them on; tests give it a subclass that answers at
// once, so every path (cancel included) can be driven headless.

#include <QCoreApplication>
#include <QMessageBox>
#include <QString>

#include <string>

#include "controls/desktophooks.h"

class QAction;
class QDialog;
class QDrag;
class QMenu;
class QPoint;
class QWidget;

namespace kovra {

class LightProgram;

class EditorHooks : public DesktopHooks {
    Q_DECLARE_TR_FUNCTIONS(kovra::EditorHooks)

public:
    // The chosen path, or "" when the dialog was cancelled.
    virtual QString openFileName(QWidget *parent);
    virtual QString saveFileName(QWidget *parent);

    // "Do you want to save the program?": Yes, No or Cancel.
    virtual QMessageBox::StandardButton askToSave(QWidget *parent);
    // "Open Error : ..." and "Save Error : ..." boxes.
    virtual void showFileError(QWidget *parent, const QString &message);

    // "Kovra closed without saving. Restore the unsaved program?": true for
    // Restore (the default), false for Discard.
    virtual bool askRestore(QWidget *parent);
    // A short message with the title "Kovra" and an information icon.
    virtual void showNotice(QWidget *parent, const QString &message);

    // Opens a popup at the pointer, modal while open; the chosen item or null.
    virtual QAction *popup(QMenu *menu, const QPoint &globalPos);

    // Carries out a drag the editor has made (PaletteGesture): through the
    // window system, returning once it is dropped or given up.
    virtual Qt::DropAction runDrag(QDrag &drag, Qt::DropActions actions);

    // The cycle dialog: the chosen count text, "" for Cancel, text for the close box.
    virtual std::string askRepeatCount(QWidget *parent, const std::string &text);

    // The About window, modal.
    virtual void showAbout(QWidget *parent);

    // The report window, modal, with what the program holds now.
    virtual void showReport(QWidget *parent, const LightProgram &program);

    // The light's windows (the transfer windows): shown modally without
    // waiting, since the light's verdict reaches them later.
    virtual void showDeviceWindow(QDialog &window);
    // The "Start"/"Stop" notice, modal, closing by itself.
    virtual void showRunNotice(QWidget *parent, const QString &text);
    // What went wrong with the light, critical icon, title "Kovra".
    virtual void showDeviceError(QWidget *parent, const QString &text);
    // A serial configuration message, OK only, title "Kovra".
    virtual void showConfigurationMessage(QWidget *parent, const QString &text);

    // The file dialogs' filter list.
    static QString fileFilter();
};

} // namespace kovra
