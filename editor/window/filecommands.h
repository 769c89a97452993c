// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The File menu's Open and Save As, and the question "Do you want to save the
// program?" that guards Exit and every other way of closing the window. The
// dialogs and message boxes come from the window's EditorHooks.

#include <QString>

#include <functional>

class QWidget;

namespace kovra {

class EditorHooks;
class ProgramDocument;

class FileCommands final {
public:
    FileCommands(ProgramDocument &document, EditorHooks &hooks, QWidget *parent);

    // True when a file was read into the program (a refused file changes
    // nothing). Unsaved changes are asked about first, as on Exit.
    bool open();
    // The same for a file named from outside (the command line, a drop from
    // the file manager): unsaved changes are asked about first.
    bool openPath(const QString &path);
    // True when the program was written (modified is then false).
    bool saveAs();
    // Exit: true when the window should close now. No clears modified first.
    bool exitRequested();
    // The first step of the closing sequence: true when the window may close.
    bool mayClose();

    // Told the path whenever a file was read into the program or the program
    // was written to one (the window's title names it).
    void setFileNamed(std::function<void(const QString &)> fileNamed) { m_fileNamed = std::move(fileNamed); }

private:
    bool read(const QString &path);
    bool saveTo(const QString &path);
    // Yes: saved (true) or not (false); No: true; Cancel: false.
    bool askAndSave(bool clearOnNo);

    ProgramDocument &m_document;
    EditorHooks &m_hooks;
    QWidget *m_parent;
    std::function<void(const QString &)> m_fileNamed;
};

} // namespace kovra
