// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The transfer window: a one-second progress animation while the program frame
// is out on the line, then the light's verdict. "Transferred" (with a beep)
// shows only when the light accepted the program; a refusal or silence shows
// what happened instead. The verdict is handed in (setResult) whenever the
// link worker has it; a bar that is full before then says "Waiting for the
// light…" until it comes. A late answer is shown as such. Every activation of the window from within the application
// restarts the animation.

#include <QDialog>
#include <QTimer>
#include <optional>

#include "controls/desktophooks.h"
#include "link/linkoutcome.h"

class QLabel;
class QPainter;

namespace kovra {

class DialogButton;
class ProgressBar;

class TransferDialog final : public QDialog {
    Q_OBJECT

public:
    static constexpr int kTickMs = 10;

    // The verdict's beep comes from hooks.
    explicit TransferDialog(QWidget *owner = nullptr, DesktopHooks &hooks = DesktopHooks::system());

    ProgressBar *progressBar() const { return m_progress; }
    QLabel *statusLabel() const { return m_status; }
    QLabel *percentLabel() const { return m_percent; }
    DialogButton *closeButton() const { return m_exit; }
    QTimer &timerStatus() { return m_timerStatus; }

    // The window's pale yellow gradient and its labels' font, shared with the
    // all-lights window.
    static void paintBackground(QPainter &painter, const QRect &rect);
    static QFont labelFont();

    // What activation does: an empty bar, "Transferring...", Exit disabled.
    void restart();
    // One tick of TimerStatus (tests call it instead of waiting).
    void timerStatusTick();
    // The light's answer: shown as soon as the bar is full.
    void setResult(const ExchangeResult &result);
    std::optional<ExchangeResult> result() const { return m_result; }
    // "Waiting for the light…": the bar is full, the light has not answered yet.
    static QString waitingText();
    // The light's verdict is on show (status text, Exit enabled).
    bool verdictShown() const { return m_verdictShown; }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void placeControls();
    void showVerdict();

    DesktopHooks &m_hooks;
    std::optional<ExchangeResult> m_result;
    ProgressBar *m_progress;
    QLabel *m_status;
    QLabel *m_percent;
    DialogButton *m_exit;
    QTimer m_timerStatus;
    bool m_returningFromOutside = false;
    bool m_verdictShown = false;
};

} // namespace kovra
