// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// PicSend: the transfer strip at the bottom left. Its two looks tell whether a
// light is attached: the send icon with "Data transfer", or the warning with
// "Connect the main body to your PC" and no send icon. The device monitor
// chooses the look; this only shows it.

#include <QWidget>

class QLabel;

namespace kovra {

class PictureBox;
class PressIcon;

class TransferStrip final : public QWidget {
    Q_OBJECT
public:
    explicit TransferStrip(QWidget *parent = nullptr);

    // Device present: the send icon and "Data transfer" show. Missing: the
    // send icon hides; "Data transfer", the warning and its text show.
    void showDevicePresent(bool present);

    PressIcon *sendIcon() const { return m_sendIcon; }
    QLabel *sendLabel() const { return m_txtTrans; }
    PictureBox *warningIcon() const { return m_warning; }
    QLabel *noDeviceLabel() const { return m_txtNodevice; }

signals:
    void sendClicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PressIcon *m_sendIcon = nullptr;
    QLabel *m_txtTrans = nullptr;
    PictureBox *m_warning = nullptr;
    QLabel *m_txtNodevice = nullptr;
};

} // namespace kovra
