// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The short notice ("Start", "Stop") with an information icon and an OK
// button. Each notice beeps when it loads and closes itself two seconds later,
// or at once on OK; every notice runs its own countdown.

#include <QDialog>
#include <QTimer>

#include "controls/desktophooks.h"

class QLabel;

namespace kovra {

class DialogButton;

class NoticeBox final : public QDialog {
    Q_OBJECT

public:
    static constexpr int ExitIntervalMs = 2000;

    // Loading beeps and starts the countdown.
    explicit NoticeBox(QWidget *owner = nullptr, DesktopHooks &hooks = DesktopHooks::system());

    void setMessage(const QString &message);  // lblMsg's text
    QString message() const;

    // Creates a notice owned by owner, shows it modally and returns when it
    // has closed (by itself or by OK).
    static void showNotice(QWidget *owner, const QString &message, DesktopHooks &hooks = DesktopHooks::system());

    QLabel *messageLabel() const { return m_message; }
    QLabel *iconLabel() const { return m_icon; }
    DialogButton *okButton() const { return m_ok; }
    QTimer *exitTimer() { return &m_exitTimer; }  // timExit
    // What a tick of timExit does (tests call it instead of waiting).
    void exitTimerTick();

    // The information icon, drawn: a white letter i on a blue disc.
    static QPixmap informationIcon(const QSize &logicalSize, qreal devicePixelRatio = 1.0);

protected:
    void done(int result) override;

private:
    QLabel *m_icon;
    QLabel *m_message;
    DialogButton *m_ok;
    QTimer m_exitTimer;
};

} // namespace kovra
