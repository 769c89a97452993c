// SPDX-License-Identifier: GPL-3.0-or-later
#include "portsession.h"

#include "link/deviceprotocol.h"

namespace kovra {

namespace {

using Clock = OwedAnswers::Clock;

const QString kInterrupted = QStringLiteral("The exchange was interrupted");

} // namespace

PortSession::PortSession(QObject *parent)
    : QObject(parent)
    , m_port(this)
    , m_window(this)
{
    m_window.setSingleShot(true);
    m_window.setTimerType(Qt::PreciseTimer);
    connect(&m_window, &QTimer::timeout, this, &PortSession::windowEnded);
    connect(&m_port, &SerialPort::received, this, &PortSession::received);
    connect(&m_port, &SerialPort::lineLost, this, &PortSession::lineLost);
}

QList<PortSession::Stage> PortSession::stagesFor(const ExchangeRequest &request)
{
    const int shortWindow = SerialPort::kReadTotalMs;
    const Round probe{commandFrame(Command::Probe), 8, reply::Ack2, reply::Nak2, shortWindow};
    const Round start{commandFrame(Command::Start), 4, reply::Ack1, reply::Nak1, shortWindow};
    const Round stop{commandFrame(Command::Stop), 4, reply::Ack1, reply::Nak1, shortWindow};
    const Stage probeStage{QList<Round>(kProbeRounds, probe)};
    // The quiet Stop is awaited too, though nothing is shown of its answer,
    // so that the answer cannot arrive in the middle of the next command.
    const Stage quietStop{{stop}, false};
    switch (request.kind) {
    case ExchangeKind::Probe:
        return {probeStage};
    case ExchangeKind::Start:
        return {Stage{{start}}};
    case ExchangeKind::Stop:
        return {Stage{{stop}}};
    case ExchangeKind::QuietStop:
        return {Stage{{stop}}};
    case ExchangeKind::PlugIn:
        return {probeStage, quietStop};
    case ExchangeKind::Transfer:
        return {quietStop, Stage{{Round{request.programFrame, 2, reply::Ack, reply::Nak, kTransferAnswerMs}}, true, true}};
    }
    return {};
}

void PortSession::run(const ExchangeRequest &request)
{
    if (m_request)
        abort(m_request->id);
    m_request = request;
    m_stages = stagesFor(request);
    m_stage = 0;
    m_result = ExchangeResult{};
    beginStage();
}

void PortSession::abort(int id)
{
    if (!m_request || m_request->id != id)
        return;
    m_window.stop();
    if (m_waiting)
        m_owed.owe(round().family, Clock::now());
    m_waiting = false;
    m_port.closePort();
    m_result = {LinkOutcome::ConnectionLost, QString(), kInterrupted};
    finish();
}

void PortSession::beginStage()
{
    if (m_stage >= m_stages.size()) {
        finish();
        return;
    }
    m_port.closePort();
    if (!m_port.openPort(m_request->portName, m_request->settings)) {
        stageDone({LinkOutcome::PortUnavailable, QString(), m_port.lastFailure()});
        return;
    }
    m_round = 0;
    beginRound();
}

void PortSession::dropStaleInput()
{
    // Whatever waits now came before this command: answers owed to earlier
    // commands are settled by it, anything else is thrown away.
    m_reader.append(m_port.takeInput());
    for (;;) {
        const ReplyFrameReader::Step step = m_reader.next();
        if (step.kind != ReplyFrameReader::Step::Kind::Frame)
            break;
        m_owed.settle(ReplyFrameReader::family(step.frame), Clock::now());
    }
    m_reader.clear();
}

void PortSession::beginRound()
{
    dropStaleInput();
    const Round &current = round();
    const quint16 written = m_port.writeBytes(current.frame);
    if (m_port.connectionLost()) {
        roundDone({LinkOutcome::ConnectionLost, QString(), m_port.lastFailure()}, false);
        return;
    }
    if (written != current.frame.size()) {
        const QString description = m_port.lastFailure();
        m_port.closePort();
        emit exchangeFailed(description);
        stageDone({LinkOutcome::WriteFailed, QString(), description});
        return;
    }
    if (m_stages.at(m_stage).announcesWrite) {
        const int id = m_request->id;
        emit programWritten(id);
        if (!m_request || m_request->id != id)
            return; // ended by whoever was told
    }
    m_waiting = true;
    m_window.start(current.windowMs);
    // Bytes that came with the write are announced by the port's next event.
}

void PortSession::received(const QByteArray &bytes)
{
    m_reader.append(bytes);
    if (m_waiting)
        decide();
}

void PortSession::decide()
{
    const Round &current = round();
    for (;;) {
        const ReplyFrameReader::Step step = m_reader.next();
        switch (step.kind) {
        case ReplyFrameReader::Step::Kind::NeedMore:
            return;
        case ReplyFrameReader::Step::Kind::NotAFrame:
            roundDone({LinkOutcome::Garbled, replyText(step.frame), QString()}, false);
            return;
        case ReplyFrameReader::Step::Kind::Frame: {
            const quint8 family = ReplyFrameReader::family(step.frame);
            // A frame owed to an earlier command is its late answer, not ours.
            if (m_owed.settle(family, Clock::now()) || family != current.family)
                continue;
            const QString text = replyText(step.frame);
            roundDone({judgeReply(text, current.accepting, current.refusing), text, QString()}, true);
            return;
        }
        }
    }
}

void PortSession::windowEnded()
{
    if (!m_waiting)
        return;
    const QByteArray partial = m_reader.pending();
    if (partial.isEmpty())
        roundDone({LinkOutcome::NoAnswer, QString(), QString()}, false);
    else
        roundDone({LinkOutcome::Garbled, replyText(partial), QString()}, false);
}

void PortSession::lineLost(const QString &why)
{
    if (m_waiting)
        roundDone({LinkOutcome::ConnectionLost, QString(), why}, false);
}

void PortSession::roundDone(const ExchangeResult &result, bool ownAnswer)
{
    m_window.stop();
    m_waiting = false;
    m_reader.clear();
    if (!ownAnswer)
        m_owed.owe(round().family, Clock::now());
    // Silence or a lost line ends the rounds of this opening at once.
    const bool silent = result.outcome == LinkOutcome::NoAnswer || result.outcome == LinkOutcome::ConnectionLost;
    if (!silent && ++m_round < m_stages.at(m_stage).rounds.size()) {
        beginRound();
        return;
    }
    stageDone(result);
}

void PortSession::stageDone(const ExchangeResult &result)
{
    m_port.closePort();
    const bool onlyStage = m_stages.size() == 1;
    if (m_stages.at(m_stage).reported || onlyStage)
        m_result = result;
    ++m_stage;
    beginStage();
}

void PortSession::finish()
{
    const int id = m_request->id;
    const ExchangeResult result = m_result;
    m_request.reset();
    m_stages.clear();
    emit finished(id, result);
}

} // namespace kovra
