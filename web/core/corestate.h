// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the page draws, as embind value objects: a step, the sensors, the
// whole program, and the moment the preview shows.

#include <array>
#include <string>

#include "model/lightprogram.h"

namespace kovra {

struct StepState {
    int color = -1;        // palette index 0..7, -1 for an empty step
    int time = 0;          // position in the time list
    bool timeEnabled = false;
    std::string marker;    // the marker's text
    std::string look;      // "outline", "background", "start" or "end"
    bool unpaired = false;
    bool hasCount = false; // the cycle dialog opens for it
};

struct SensorState {
    std::array<std::string, 4> slots; // "a".."d" or "" for each condition slot
    int lightThreshold = 0;
    bool soundShown = false;
    bool soundOn = false;
    int soundThreshold = 0;
    bool infraredShown = false;
    bool infraredOn = false;
    bool lightSet = false;
};

struct ProgramState {
    bool modified = false;
    std::array<StepState, LightProgram::kStepCount> steps;
    SensorState sensors;
};

// What shows at a moment of the program's play. Outside a repeat bracket
// round is 0; count is -1 for a bracket without end; remainingMs -1 while held.
struct PlayedMoment {
    bool ended = true;
    int step = 0;
    int color = 0;
    double startMs = 0;
    double remainingMs = -1;
    double round = 0; // a bracket without end counts on past any int
    int count = -1;
};

ProgramState stateOf(const LightProgram &program);

} // namespace kovra
