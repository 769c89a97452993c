// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the light runs a program, as a pure function of the program and of time,
// so that the editor's preview, kovra-cli play and the light emulator show the
// same light at the same moment. No clock of its own: callers ask about a time.
//
// Steps 1 to 24 play in order. An empty step takes no time; a coloured step
// ("Lights off" included) shows for its time; a step at "on" holds its colour
// and the program goes no further. A repeat bracket (see RepeatBracket) plays
// its steps count times in all, or without end, then the program goes on after
// it; a bracket without a coloured step is passed over. After the last step the
// light goes dark and the program ends.
//
// The player keeps its own copy of what it needs: after an edit, make a new one.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "playedstep.h"

namespace kovra {

class LightProgram;
struct ProgramStep;

class ProgramPlayer final {
public:
    using Millis = std::int64_t;

    // What the light shows at one moment.
    struct Moment {
        std::optional<PlayedStep> shown;    // none once the program has ended
        std::optional<Millis> remainingMs;  // until shown ends; none while held or ended

        bool ended() const { return !shown.has_value(); }
        bool operator==(const Moment &) const = default;
    };

    // The steps that come on before a horizon, and how the program goes on.
    struct Timeline {
        enum class Finish {
            Ends,       // the program ends at finishMs, before the horizon
            Holds,      // the last step holds "on"; finishMs is when it came on
            Continues,  // a step or the end comes at or after the horizon, finishMs
        };
        std::vector<PlayedStep> steps;
        Finish finish = Finish::Ends;
        Millis finishMs = 0;
    };

    explicit ProgramPlayer(const LightProgram &program);

    // What shows at ms (a time before the start counts as the start).
    Moment at(Millis ms) const;
    // The step that comes on first; none when the program ends at once.
    std::optional<PlayedStep> first() const;
    // The step that follows step; none when step holds or the program ends
    // when it goes off (at step.endMs()).
    std::optional<PlayedStep> after(const PlayedStep &step) const;
    // When the program ends; none when it holds a step or repeats without end.
    std::optional<Millis> endMs() const;
    Timeline timeline(Millis horizonMs) const;

    // A time as the timeline prints it: seconds with one decimal and a full
    // stop, the tenths cut off ("0.0", "12.5").
    static std::string timeText(Millis ms);

private:
    // A coloured step within one round of a passage.
    struct Beat {
        int step = 0;
        LightColor color = LightColor::LightsOff;
        std::optional<Millis> durationMs;
        Millis offsetMs = 0;  // from the start of the round
    };

    // Steps played together: a run outside any bracket (one round), or a
    // bracket's steps with its rounds. A held step ends the passage.
    struct Passage {
        std::vector<Beat> beats;
        bool bracketed = false;
        std::optional<int> count = 1;  // none: rounds without end
        Millis roundMs = 0;            // a round's length, up to a held step

        bool holds() const { return !beats.empty() && !beats.back().durationMs; }
        // None when it never ends.
        std::optional<Millis> lengthMs() const;
        void add(const Beat &beat);
        Moment momentAt(Millis local, Millis passageStart) const;
    };

    static std::optional<Beat> beatOf(const ProgramStep &step, int index);
    void addPassage(Passage passage);

    std::vector<Passage> m_passages;
};

} // namespace kovra
