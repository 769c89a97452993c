// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs exchanges with the light on one port, driven by the port's own events:
// it writes a frame, then waits for the first whole reply frame within the
// command's window, and never blocks or polls while it waits. A line that
// goes away ends the exchange at once. It lives in a link worker's thread (or,
// for kovra-cli and tests, in any thread with an event loop).
//
// Each exchange keeps the light's shape of things: it opens the port, writes,
// waits for the answer, and closes; a probe makes its five rounds on one
// opening, a transfer sends its Stop and its program on two. Input waiting
// before a command is taken away just before it goes out.
//
// What the light still owes is kept per port for the whole process
// (PortRecord). Start, Stop and the program wait past their window, up to
// the late-answer limit, and a late answer is reported as such. A probe round
// or the quiet Stop that goes unanswered leaves its answer owed; the port then
// stays open until it comes or the limit passes, so nobody else can mistake
// it for theirs, and a frame of a family still owed settles that debt before
// it can pass for the answer of the command just sent.

#include <QList>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <memory>
#include <optional>

#include "link/exchangerequest.h"
#include "link/linkoutcome.h"
#include "link/portrecord.h"
#include "link/replyframereader.h"
#include "link/serialport.h"

namespace kovra {

class PortSession final : public QObject {
    Q_OBJECT

public:
    using Clock = PortRecord::Clock;

    static constexpr int kProbeRounds = 5;
    // A transfer gives the light the transfer window's one-second animation
    // and then one short command's window to answer.
    static constexpr int kTransferAnswerMs = 1000 + SerialPort::kReadTotalMs;

    explicit PortSession(QObject *parent = nullptr);
    ~PortSession() override;

    // Starts the exchange; one under way is ended first (its port closed,
    // reported as interrupted), as every exchange begins by closing the port.
    void run(const ExchangeRequest &request);
    // Ends that exchange now, if it is under way, and closes the port.
    void abort(int id);
    bool busy() const { return m_request.has_value(); }
    // The port stays open after an exchange for an answer still owed.
    bool lingering() const { return !m_request && m_port.isOpen(); }
    SerialPort &serialPort() { return m_port; }

signals:
    // The transfer's program frame is out; its answer is awaited.
    void programWritten(int id);
    void finished(int id, const kovra::ExchangeResult &result);
    // A frame did not leave in full; the editor shows "エラー：" + description.
    void exchangeFailed(const QString &description);
    // The port stays open for a late answer (true), or no longer (false).
    void lingeringChanged(bool lingering);

private:
    struct Round {
        QByteArray frame;
        quint8 family;
        QString accepting;
        QString refusing;
        int windowMs;
        bool waitsLate; // past its window, it keeps waiting up to the late-answer limit
    };
    struct Stage {
        QList<Round> rounds;
        bool reported = true;       // its result is the exchange's result
        bool announcesWrite = false; // emits programWritten once its frame is out
    };

    static QList<Stage> stagesFor(const ExchangeRequest &request);
    void beginStage();
    void tryOpen();
    void stageOpened();
    void beginRound();
    void dropStaleInput();
    void received(const QByteArray &bytes);
    void settleLateAnswers();
    void decide();
    void windowEnded();
    void watchForQuiet();
    void lineWentQuiet();
    void lineLost(const QString &why);
    void readFailed(const QString &why);
    void roundDone(const ExchangeResult &result, bool owed);
    void stageDone(const ExchangeResult &result);
    void finish();
    void lingerOrClose();
    void lingerEnded();
    void letGo();
    void closeHeld();
    ExchangeResult answered(const QString &text) const;
    const Round &round() const { return m_stages.at(m_stage).rounds.at(m_round); }

    SerialPort m_port;
    QTimer m_window;
    QTimer m_linger;
    QTimer m_retry;
    QTimer m_gap; // the line went quiet after bytes that made no frame
    // Runs while a round holds its frame back because an answer of its
    // family is still owed (see beginRound).
    QTimer m_owedWait;
    ReplyFrameReader m_reader;
    std::shared_ptr<PortRecord> m_record; // of the port held open, if any
    QString m_heldName;
    std::optional<ExchangeRequest> m_request;
    QList<Stage> m_stages;
    qsizetype m_stage = 0;
    qsizetype m_round = 0;
    bool m_waiting = false;
    bool m_pastWindow = false;
    Clock::time_point m_sentAt{};
    Clock::time_point m_openGivesUp{};
    ExchangeResult m_result;
};

} // namespace kovra
