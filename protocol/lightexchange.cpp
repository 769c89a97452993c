// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocol/lightexchange.h"

#include <algorithm>

namespace kovra::protocol {

namespace {

const std::string kInterrupted = "The exchange was interrupted";
const std::string kOpenTooSlow = "the port did not open in time";

ExchangeOutput output(ExchangeOutput::Kind kind, int id = 0)
{
    ExchangeOutput out;
    out.kind = kind;
    out.id = id;
    return out;
}

ExchangeOutput lingeringOutput(bool lingering)
{
    ExchangeOutput out = output(ExchangeOutput::Kind::Lingering);
    out.lingering = lingering;
    return out;
}

bool silent(Outcome outcome)
{
    return outcome == Outcome::NoAnswer || outcome == Outcome::ConnectionLost || outcome == Outcome::ReadFailed;
}

} // namespace

std::vector<LightExchange::Stage> LightExchange::stagesFor(const ExchangeRequest &request)
{
    const Round probe{commandFrame(Command::Probe), kProbeFamily, reply::Ack2, reply::Nak2, kShortWindowMs, false};
    const Round start{commandFrame(Command::Start), kRunFamily, reply::Ack1, reply::Nak1, kShortWindowMs, true};
    const Round stop{commandFrame(Command::Stop), kRunFamily, reply::Ack1, reply::Nak1, kShortWindowMs, true};
    // The quiet Stop is awaited for its window, though nothing is shown of
    // its answer; an answer later than that stays owed.
    const Round quietStop{commandFrame(Command::Stop), kRunFamily, reply::Ack1, reply::Nak1, kShortWindowMs, false};
    const Stage probeStage{std::vector<Round>(kProbeRounds, probe)};
    const Stage quietStage{{quietStop}, false};
    switch (request.kind) {
    case ExchangeKind::Probe:
        return {probeStage};
    case ExchangeKind::Start:
        return {Stage{{start}}};
    case ExchangeKind::Stop:
        return {Stage{{stop}}};
    case ExchangeKind::QuietStop:
        return {Stage{{quietStop}}};
    case ExchangeKind::PlugIn:
        return {probeStage, quietStage};
    case ExchangeKind::Transfer:
        return {quietStage,
                Stage{{Round{request.programFrame, kProgramFamily, reply::Ack, reply::Nak, kTransferWindowMs, true}},
                      true, true}};
    }
    return {};
}

void LightExchange::run(const ExchangeRequest &request, std::shared_ptr<OwedLedger> ledger, Millis now)
{
    catchUp(now);
    if (m_request)
        abort(m_request->id, now);
    const bool wasLingering = lingering();
    m_lingerEnds.reset();
    m_request = request;
    m_ledger = std::move(ledger);
    m_stages = stagesFor(request);
    m_stage = 0;
    m_result = ExchangeResult{};
    if (wasLingering)
        push(lingeringOutput(false));
    beginStage(now);
}

void LightExchange::abort(int id, Millis now)
{
    catchUp(now);
    if (!m_request || m_request->id != id)
        return;
    if (m_phase == Phase::Waiting && m_ledger)
        m_ledger->owe(round().family, now);
    m_windowEnds.reset();
    m_quietEnds.reset();
    m_retryOpenAt.reset();
    m_holdEnds.reset();
    m_writeEnds.reset();
    m_phase = Phase::Idle;
    closePort();
    m_result = {Outcome::ConnectionLost, {}, kInterrupted};
    finish(now);
}

void LightExchange::beginStage(Millis now)
{
    if (m_stage >= m_stages.size()) {
        finish(now);
        return;
    }
    // An opening kept for an answer still owed goes on: closing it could lose that answer.
    if (m_port == Port::Open && owesAnything(now)) {
        m_round = 0;
        beginRound(now);
        return;
    }
    closePort();
    m_openGivesUp = now + kLateLimitMs + kShortWindowMs;
    tryOpen(now);
}

void LightExchange::tryOpen(Millis now)
{
    m_retryOpenAt.reset();
    m_openEnds = now + kOpenBoundMs;
    m_openAbandoned = false;
    m_port = Port::Opening;
    m_phase = Phase::Opening;
    ++m_opensAsked;
    push(output(ExchangeOutput::Kind::Open));
}

bool LightExchange::answersLatest(ExchangeOutput::Kind kind) const
{
    if (kind == ExchangeOutput::Kind::Open)
        return m_opensTaken == m_opensAsked;
    return m_writesTaken == m_writesAsked;
}

void LightExchange::opened(Millis now)
{
    catchUp(now);
    if (!answersLatest(ExchangeOutput::Kind::Open))
        return;
    if (m_openAbandoned) {
        m_openAbandoned = false;
        push(output(ExchangeOutput::Kind::Close));
        return;
    }
    if (m_port != Port::Opening)
        return;
    m_openEnds.reset();
    m_port = Port::Open;
    if (m_phase != Phase::Opening)
        return;
    m_round = 0;
    beginRound(now);
}

void LightExchange::openFailed(bool heldHere, const std::string &why, Millis now)
{
    catchUp(now);
    if (!answersLatest(ExchangeOutput::Kind::Open))
        return;
    if (m_openAbandoned) {
        m_openAbandoned = false;
        return;
    }
    if (m_port != Port::Opening)
        return;
    m_openEnds.reset();
    m_port = Port::Closed;
    if (m_phase != Phase::Opening)
        return;
    // Held by another user in this process: it lets go once its own
    // exchange ends, or at once if it only waits for a late answer.
    if (heldHere && now < m_openGivesUp) {
        m_retryOpenAt = now + kRetryOpenMs;
        return;
    }
    m_phase = Phase::Idle;
    stageDone({Outcome::PortUnavailable, {}, why}, now);
}

void LightExchange::openTimedOut(Millis now)
{
    m_openEnds.reset();
    if (m_port != Port::Opening)
        return;
    // A port whose opening hangs would hang again: the exchange ends here,
    // with the words of a port that cannot be opened.
    m_phase = Phase::Idle;
    closePort();
    m_result = {Outcome::PortUnavailable, {}, kOpenTooSlow};
    finish(now);
}

void LightExchange::dropStaleInput(Millis now)
{
    // Whatever waits now came before this command: answers owed to earlier
    // commands are settled by it, anything else is thrown away.
    for (;;) {
        const ReplyReader::Step step = m_reader.next();
        if (step.kind != ReplyReader::Step::Kind::Frame)
            break;
        m_ledger->settle(ReplyReader::family(step.frame), now);
    }
    m_reader.clear();
}

void LightExchange::beginRound(Millis now)
{
    m_holdEnds.reset();
    dropStaleInput(now);
    const Round &current = round();
    // The light's answers name no command: while an earlier command of this
    // family is still owed its answer, this one's answer would be taken for
    // that one, round after round (a light switched on after a probe went
    // unanswered would never be found). The frame waits until the debt is
    // paid or lapses.
    if (m_ledger->owes(current.family, now)) {
        m_phase = Phase::Holding;
        m_holdEnds = m_ledger->nextLapse(now).value_or(now);
        return;
    }
    m_phase = Phase::Writing;
    m_writeEnds = now + writeBoundMs(current.frame.size());
    ExchangeOutput write = output(ExchangeOutput::Kind::Write);
    write.bytes = current.frame;
    ++m_writesAsked;
    push(std::move(write));
}

void LightExchange::written(Millis now)
{
    catchUp(now);
    if (m_phase != Phase::Writing || !answersLatest(ExchangeOutput::Kind::Write))
        return;
    m_writeEnds.reset();
    if (m_stages.at(m_stage).announcesWrite)
        push(output(ExchangeOutput::Kind::ProgramWritten, m_request->id));
    m_sentAt = now;
    m_pastWindow = false;
    m_phase = Phase::Waiting;
    m_windowEnds = now + round().windowMs;
    // Bytes that came while the frame drained are judged now that they are awaited.
    decide(now);
    watchForQuiet(now);
}

void LightExchange::writeFailed(const std::string &why, Millis now)
{
    catchUp(now);
    if (m_phase != Phase::Writing || !answersLatest(ExchangeOutput::Kind::Write))
        return;
    m_writeEnds.reset();
    m_phase = Phase::Idle;
    closePort();
    ExchangeOutput failed = output(ExchangeOutput::Kind::Failed, m_request->id);
    failed.result = {Outcome::WriteFailed, {}, why};
    push(std::move(failed));
    stageDone({Outcome::WriteFailed, {}, why}, now);
}

void LightExchange::received(const Bytes &bytes, Millis now)
{
    catchUp(now);
    if (bytes.empty() || m_port == Port::Closed)
        return;
    m_reader.append(bytes);
    switch (m_phase) {
    case Phase::Waiting:
        decide(now);
        watchForQuiet(now);
        return;
    case Phase::Holding:
        // Perhaps the answer owed: the round looks again (and waits on if not).
        beginRound(now);
        return;
    case Phase::Idle:
        if (lingering()) {
            dropStaleInput(now);
            if (!owesAnything(now))
                lingerEnded(now);
        }
        return;
    case Phase::Opening:
    case Phase::Writing:
        return; // judged, or dropped as stale, when the round gets to them
    }
}

ExchangeResult LightExchange::answered(const std::string &text, Millis now) const
{
    const Round &current = round();
    ExchangeResult result{judgeReply(text, current.accepting, current.refusing), text, {}};
    if (m_pastWindow) {
        result.late = true;
        result.answeredAfterMs = static_cast<int>(now - m_sentAt);
    }
    return result;
}

void LightExchange::decide(Millis now)
{
    while (m_phase == Phase::Waiting) {
        const ReplyReader::Step step = m_reader.next();
        if (step.kind == ReplyReader::Step::Kind::NeedMore)
            return;
        const std::uint8_t family = ReplyReader::family(step.frame);
        // A frame owed to an earlier command is its late answer, not ours.
        if (m_ledger->settle(family, now))
            continue;
        const std::string text = replyText(step.frame);
        // A whole frame of another family answers nothing we asked: a bad answer.
        roundDone(family == round().family ? answered(text, now) : ExchangeResult{Outcome::Garbled, text, {}},
                  false, now);
        return;
    }
}

void LightExchange::watchForQuiet(Millis now)
{
    if (m_phase == Phase::Waiting && m_reader.holdsAnything())
        m_quietEnds = now + kQuietGapMs;
}

void LightExchange::lineWentQuiet(Millis now)
{
    m_quietEnds.reset();
    if (m_phase != Phase::Waiting || !m_reader.holdsAnything())
        return;
    // Noise or part of a frame answered this round; it is never owed again.
    roundDone({Outcome::Garbled, replyText(m_reader.held()), {}}, false, now);
}

void LightExchange::windowEnded(Millis now)
{
    m_windowEnds.reset();
    if (m_phase != Phase::Waiting)
        return;
    if (m_reader.holdsAnything()) {
        roundDone({Outcome::Garbled, replyText(m_reader.held()), {}}, false, now);
        return;
    }
    if (round().waitsLate && !m_pastWindow) {
        m_pastWindow = true;
        m_windowEnds = m_sentAt + kLateLimitMs;
        return;
    }
    // A round that waited up to the limit owes nothing more; one that stopped
    // at its window may still be answered.
    roundDone({Outcome::NoAnswer, {}, {}}, !round().waitsLate, now);
}

void LightExchange::lineLost(const std::string &why, Millis now)
{
    catchUp(now);
    if (!lineFailed(Outcome::ConnectionLost, why, now) && lingering()) {
        closePort();
        push(lingeringOutput(false));
    }
}

void LightExchange::readFailed(const std::string &why, Millis now)
{
    catchUp(now);
    lineFailed(Outcome::ReadFailed, why, now);
}

bool LightExchange::lineFailed(Outcome outcome, const std::string &why, Millis now)
{
    // While a round is out (holding, writing or waiting) the line's failure is its answer.
    if (m_phase != Phase::Waiting && m_phase != Phase::Holding && m_phase != Phase::Writing)
        return false;
    m_holdEnds.reset();
    m_writeEnds.reset();
    roundDone({outcome, {}, why}, false, now);
    return true;
}

void LightExchange::roundDone(const ExchangeResult &result, bool owed, Millis now)
{
    m_windowEnds.reset();
    m_quietEnds.reset();
    m_phase = Phase::Idle;
    m_reader.clear();
    if (owed)
        m_ledger->owe(round().family, now);
    // Silence or a broken line ends the rounds of this opening at once.
    if (!silent(result.outcome) && ++m_round < m_stages.at(m_stage).rounds.size()) {
        beginRound(now);
        return;
    }
    stageDone(result, now);
}

void LightExchange::stageDone(const ExchangeResult &result, Millis now)
{
    if (m_port == Port::Open && !owesAnything(now))
        closePort();
    if (m_stages.at(m_stage).reported || m_stages.size() == 1)
        m_result = result;
    ++m_stage;
    beginStage(now);
}

void LightExchange::finish(Millis now)
{
    const int id = m_request->id;
    const ExchangeResult result = m_result;
    m_request.reset();
    m_stages.clear();
    m_retryOpenAt.reset();
    m_phase = Phase::Idle;
    lingerOrClose(now);
    ExchangeOutput finished = output(ExchangeOutput::Kind::Finished, id);
    finished.result = result;
    push(std::move(finished));
}

void LightExchange::lingerOrClose(Millis now)
{
    if (m_port == Port::Open && owesAnything(now)) {
        m_lingerEnds = m_ledger->nextLapse(now).value_or(now);
        push(lingeringOutput(true));
        return;
    }
    closePort();
}

void LightExchange::lingerEnded(Millis now)
{
    m_lingerEnds.reset();
    if (m_request)
        return;
    if (m_port == Port::Open && owesAnything(now)) {
        m_lingerEnds = m_ledger->nextLapse(now).value_or(now);
        return;
    }
    const bool was = m_port == Port::Open;
    closePort();
    if (was)
        push(lingeringOutput(false));
}

void LightExchange::letGo(Millis)
{
    // Only a port kept for a late answer is given up; an exchange ends first.
    if (!lingering())
        return;
    closePort();
    push(lingeringOutput(false));
}

void LightExchange::closeNow(Millis now)
{
    if (m_request) {
        abort(m_request->id, now);
        return;
    }
    letGo(now);
}

void LightExchange::closePort()
{
    m_lingerEnds.reset();
    m_openEnds.reset();
    m_reader.clear();
    if (m_port == Port::Closed)
        return;
    // The shell may yet report that opening: it is closed again then.
    if (m_port == Port::Opening)
        m_openAbandoned = true;
    m_port = Port::Closed;
    push(output(ExchangeOutput::Kind::Close));
}

std::optional<ExchangeOutput> LightExchange::poll()
{
    if (m_out.empty())
        return std::nullopt;
    ExchangeOutput next = std::move(m_out.front());
    m_out.pop_front();
    if (next.kind == ExchangeOutput::Kind::Open)
        ++m_opensTaken;
    else if (next.kind == ExchangeOutput::Kind::Write)
        ++m_writesTaken;
    return next;
}

std::optional<Millis> LightExchange::wakeAt() const
{
    std::optional<Millis> soonest;
    for (const auto &due : {m_windowEnds, m_quietEnds, m_retryOpenAt, m_openEnds, m_holdEnds, m_writeEnds, m_lingerEnds}) {
        if (due && (!soonest || *due < *soonest))
            soonest = due;
    }
    return soonest;
}

void LightExchange::tick(Millis now)
{
    runTimers(now, true);
}

void LightExchange::catchUp(Millis now)
{
    // A shell that was late to tick (a busy thread, a background tab) must not
    // let what happens now be judged as if those timers had not run out.
    runTimers(now, false);
}

void LightExchange::runTimers(Millis now, bool dueNowToo)
{
    // Each timer that is due, earliest first; handling one may set others.
    for (;;) {
        const std::optional<Millis> due = wakeAt();
        if (!due || *due > now || (!dueNowToo && *due == now))
            return;
        if (m_writeEnds && *m_writeEnds == *due) {
            // A device that takes no bytes has not heard the command: it owes nothing.
            m_writeEnds.reset();
            if (m_phase == Phase::Writing)
                roundDone({Outcome::NoAnswer, {}, "the device took no more bytes"}, false, now);
        } else if (m_quietEnds && *m_quietEnds == *due) {
            lineWentQuiet(now);
        } else if (m_windowEnds && *m_windowEnds == *due) {
            windowEnded(now);
        } else if (m_holdEnds && *m_holdEnds == *due) {
            m_holdEnds.reset();
            if (m_phase == Phase::Holding)
                beginRound(now);
        } else if (m_retryOpenAt && *m_retryOpenAt == *due) {
            tryOpen(now);
        } else if (m_openEnds && *m_openEnds == *due) {
            openTimedOut(now);
        } else if (m_lingerEnds && *m_lingerEnds == *due) {
            lingerEnded(now);
        }
    }
}

} // namespace kovra::protocol
