// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs exchanges with the light on one port, driven by the port's own events:
// it writes a frame, then waits for the first whole reply frame within the
// command's window, and never blocks or polls while it waits. A line that
// goes away ends the exchange at once. It lives in a link worker's thread (or,
// for kovra-cli and tests, in any thread with an event loop).
//
// Each exchange keeps the light's shape of things: it closes whatever is open,
// opens the port, writes, waits for the answer, and closes; a probe makes its
// five rounds on one opening, a transfer sends its Stop and its program on two.
// Input waiting before a command is taken away just before it goes out, and
// an answer that comes late for an earlier command is recognised as such.

#include <QList>
#include <QObject>
#include <QTimer>
#include <optional>

#include "link/exchangerequest.h"
#include "link/linkoutcome.h"
#include "link/owedanswers.h"
#include "link/replyframereader.h"
#include "link/serialport.h"

namespace kovra {

class PortSession final : public QObject {
    Q_OBJECT

public:
    static constexpr int kProbeRounds = 5;
    // A transfer gives the light the transfer window's one-second animation
    // and then one short command's window to answer.
    static constexpr int kTransferAnswerMs = 1000 + SerialPort::kReadTotalMs;

    explicit PortSession(QObject *parent = nullptr);

    // Starts the exchange; one under way is ended first (its port closed,
    // reported as interrupted), as every exchange begins by closing the port.
    void run(const ExchangeRequest &request);
    // Ends that exchange now, if it is under way, and closes the port.
    void abort(int id);
    bool busy() const { return m_request.has_value(); }
    SerialPort &serialPort() { return m_port; }

signals:
    // The transfer's program frame is out; its answer is awaited.
    void programWritten(int id);
    void finished(int id, const kovra::ExchangeResult &result);
    // A frame did not leave in full; the editor shows "エラー：" + description.
    void exchangeFailed(const QString &description);

private:
    struct Round {
        QByteArray frame;
        quint8 family;
        QString accepting;
        QString refusing;
        int windowMs;
    };
    struct Stage {
        QList<Round> rounds;
        bool reported = true;       // its result is the exchange's result
        bool announcesWrite = false; // emits programWritten once its frame is out
    };

    static QList<Stage> stagesFor(const ExchangeRequest &request);
    void beginStage();
    void beginRound();
    void dropStaleInput();
    void received(const QByteArray &bytes);
    void decide();
    void windowEnded();
    void lineLost(const QString &why);
    void roundDone(const ExchangeResult &result, bool ownAnswer);
    void stageDone(const ExchangeResult &result);
    void finish();
    const Round &round() const { return m_stages.at(m_stage).rounds.at(m_round); }

    SerialPort m_port;
    QTimer m_window;
    ReplyFrameReader m_reader;
    OwedAnswers m_owed;
    std::optional<ExchangeRequest> m_request;
    QList<Stage> m_stages;
    qsizetype m_stage = 0;
    qsizetype m_round = 0;
    bool m_waiting = false;
    ExchangeResult m_result;
};

} // namespace kovra
