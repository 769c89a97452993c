// SPDX-License-Identifier: GPL-3.0-or-later
#include "lightplayback.h"

#include "model/lightprogram.h"

namespace kovra {

LightPlayback::Lines LightPlayback::load(const LightProgram &program, Clock::time_point now)
{
    // Stopping first means a playing program logs "dark, stopped" and its start and next change
    // are cleared, so the new player inherits no schedule from the old program.
    Lines lines = stop(now);
    m_player.emplace(program);
    return lines;
}

LightPlayback::Lines LightPlayback::start(Clock::time_point now)
{
    if (!m_player)
        return {};
    // A Start while playing begins again.
    m_startedAt = now;
    const std::optional<PlayedStep> first = m_player->first();
    // A program with no first step gets the end change at 0 ms, so the catchUp below logs "dark,
    // end" at once and playing stops again.
    m_next = Change{first ? first->startMs : 0, first};
    return catchUp(now);
}

LightPlayback::Lines LightPlayback::stop(Clock::time_point now)
{
    if (!playing())
        return {};
    Lines lines{ProgramPlayer::timeText(elapsedMs(now)) + " light: dark, stopped"};
    m_startedAt.reset();
    m_next.reset();
    return lines;
}

std::optional<LightPlayback::Clock::time_point> LightPlayback::nextDue() const
{
    if (!m_startedAt || !m_next)
        return std::nullopt;
    return *m_startedAt + std::chrono::milliseconds(m_next->atMs);
}

LightPlayback::Lines LightPlayback::catchUp(Clock::time_point now)
{
    Lines lines;
    // Each show call moves m_next on or resets it, so the loop ends. Elapsed time is counted from
    // the Start, so one late wake-up logs every change it missed, in order.
    while (m_next && m_next->atMs <= elapsedMs(now)) {
        const Change due = *m_next;
        lines.push_back(show(due));
    }
    return lines;
}

// Moves on past change and tells it.
std::string LightPlayback::show(const Change &change)
{
    const std::string at = ProgramPlayer::timeText(change.atMs);
    if (!change.step) {
        m_startedAt.reset();
        m_next.reset();
        return at + " light: dark, end";
    }
    const PlayedStep &step = *change.step;
    // A held step leaves nothing due, so nextDue gives none and the emulator wakes only for bytes
    // or a Stop.
    if (step.held())
        m_next.reset();  // on until stopped
    else if (const std::optional<PlayedStep> after = m_player->after(step))
        m_next = Change{after->startMs, after};
    else
        m_next = Change{*step.endMs(), std::nullopt};
    return at + " light: " + std::string(colorName(step.color)) + (step.held() ? " on" : "");
}

ProgramPlayer::Millis LightPlayback::elapsedMs(Clock::time_point now) const
{
    if (!m_startedAt)
        return 0;
    // Truncated to whole milliseconds: a change due at 500 ms is reached once 500 ms or more have
    // passed.
    return std::chrono::duration_cast<std::chrono::milliseconds>(now - *m_startedAt).count();
}

} // namespace kovra
