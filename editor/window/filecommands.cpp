// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/window/filecommands.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "editor/dialogs/editorhooks.h"
#include "model/lightprogram.h"
#include "editor/document/programdocument.h"
#include "model/programfile.h"

namespace kovra {

namespace {

std::string nativePath(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

// Which file a failure was about, on a line after the description: the
// dialog's name may not be the one the pupil meant.
QString aboutFile(const QString &path)
{
    return QLatin1Char('\n') + QDir::toNativeSeparators(path);
}

} // namespace

FileCommands::FileCommands(ProgramDocument &document, EditorHooks &hooks, QWidget *parent)
    : m_document(document), m_hooks(hooks), m_parent(parent)
{
}

bool FileCommands::open()
{
    // Opening replaces the program on screen: unsaved work gets the same
    // question as on the way out, and Cancel or a failed save keeps it all.
    if (m_document.program().modified() && !askAndSave(false))
        return false;
    const QString path = m_hooks.openFileName(m_parent);
    if (path.isEmpty())
        return false;
    return read(path);
}

bool FileCommands::openPath(const QString &path)
{
    if (m_document.program().modified() && !askAndSave(false))
        return false;
    return read(path);
}

bool FileCommands::read(const QString &path)
{
    // The file is replayed through the editing rules into a program of its
    // own, then shown at once: a bad file leaves what the pupil had on screen,
    // and a good one redraws the window once, not once per step.
    LightProgram read;
    if (const auto error = readProgramFile(read, nativePath(path))) {
        m_hooks.showFileError(m_parent, QCoreApplication::translate("FileCommands", "Open Error : ")
                                            + QString::fromStdString(*error) + aboutFile(path));
        return false;
    }
    m_document.replace(read);
    if (m_fileNamed)
        m_fileNamed(path);
    return true;
}

bool FileCommands::saveTo(const QString &path)
{
    if (const auto error = writeProgramFile(m_document.program(), nativePath(path))) {
        m_hooks.showFileError(m_parent, QCoreApplication::translate("FileCommands", "Save Error : ")
                                            + QString::fromStdString(*error) + aboutFile(path));
        return false;
    }
    // The document keeps the saved state; the file only took the bytes.
    m_document.setModified(false);
    if (m_fileNamed)
        m_fileNamed(path);
    return true;
}

bool FileCommands::saveAs()
{
    const QString path = m_hooks.saveFileName(m_parent);
    if (path.isEmpty())
        return false;
    return saveTo(path);
}

bool FileCommands::askAndSave(bool clearOnNo)
{
    switch (m_hooks.askToSave(m_parent)) {
    case QMessageBox::Yes:
        // A save that fails is reported and the window stays open, so the
        // pupil's work is never lost on the way out.
        return saveAs();
    case QMessageBox::No:
        if (clearOnNo)
            m_document.setModified(false);
        return true;
    default:
        return false;
    }
}

bool FileCommands::exitRequested()
{
    if (!m_document.program().modified())
        return true;
    return askAndSave(true);
}

bool FileCommands::mayClose()
{
    if (!m_document.program().modified())
        return true;
    return askAndSave(false);
}

} // namespace kovra
