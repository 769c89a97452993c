// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The About window: one picture with the logo, the product title and the
// version, and an OK button that closes it.

#include <QDialog>

namespace kovra {

class DialogButton;
class PictureBox;

class AboutDialog final : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget *owner = nullptr);

    PictureBox *picBg() const { return m_picBg; }
    DialogButton *cmdOK() const { return m_cmdOK; }

private:
    PictureBox *m_picBg = nullptr;
    DialogButton *m_cmdOK = nullptr;
};

} // namespace kovra
