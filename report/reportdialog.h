// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The report window: the program listing and the sensor summary side by side,
// boxes for the pupil's class, group, number and name, free notes, and a
// button that prints all of it on one page. The texts are taken from the
// program when the window is made; the particulars start empty every time.

#include <array>

#include <QDialog>

#include "report/reportfieldlimits.h"
#include "controls/desktophooks.h"
#include "report/reportpage.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPrinter;

namespace kovra {

class LightProgram;
class LimitedTextEdit;
class PrintButton;

class ReportDialog final : public QDialog {
    Q_OBJECT
public:
    // Limits in characters as a person sees them; the notes also stop where
    // the page's notes area is full.
    static constexpr int kParticularLength = ReportFieldLimits::kParticularLength;
    static constexpr int kNameLength = ReportFieldLimits::kNameLength;
    static constexpr int kNotesLength = ReportFieldLimits::kNotesLength;

    // Shows what program holds now; later changes to it do not reach the
    // window. Printing asks hooks for the printer.
    explicit ReportDialog(const LightProgram &program, QWidget *parent = nullptr,
                          DesktopHooks &hooks = DesktopHooks::system());
    ~ReportDialog() override;

    // The report icon's click: a new window over parent, shown modally, with
    // empty particulars; returns when the user closes it.
    static void showReport(const LightProgram &program, QWidget *parent,
                           DesktopHooks &hooks = DesktopHooks::system());

    // The print button's work: choose the printer, then print the page.
    // Cancelling the choice abandons the print.
    enum class PrintResult { Printed, Cancelled, Failed };
    PrintResult printReport();
    // Why the last print failed.
    const QString &printError() const { return m_printError; }

    ReportParticulars particulars() const;
    QString listingText() const;
    QString summaryText() const;

    // txt(0) class, txt(1) group, txt(2) number, txt(3) name.
    QLineEdit *particularBox(int index) const { return m_particularBoxes.at(static_cast<std::size_t>(index)); }
    QPlainTextEdit *notesBox() const;
    PrintButton *printButton() const { return m_printButton; }
    // Under the notes: how much room is left, or why a paste was refused.
    QLabel *notesRoom() const { return m_notesRoom; }

protected:
    // Escape would close the window and lose what the pupil typed; the window
    // closes only from its title bar.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildWindow();
    void showNotesRoom(bool pasteRefused);
    QLabel *addLabel(const QString &text, int xTwips, int yTwips, const QFont &font);

    QString m_printListing;
    SensorSummary m_summary;
    std::array<QLineEdit *, 4> m_particularBoxes{};
    QPlainTextEdit *m_listingBox = nullptr;
    QPlainTextEdit *m_sensorBox = nullptr;
    LimitedTextEdit *m_notesBox = nullptr;
    PrintButton *m_printButton = nullptr;
    QLabel *m_notesRoom = nullptr;
    QString m_printError;
    DesktopHooks &m_hooks;
};

} // namespace kovra
