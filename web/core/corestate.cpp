// SPDX-License-Identifier: GPL-3.0-or-later
#include "corestate.h"

namespace kovra {

namespace {

// The page keys its drawing on these names; the last return covers a value outside the four cases
// and falls back to "outline".
const char *lookName(RepeatMarker::Look look)
{
    switch (look) {
    case RepeatMarker::Look::Outline: return "outline";
    case RepeatMarker::Look::Background: return "background";
    case RepeatMarker::Look::StartIcon: return "start";
    case RepeatMarker::Look::EndIcon: return "end";
    }
    return "outline";
}

StepState stepState(const LightProgram &program, int index)
{
    // The step's own fields are read directly, while hasCount is asked of the program by index.
    const ProgramStep &step = program.step(index);
    const RepeatMarker::Appearance look = step.marker.appearance();
    // An empty optional color maps to -1; otherwise paletteIndex gives the step's palette
    // position.
    return {.color = step.color ? paletteIndex(*step.color) : -1,
            .time = step.timeCode,
            .timeEnabled = step.timeEnabled(),
            .marker = step.marker.text(),
            .look = lookName(look.look),
            .unpaired = look.unpaired,
            .hasCount = program.hasRepeatCount(index)};
}

SensorState sensorState(const SensorSettings &s)
{
    SensorState out{.lightThreshold = s.lightThreshold,
                    .soundShown = s.soundPanelShown,
                    .soundOn = s.soundOn,
                    .soundThreshold = s.soundThreshold,
                    .infraredShown = s.infraredPanelShown,
                    .infraredOn = s.infraredOn,
                    .lightSet = s.lightSensorSet()};
    // Each condition slot holds one char, 0 for an empty slot: 'b' becomes "b" and 0 becomes "",
    // so the page never receives a NUL character.
    for (std::size_t i = 0; i < out.slots.size(); ++i)
        out.slots[i] = s.conditionSlots[i] ? std::string(1, s.conditionSlots[i]) : std::string();
    return out;
}

} // namespace

ProgramState stateOf(const LightProgram &program)
{
    // The designated initialiser leaves steps default-constructed; the loop below fills them.
    ProgramState state{.modified = program.modified(), .sensors = sensorState(program.sensors())};
    // Every index from 0 to kStepCount - 1 is filled, matching the array's size.
    for (int i = 0; i < LightProgram::kStepCount; ++i)
        state.steps[static_cast<std::size_t>(i)] = stepState(program, i);
    return state;
}

} // namespace kovra
