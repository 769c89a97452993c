// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the windows ask of the desktop that a test must not wait on: the
// system beep and the print dialog. Windows take it at construction; tests
// give them a subclass that answers at once. The editor's hooks
// (EditorHooks) add the editor's own dialogs to these.

class QPrinter;
class QWidget;

namespace kovra {

class DesktopHooks {
public:
    virtual ~DesktopHooks() = default;

    virtual void beep();
    // Lets the user choose a printer (or a PDF file); false when cancelled.
    virtual bool choosePrinter(QPrinter &printer, QWidget *parent);

    // The real desktop, for windows made without hooks of their own.
    static DesktopHooks &system();
};

} // namespace kovra
