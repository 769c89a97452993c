// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/desktophooks.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>

namespace kovra {

void DesktopHooks::beep()
{
    QApplication::beep();
}

bool DesktopHooks::choosePrinter(QPrinter &printer, QWidget *parent)
{
    QPrintDialog dialog(&printer, parent);
    // With the print-to-file option the user can write to a file rather than a printer.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    return dialog.exec() == QDialog::Accepted;
}

DesktopHooks &DesktopHooks::system()
{
    // The instance is made on the first call and shared by every window that is built without
    // hooks of its own.
    static DesktopHooks desktop;
    return desktop;
}

} // namespace kovra
