// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/dialogs/programfiledialog.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

namespace kovra {

ProgramFileDialog::ProgramFileDialog(QWidget *parent, AcceptMode mode) : QFileDialog(parent)
{
    setAcceptMode(mode);
}

void ProgramFileDialog::showEvent(QShowEvent *event)
{
    QFileDialog::showEvent(event);
    if (m_watching || acceptMode() != AcceptSave)
        return;
    // Connected after the dialog's own checks, so this runs last. (A native
    // dialog has no such box and judges names itself.)
    if (auto *name = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))) {
        connect(name, &QLineEdit::textChanged, this, &ProgramFileDialog::keepSaveUsable);
        m_watching = true;
    }
}

void ProgramFileDialog::keepSaveUsable()
{
    auto *buttons = findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    auto *name = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (!buttons || !name)
        return;
    QPushButton *save = buttons->button(QDialogButtonBox::Save);
    if (save && !save->isEnabled() && !name->text().trimmed().isEmpty()
        && !QFileInfo(directory().filePath(name->text())).isDir())
        save->setEnabled(true);
}

void ProgramFileDialog::accept()
{
    if (acceptMode() == AcceptSave) {
        const QStringList chosen = selectedFiles();
        if (chosen.size() == 1) {
            const QFileInfo info(chosen.constFirst());
            // The base dialog would do nothing with a name this long; the
            // save reports why instead.
            if (!info.exists() && !info.isSymLink() && QFile::encodeName(info.fileName()).size() > 255) {
                QDialog::accept();
                return;
            }
        }
    }
    QFileDialog::accept();
}

} // namespace kovra
