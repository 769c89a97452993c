// SPDX-License-Identifier: GPL-3.0-or-later
#include "portsession.h"

#include <QPointer>

#include "link/deviceprotocol.h"
#include "link/owedanswers.h"

namespace kovra {

namespace {

using std::chrono::duration_cast;
using std::chrono::milliseconds;

const QString kInterrupted = QStringLiteral("The exchange was interrupted");
// How often a port that another session of this process holds is tried again.
constexpr int kRetryOpenMs = 20;
// A read ends when more than 20 ms pass between two bytes: bytes that made no
// frame and were followed by that much quiet are the answer, a bad one.
constexpr int kQuietGapMs = 20;

int msUntil(PortSession::Clock::time_point when)
{
    const auto left = duration_cast<milliseconds>(when - PortSession::Clock::now()).count();
    return static_cast<int>(std::max<long long>(0, left));
}

} // namespace

PortSession::PortSession(QObject *parent)
    : QObject(parent)
    , m_port(this)
    , m_window(this)
    , m_linger(this)
    , m_retry(this)
    , m_gap(this)
    , m_owedWait(this)
{
    for (QTimer *timer : {&m_window, &m_linger, &m_retry, &m_gap, &m_owedWait}) {
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
    }
    connect(&m_window, &QTimer::timeout, this, &PortSession::windowEnded);
    connect(&m_linger, &QTimer::timeout, this, &PortSession::lingerEnded);
    connect(&m_retry, &QTimer::timeout, this, &PortSession::tryOpen);
    connect(&m_gap, &QTimer::timeout, this, &PortSession::lineWentQuiet);
    connect(&m_owedWait, &QTimer::timeout, this, &PortSession::beginRound);
    connect(&m_port, &SerialPort::received, this, &PortSession::received);
    connect(&m_port, &SerialPort::lineLost, this, &PortSession::lineLost);
    connect(&m_port, &SerialPort::readFailed, this, &PortSession::readFailed);
}

PortSession::~PortSession()
{
    closeHeld();
}

QList<PortSession::Stage> PortSession::stagesFor(const ExchangeRequest &request)
{
    const int shortWindow = SerialPort::kReadTotalMs;
    const Round probe{commandFrame(Command::Probe), 8, reply::Ack2, reply::Nak2, shortWindow, false};
    const Round start{commandFrame(Command::Start), 4, reply::Ack1, reply::Nak1, shortWindow, true};
    const Round stop{commandFrame(Command::Stop), 4, reply::Ack1, reply::Nak1, shortWindow, true};
    // The quiet Stop is awaited for its window, though nothing is shown of
    // its answer; an answer later than that stays owed.
    const Round quietStopRound{commandFrame(Command::Stop), 4, reply::Ack1, reply::Nak1, shortWindow, false};
    const Stage probeStage{QList<Round>(kProbeRounds, probe)};
    const Stage quietStop{{quietStopRound}, false};
    switch (request.kind) {
    case ExchangeKind::Probe:
        return {probeStage};
    case ExchangeKind::Start:
        return {Stage{{start}}};
    case ExchangeKind::Stop:
        return {Stage{{stop}}};
    case ExchangeKind::QuietStop:
        return {Stage{{quietStopRound}}};
    case ExchangeKind::PlugIn:
        return {probeStage, quietStop};
    case ExchangeKind::Transfer:
        return {quietStop,
                Stage{{Round{request.programFrame, 2, reply::Ack, reply::Nak, kTransferAnswerMs, true}}, true, true}};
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
    const bool wasLingering = m_port.isOpen();
    m_linger.stop();
    if (m_port.isOpen() && m_heldName != request.portName)
        closeHeld();
    if (wasLingering)
        emit lingeringChanged(false);
    beginStage();
}

void PortSession::abort(int id)
{
    if (!m_request || m_request->id != id)
        return;
    m_window.stop();
    m_retry.stop();
    m_gap.stop();
    m_owedWait.stop();
    if (m_waiting && m_record)
        m_record->owe(round().family);
    m_waiting = false;
    closeHeld();
    m_result = {LinkOutcome::ConnectionLost, QString(), kInterrupted};
    finish();
}

void PortSession::beginStage()
{
    if (m_stage >= m_stages.size()) {
        finish();
        return;
    }
    // An opening kept for an answer still owed goes on: closing it could lose that answer.
    if (m_port.isOpen() && m_heldName == m_request->portName && m_record && m_record->owesAnything()) {
        stageOpened();
        return;
    }
    closeHeld();
    m_openGivesUp = Clock::now() + OwedAnswers::kLateLimit + milliseconds(SerialPort::kReadTotalMs);
    tryOpen();
}

void PortSession::tryOpen()
{
    if (!m_request)
        return;
    std::shared_ptr<PortRecord> record = PortRecord::forPort(m_request->portName);
    record->opening(m_request->portName);
    // What waits on the line is looked at before the first command goes out:
    // answers still owed are settled by it, the rest is dropped then.
    if (!m_port.openPort(m_request->portName, m_request->settings, SerialPort::WaitingInput::Keep)) {
        // Held by another session of this process: it lets go once its own
        // exchange ends, or at once if it only waits for a late answer.
        QObject *holder = record->holder();
        if (holder && holder != this && Clock::now() < m_openGivesUp) {
            record->requestLetGo(this);
            m_retry.start(kRetryOpenMs);
            return;
        }
        stageDone({LinkOutcome::PortUnavailable, QString(), m_port.lastFailure()});
        return;
    }
    m_record = record;
    m_heldName = m_request->portName;
    QPointer<PortSession> self(this);
    m_record->setHolder(this, [self] {
        QMetaObject::invokeMethod(self.data(), [self] {
            if (self)
                self->letGo();
        }, Qt::QueuedConnection);
    });
    stageOpened();
}

void PortSession::stageOpened()
{
    m_record->setInExchange(this, true);
    m_round = 0;
    beginRound();
}

void PortSession::settleLateAnswers()
{
    for (;;) {
        const ReplyFrameReader::Step step = m_reader.next();
        if (step.kind != ReplyFrameReader::Step::Kind::Frame)
            break;
        m_record->settle(ReplyFrameReader::family(step.frame));
    }
}

void PortSession::dropStaleInput()
{
    // Whatever waits now came before this command: answers owed to earlier
    // commands are settled by it, anything else is thrown away.
    m_reader.append(m_port.takeInput());
    settleLateAnswers();
    m_reader.clear();
}

void PortSession::beginRound()
{
    dropStaleInput();
    const Round &current = round();
    // The light's answers name no command: while an earlier command of this
    // family is still owed its answer, this one's answer would be taken for
    // that one, round after round (a light switched on after a probe went
    // unanswered would never be found). The frame waits until the debt is
    // paid or lapses.
    if (m_record->owes(current.family)) {
        const auto lapse = m_record->nextLapse();
        m_owedWait.start(lapse ? msUntil(*lapse) : 0);
        return;
    }
    const quint16 written = m_port.writeBytes(current.frame);
    if (m_port.connectionLost()) {
        roundDone({LinkOutcome::ConnectionLost, QString(), m_port.lastFailure()}, false);
        return;
    }
    if (written != current.frame.size()) {
        const QString description = m_port.lastFailure();
        if (m_port.writeTimedOut()) {
            // A device that takes no bytes has not heard the command: it owes nothing.
            roundDone({LinkOutcome::NoAnswer, QString(), description}, false);
            return;
        }
        closeHeld();
        emit exchangeFailed(description);
        stageDone({LinkOutcome::WriteFailed, QString(), description});
        return;
    }
    if (m_stages.at(m_stage).announcesWrite) {
        const int id = m_request->id;
        const qsizetype stage = m_stage;
        const qsizetype roundNo = m_round;
        emit programWritten(id);
        // Whoever was told may have run events that ended or moved this exchange on.
        if (!m_request || m_request->id != id || m_stage != stage || m_round != roundNo)
            return;
    }
    m_sentAt = Clock::now();
    m_pastWindow = false;
    m_waiting = true;
    m_window.start(current.windowMs);
    // Bytes that came while the frame drained are judged now that they are awaited.
    m_reader.append(m_port.takeInput());
    decide();
    watchForQuiet();
}

void PortSession::watchForQuiet()
{
    if (m_waiting && !m_reader.held().isEmpty())
        m_gap.start(kQuietGapMs);
}

void PortSession::lineWentQuiet()
{
    if (!m_waiting || m_reader.held().isEmpty())
        return;
    // Noise or part of a frame answered this round; it is never owed again.
    roundDone({LinkOutcome::Garbled, replyText(m_reader.held()), QString()}, false);
}

void PortSession::received(const QByteArray &bytes)
{
    m_reader.append(bytes);
    if (m_waiting) {
        decide();
        watchForQuiet();
    } else if (m_owedWait.isActive()) {
        // Perhaps the answer owed: the round looks again (and waits on if not).
        m_owedWait.stop();
        beginRound();
    } else if (lingering()) {
        settleLateAnswers();
        m_reader.clear();
        if (!m_record->owesAnything())
            lingerEnded();
    }
}

ExchangeResult PortSession::answered(const QString &text) const
{
    const Round &current = round();
    ExchangeResult result{judgeReply(text, current.accepting, current.refusing), text, QString()};
    if (m_pastWindow) {
        result.late = true;
        result.answeredAfterMs = static_cast<int>(duration_cast<milliseconds>(Clock::now() - m_sentAt).count());
    }
    return result;
}

void PortSession::decide()
{
    if (!m_request || m_stage >= m_stages.size() || m_round >= m_stages.at(m_stage).rounds.size())
        return; // the exchange has ended: nothing is awaited
    const Round &current = round();
    for (;;) {
        const ReplyFrameReader::Step step = m_reader.next();
        if (step.kind == ReplyFrameReader::Step::Kind::NeedMore)
            return;
        const quint8 family = ReplyFrameReader::family(step.frame);
        // A frame owed to an earlier command is its late answer, not ours.
        if (m_record->settle(family))
            continue;
        const QString text = replyText(step.frame);
        // A whole frame of another family answers nothing we asked: a bad answer.
        roundDone(family == current.family ? answered(text) : ExchangeResult{LinkOutcome::Garbled, text, QString()},
                  false);
        return;
    }
}

void PortSession::windowEnded()
{
    if (!m_waiting)
        return;
    const QByteArray held = m_reader.held();
    if (!held.isEmpty()) {
        // Noise or part of a frame answered this round; it is never owed again.
        roundDone({LinkOutcome::Garbled, replyText(held), QString()}, false);
        return;
    }
    if (round().waitsLate && !m_pastWindow) {
        m_pastWindow = true;
        m_window.start(msUntil(m_sentAt + OwedAnswers::kLateLimit));
        return;
    }
    // A round that waited up to the limit owes nothing more; one that stopped
    // at its window may still be answered.
    roundDone({LinkOutcome::NoAnswer, QString(), QString()}, !round().waitsLate);
}

void PortSession::lineLost(const QString &why)
{
    const bool holding = m_owedWait.isActive();
    m_owedWait.stop();
    if (m_waiting || holding) {
        roundDone({LinkOutcome::ConnectionLost, QString(), why}, false);
    } else if (lingering()) {
        lingerEnded();
    }
}

void PortSession::readFailed(const QString &why)
{
    const bool holding = m_owedWait.isActive();
    m_owedWait.stop();
    if (m_waiting || holding) {
        roundDone({LinkOutcome::ReadFailed, QString(), why}, false);
    }
}

void PortSession::roundDone(const ExchangeResult &result, bool owed)
{
    m_window.stop();
    m_gap.stop();
    m_waiting = false;
    m_reader.clear();
    if (owed)
        m_record->owe(round().family);
    // Silence or a broken line ends the rounds of this opening at once.
    const bool silent = result.outcome == LinkOutcome::NoAnswer || result.outcome == LinkOutcome::ConnectionLost
        || result.outcome == LinkOutcome::ReadFailed;
    if (!silent && ++m_round < m_stages.at(m_stage).rounds.size()) {
        beginRound();
        return;
    }
    stageDone(result);
}

void PortSession::stageDone(const ExchangeResult &result)
{
    const bool last = m_stage + 1 >= m_stages.size();
    if (m_port.isOpen() && !(m_record && m_record->owesAnything()))
        closeHeld();
    else if (m_port.isOpen() && last)
        m_record->setInExchange(this, false);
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
    m_retry.stop();
    lingerOrClose();
    emit finished(id, result);
}

void PortSession::lingerOrClose()
{
    if (m_port.isOpen() && m_record && m_record->owesAnything()) {
        m_record->setInExchange(this, false);
        const auto lapse = m_record->nextLapse();
        m_linger.start(lapse ? msUntil(*lapse) : 0);
        emit lingeringChanged(true);
        return;
    }
    closeHeld();
}

void PortSession::lingerEnded()
{
    if (m_request)
        return;
    if (m_port.isOpen() && m_record && m_record->owesAnything()) {
        const auto lapse = m_record->nextLapse();
        m_linger.start(lapse ? msUntil(*lapse) : 0);
        return;
    }
    const bool was = m_port.isOpen();
    closeHeld();
    if (was)
        emit lingeringChanged(false);
}

void PortSession::letGo()
{
    // Only a port kept for a late answer is given up; an exchange ends first.
    if (!lingering())
        return;
    closeHeld();
    emit lingeringChanged(false);
}

void PortSession::closeHeld()
{
    m_linger.stop();
    m_port.closePort();
    if (m_record)
        m_record->releaseHolder(this);
    m_record.reset();
    m_heldName.clear();
}

} // namespace kovra
