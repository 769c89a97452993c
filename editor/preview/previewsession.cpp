// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/preview/previewsession.h"

#include "model/lightprogram.h"

namespace kovra {

PreviewSession::PreviewSession(QObject *parent)
    : QObject(parent)
    , m_player(LightProgram{})
{
    m_steady.start();
    m_clock = [this] { return m_steady.elapsed(); };
    // Fired for one change at a time; a coarse timer could wake a little
    // early and need a second wake-up for the same change.
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &PreviewSession::tick);
}

void PreviewSession::setClock(Clock clock)
{
    const Millis at = position();
    m_clock = std::move(clock);
    m_offset = at;
    m_since = m_clock();
}

void PreviewSession::load(const LightProgram &program)
{
    m_player = ProgramPlayer(program);
    if (m_state == State::Playing)
        restart();
    else
        stop();
}

void PreviewSession::play()
{
    if (m_state == State::Paused)
        startFrom(m_offset);
    else if (m_state != State::Playing)
        restart();
}

void PreviewSession::pause()
{
    if (m_state != State::Playing)
        return;
    settle();   // a program that ended meanwhile stays ended
    if (m_state == State::Playing) {
        m_offset = position();
        m_state = State::Paused;
    }
    schedule();
    emit changed();
}

void PreviewSession::togglePlay()
{
    if (m_state == State::Playing)
        pause();
    else
        play();
}

void PreviewSession::stop()
{
    m_state = State::Stopped;
    m_offset = 0;
    schedule();
    emit changed();
}

void PreviewSession::restart()
{
    startFrom(0);
}

void PreviewSession::startFrom(Millis position)
{
    m_offset = position;
    m_since = m_clock();
    m_state = State::Playing;
    settle();
    schedule();
    emit changed();
}

PreviewSession::Millis PreviewSession::position() const
{
    if (m_state != State::Playing)
        return m_offset;
    return m_offset + (m_clock() - m_since);
}

ProgramPlayer::Moment PreviewSession::moment() const
{
    if (m_state == State::Stopped || m_state == State::Ended)
        return {};
    return m_player.at(position());
}

PreviewSession::Millis PreviewSession::tenthsLeft(Millis remainingMs)
{
    return (remainingMs + kTenthMs - 1) / kTenthMs;
}

std::optional<PreviewSession::Millis> PreviewSession::nextChangeIn() const
{
    if (m_state != State::Playing)
        return std::nullopt;
    const std::optional<Millis> remaining = moment().remainingMs;
    if (!remaining)
        return std::nullopt;   // held "on", or past the end
    // The shown tenths drop by one when the remaining time reaches the tenth
    // below; a step ends on a whole tenth, so its end is such a moment too.
    return *remaining - (tenthsLeft(*remaining) - 1) * kTenthMs;
}

void PreviewSession::tick()
{
    settle();
    schedule();
    emit changed();
}

void PreviewSession::settle()
{
    if (m_state != State::Playing)
        return;
    const Millis at = position();
    if (m_player.at(at).ended()) {
        m_offset = m_player.endMs().value_or(at);
        m_state = State::Ended;
    }
}

void PreviewSession::schedule()
{
    const std::optional<Millis> next = nextChangeIn();
    if (!next) {
        m_timer.stop();
        return;
    }
    m_timer.start(static_cast<int>(*next));
}

} // namespace kovra
