// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file dialog of Open and Save As. In the save dialog a name the system
// will refuse (longer than a folder entry may be) is not silently kept from
// being chosen: the Save button stays usable and the save itself reports the
// system's reason ("Save Error : File name too long"), which tells a pupil
// what is wrong where a greyed-out button does not.

#include <QFileDialog>

namespace kovra {

class ProgramFileDialog final : public QFileDialog {
    Q_OBJECT
public:
    ProgramFileDialog(QWidget *parent, AcceptMode mode);

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void keepSaveUsable();

    bool m_watching = false;
};

} // namespace kovra
