// SPDX-License-Identifier: GPL-3.0-or-later
#include "programplayer.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "lightprogram.h"
#include "repeatbracket.h"
#include "timelist.h"

namespace kovra {

namespace {

constexpr ProgramPlayer::Millis kHalfSecond = 500;

} // namespace

std::optional<ProgramPlayer::Millis> ProgramPlayer::Passage::lengthMs() const
{
    // A held passage, or an endless count, has no length; roundMs 1500 with count 3 gives 4500.
    if (holds() || !count)
        return std::nullopt;
    return roundMs * *count;
}

void ProgramPlayer::Passage::add(const Beat &beat)
{
    // Nothing after a held step is ever reached.
    if (holds())
        return;
    Beat placed = beat;
    // A beat's offset is the round length so far: beats of 500 and 1000 ms get offsets 0 and 500,
    // and roundMs becomes 1500.
    placed.offsetMs = roundMs;
    beats.push_back(placed);
    // A held beat adds no time and makes holds() true, so every later add is dropped.
    if (placed.durationMs)
        roundMs += *placed.durationMs;
}

ProgramPlayer::Moment ProgramPlayer::Passage::momentAt(Millis local, Millis passageStart) const
{
    const Millis now = passageStart + local;
    Millis round = 0;
    if (!holds()) {
        // A held passage never wraps and is played once. Otherwise this splits into round and time
        // within it: roundMs 1500 and local 3700 give round 2 and local 700.
        round = local / roundMs;
        local %= roundMs;
    }
    // The last beat that has come on by then; the first starts at 0.
    const auto later = std::upper_bound(beats.begin(), beats.end(), local,
                                        [](Millis t, const Beat &b) { return t < b.offsetMs; });
    // The first beat has offset 0 and local is not negative, so upper_bound never returns begin();
    // passages without beats are never kept.
    const Beat &beat = *std::prev(later);
    PlayedStep shown;
    shown.startMs = passageStart + round * roundMs + beat.offsetMs;
    shown.step = beat.step;
    shown.color = beat.color;
    shown.durationMs = beat.durationMs;
    if (bracketed)
        shown.repeat = RepeatRound{round + 1, count};
    Moment moment;
    if (const auto end = shown.endMs())
        moment.remainingMs = *end - now;
    moment.shown = shown;
    return moment;
}

// A coloured step's beat; none for an empty step. A colour without a time
// cannot come from editing (a colour brings "0.5"); it is given no time.
std::optional<ProgramPlayer::Beat> ProgramPlayer::beatOf(const ProgramStep &step, int index)
{
    // A step whose timeCode is below kFirstTime, blank included, gets no beat and takes no time.
    if (step.isEmpty() || step.timeCode < TimeList::kFirstTime)
        return std::nullopt;
    Beat beat;
    beat.step = index;
    beat.color = *step.color;
    if (!TimeList::isOn(step.timeCode))
        beat.durationMs = step.timeCode * kHalfSecond;
    return beat;
}

// Passages without a coloured step take no time; none after one that never
// ends is ever reached.
void ProgramPlayer::addPassage(Passage passage)
{
    if (passage.beats.empty())
        return;
    // Once a kept passage has no length, every later one is dropped.
    if (!m_passages.empty() && !m_passages.back().lengthMs())
        return;
    m_passages.push_back(std::move(passage));
}

ProgramPlayer::ProgramPlayer(const LightProgram &program)
{
    const auto &steps = program.steps();
    const std::vector<RepeatBracket> brackets = RepeatBracket::pairMarkers(steps);
    auto bracket = brackets.begin();
    Passage run;
    for (int i = 0; i < LightProgram::kStepCount; ++i) {
        if (bracket != brackets.end() && bracket->first == i) {
            // Exchange hands over the run gathered so far and leaves an empty run for the steps
            // after the bracket.
            addPassage(std::exchange(run, Passage{}));
            Passage repeated;
            repeated.bracketed = true;
            repeated.count = bracket->count;
            for (int j = bracket->first; j <= bracket->last; ++j) {
                if (auto beat = beatOf(steps[static_cast<std::size_t>(j)], j))
                    repeated.add(*beat);
            }
            addPassage(std::move(repeated));
            // The loop's increment resumes after the bracket's end. Brackets come in step order
            // and never overlap, so a single iterator suffices.
            i = bracket->last;
            ++bracket;
        } else if (auto beat = beatOf(steps[static_cast<std::size_t>(i)], i)) {
            run.add(*beat);
        }
    }
    // This adds the run after the last bracket, or the whole program when there is none.
    addPassage(std::move(run));
}

ProgramPlayer::Moment ProgramPlayer::at(Millis ms) const
{
    ms = std::max<Millis>(ms, 0);
    Millis start = 0;
    // Passage lengths are summed until one ends after ms. With lengths 2000 and 4500, ms 3000
    // lands in the second passage at local 1000.
    for (const Passage &passage : m_passages) {
        const std::optional<Millis> length = passage.lengthMs();
        if (length && ms >= start + *length) {
            start += *length;
            continue;
        }
        return passage.momentAt(ms - start, start);
    }
    // Past every passage: an empty Moment, so ended() is true.
    return {};
}

std::optional<PlayedStep> ProgramPlayer::first() const
{
    return at(0).shown;
}

std::optional<PlayedStep> ProgramPlayer::after(const PlayedStep &step) const
{
    // Asking at the end time lands on the beat that starts exactly then, because upper_bound
    // counts a beat whose offset equals local as come on.
    if (const auto end = step.endMs())
        return at(*end).shown;
    return std::nullopt;
}

std::optional<ProgramPlayer::Millis> ProgramPlayer::endMs() const
{
    Millis end = 0;
    for (const Passage &passage : m_passages) {
        const std::optional<Millis> length = passage.lengthMs();
        // Any passage without a length means the program never ends.
        if (!length)
            return std::nullopt;
        end += *length;
    }
    return end;
}

ProgramPlayer::Timeline ProgramPlayer::timeline(Millis horizonMs) const
{
    Timeline timeline;
    Millis nextMs = 0;  // when what follows the last step listed comes
    std::optional<PlayedStep> step = first();
    while (step && step->startMs < horizonMs) {
        timeline.steps.push_back(*step);
        if (step->held()) {
            timeline.finish = Timeline::Finish::Holds;
            timeline.finishMs = step->startMs;
            return timeline;
        }
        // Held steps returned above, so endMs() is present here.
        nextMs = *step->endMs();
        step = after(*step);
    }
    // No next step before the horizon means the program ended when the last listed step went off.
    if (!step && nextMs < horizonMs) {
        timeline.finish = Timeline::Finish::Ends;
        timeline.finishMs = nextMs;
    } else {
        timeline.finish = Timeline::Finish::Continues;
        timeline.finishMs = horizonMs;
    }
    return timeline;
}

std::string ProgramPlayer::timeText(Millis ms)
{
    ms = std::max<Millis>(ms, 0);
    // Whole seconds, then tenths by truncation: 12599 gives "12.5".
    return std::to_string(ms / 1000) + '.' + std::to_string(ms % 1000 / 100);
}

} // namespace kovra
