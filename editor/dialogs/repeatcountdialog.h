// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The cycle dialog: picks a repeat end's count ("1" .. "20" or "Continuous").
// cycleText carries the marker's text in and the answer out: the chosen text
// after OK, "" after Cancel, and the text it came with when closed by its
// close box (or Escape), so the marker keeps its count.

#include <QDialog>
#include <QString>

namespace kovra {

class RepeatCountSpinner;
class DialogButton;

class RepeatCountDialog final : public QDialog {
    Q_OBJECT
public:
    explicit RepeatCountDialog(const QString &cycleText, QWidget *owner = nullptr);

    QString cycleText() const { return m_cycleText; }

    RepeatCountSpinner *countSpinner() const { return m_cycleUpDown1; }
    DialogButton *okButton() const { return m_btnOK; }
    DialogButton *cancelButton() const { return m_btnCancel; }

protected:
    // Enter is OK and Esc closes as Cancel does, from any control: the
    // spinner's arrows keep every key they are given.
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The focus mark around the spinner, which draws none of its own.
    void paintEvent(QPaintEvent *event) override;

private:

    void load();
    // The count text the program keeps for the spinner's position.
    QString chosenText() const;

    QString m_cycleText;
    RepeatCountSpinner *m_cycleUpDown1 = nullptr;
    DialogButton *m_btnOK = nullptr;
    DialogButton *m_btnCancel = nullptr;
};

} // namespace kovra
