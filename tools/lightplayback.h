// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The emulated light playing the program it last accepted, with the same
// player as the editor and kovra-cli play: after a Start it logs each step as
// it comes on, with the program's own time ("0.5 light: Yellow", "light:
// Yellow on" for a held step), and "light: dark, end" when the program ends.
// A Stop, or a new program, ends the playing with "light: dark, stopped".
//
// It keeps no timer: the emulator's loop asks when the next change is due
// and wakes then, and catchUp tells whatever has come due. Times are counted
// from the Start, so a late wake-up never shifts what follows. It logs
// nothing itself: each call returns the lines to log, in order.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "model/programplayer.h"

namespace kovra {

class LightProgram;

class LightPlayback final {
public:
    using Clock = std::chrono::steady_clock;
    using Lines = std::vector<std::string>;

    // The program the light now holds; whatever was playing stops.
    Lines load(const LightProgram &program, Clock::time_point now);
    // Plays the program held from its start (again, if it was playing) and
    // tells its first step; without a program nothing happens.
    Lines start(Clock::time_point now);
    Lines stop(Clock::time_point now);

    bool playing() const { return m_startedAt.has_value(); }
    // When the next change is due; none while idle or holding a step.
    std::optional<Clock::time_point> nextDue() const;
    // Every change due by now, in order.
    Lines catchUp(Clock::time_point now);

private:
    // What comes next: a step coming on, or (no step) the program's end.
    struct Change {
        ProgramPlayer::Millis atMs = 0;
        std::optional<PlayedStep> step;
    };

    std::string show(const Change &change);
    ProgramPlayer::Millis elapsedMs(Clock::time_point now) const;

    std::optional<ProgramPlayer> m_player;
    std::optional<Clock::time_point> m_startedAt;
    std::optional<Change> m_next;
};

} // namespace kovra
