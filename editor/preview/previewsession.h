// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The preview's play state over a ProgramPlayer: stopped, playing, paused or
// ended, and where in the program it is. What the light shows is the player's
// answer for that position; this class only keeps time.
//
// Its timer fires only when what the preview shows changes: the remaining
// time in whole tenths of a second, or the step. Nothing runs while stopped,
// paused, ended or holding an "on" step, so an idle preview costs nothing.
//
// The clock is handed in: the steady clock by default, a hand-driven one in
// tests, which then call tick() as the timer would.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>

#include "model/programplayer.h"

namespace kovra {

class LightProgram;

class PreviewSession final : public QObject {
    Q_OBJECT
public:
    using Millis = ProgramPlayer::Millis;
    // Milliseconds from any fixed point, never going back.
    using Clock = std::function<Millis()>;

    enum class State { Stopped, Playing, Paused, Ended };

    // The remaining time is shown in tenths of a second.
    static constexpr Millis kTenthMs = 100;

    explicit PreviewSession(QObject *parent = nullptr);

    void setClock(Clock clock);

    // Plays a snapshot of program from now on. A playing preview starts it
    // again from the beginning; any other stops.
    void load(const LightProgram &program);

    void play();        // from the start, or on from a pause
    void pause();
    void togglePlay();  // Play while not playing, Pause while playing
    void stop();
    void restart();

    State state() const { return m_state; }
    // Time into the program.
    Millis position() const;
    // What the light shows: nothing while stopped or ended.
    ProgramPlayer::Moment moment() const;
    // The program shows nothing at all (no coloured step).
    bool empty() const { return !m_player.first().has_value(); }
    // When what is shown changes next, from now; none while nothing will.
    std::optional<Millis> nextChangeIn() const;
    // The timer that wakes the preview for the next change (see tick).
    const QTimer &timer() const { return m_timer; }

    // Remaining time as shown: whole tenths, rounded up, so a step never
    // reads 0.0 while it is on.
    static Millis tenthsLeft(Millis remainingMs);

    // Catches up with the clock: what the timer does when it fires.
    void tick();

signals:
    void changed();

private:
    void startFrom(Millis position);
    // Notes the end once the clock has passed it.
    void settle();
    void schedule();

    QElapsedTimer m_steady;
    Clock m_clock;
    ProgramPlayer m_player;
    QTimer m_timer;
    State m_state = State::Stopped;
    Millis m_offset = 0;   // position when last started or paused
    Millis m_since = 0;    // clock reading when last started
};

} // namespace kovra
