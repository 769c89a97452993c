// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/dialogs/editorhooks.h"

#include <QDir>
#include <QDrag>
#include <QFileDialog>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include "editor/dialogs/aboutdialog.h"
#include "editor/dialogs/repeatcountdialog.h"
#include "editor/dialogs/programfiledialog.h"
#include "controls/noticebox.h"

#include "report/reportdialog.h"
#include "controls/windowtitles.h"

namespace kovra {

namespace {

// Every dialog starts afresh: no folder or name is remembered between uses.
QString runFileDialog(QWidget *parent, QFileDialog::AcceptMode mode)
{
    ProgramFileDialog dialog(parent, mode);
    // Qt would otherwise start where the last dialog ended.
    dialog.setDirectory(QDir::currentPath());
    // The dialog shows "Dat(*.dat)" and "All(*.*)"; the patterns it matches come
    // after them, so "All" lists every file, also one without a dot.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(EditorHooks::fileFilter().split(QStringLiteral(";;")));
    dialog.selectNameFilter(dialog.nameFilters().constFirst());
    dialog.setDefaultSuffix(QStringLiteral("dat"));
    if (mode == QFileDialog::AcceptOpen)
        dialog.setFileMode(QFileDialog::ExistingFile);
    else
        dialog.setFileMode(QFileDialog::AnyFile);   // asks before overwriting
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// A message with OK only, modal over parent.
void tell(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

} // namespace

QString EditorHooks::fileFilter()
{
    // The names are shown, the patterns after them are matched.
    return tr("Dat(*.dat)", "file type of the light's programs") + QStringLiteral(" (*.dat);;")
           + tr("All(*.*)", "file type: every file") + QStringLiteral(" (*)");
}

QString EditorHooks::openFileName(QWidget *parent)
{
    return runFileDialog(parent, QFileDialog::AcceptOpen);
}

QString EditorHooks::saveFileName(QWidget *parent)
{
    return runFileDialog(parent, QFileDialog::AcceptSave);
}

QMessageBox::StandardButton EditorHooks::askToSave(QWidget *parent)
{
    QMessageBox box(QMessageBox::Question, titles::program(),
                    tr("Do you want to save the program?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void EditorHooks::showFileError(QWidget *parent, const QString &message)
{
    tell(parent, QMessageBox::Warning, tr("Error:", "title of the file error box"), message);
}

bool EditorHooks::askRestore(QWidget *parent)
{
    QMessageBox box(QMessageBox::Question, titles::program(),
                    tr("Kovra closed without saving. Restore the unsaved program?"), QMessageBox::NoButton, parent);
    QPushButton *restore = box.addButton(tr("&Restore"), QMessageBox::AcceptRole);
    QPushButton *discard = box.addButton(tr("&Discard"), QMessageBox::DestructiveRole);
    box.setDefaultButton(restore);
    // Esc keeps the work too: only Discard throws it away.
    box.setEscapeButton(restore);
    box.exec();
    return box.clickedButton() != discard;
}

void EditorHooks::showNotice(QWidget *parent, const QString &message)
{
    tell(parent, QMessageBox::Information, titles::program(), message);
}

QAction *EditorHooks::popup(QMenu *menu, const QPoint &globalPos)
{
    // Popups open from the keyboard too (Shift+F10, the Menu key): the first
    // item that can be chosen is highlighted, so Enter chooses it at once and
    // a screen reader names it.
    QAction *first = nullptr;
    for (QAction *act : menu->actions()) {
        if (!act->isSeparator() && act->isVisible() && act->isEnabled()) {
            first = act;
            break;
        }
    }
    if (first) {
        QTimer::singleShot(0, menu, [menu, first] {
            if (menu->isVisible() && !menu->activeAction())
                menu->setActiveAction(first);
        });
    }
    return menu->exec(globalPos);
}

Qt::DropAction EditorHooks::runDrag(QDrag &drag, Qt::DropActions actions)
{
    return drag.exec(actions);
}

std::string EditorHooks::askRepeatCount(QWidget *parent, const std::string &text)
{
    RepeatCountDialog dialog(QString::fromStdString(text), parent);
    dialog.exec();
    return dialog.cycleText().toStdString();
}

void EditorHooks::showAbout(QWidget *parent)
{
    AboutDialog about(parent);
    about.exec();
}

void EditorHooks::showReport(QWidget *parent, const LightProgram &program)
{
    // A new window each time, so the pupil's particulars start empty.
    ReportDialog::showReport(program, parent, *this);
}

void EditorHooks::showDeviceWindow(QDialog &window)
{
    window.setWindowModality(Qt::ApplicationModal);
    window.show();
}

void EditorHooks::showRunNotice(QWidget *parent, const QString &text)
{
    NoticeBox::showNotice(parent, text, *this);
}

void EditorHooks::showDeviceError(QWidget *parent, const QString &text)
{
    tell(parent, QMessageBox::Critical, titles::program(), text);
}

void EditorHooks::showConfigurationMessage(QWidget *parent, const QString &text)
{
    tell(parent, QMessageBox::NoIcon, titles::program(), text);
}

} // namespace kovra
