// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The regions of the main window, as the window hands them to the helpers
// that take gestures (click-to-place, the keyboard, the screen reader's view).

namespace kovra {

class LightSensorPanel;
class Palette;
class ReportStrip;
class SensorSwitchPanel;
class StepStrip;
class TransferStrip;

struct EditorRegions {
    Palette *palette = nullptr;
    StepStrip *strip = nullptr;
    LightSensorPanel *light = nullptr;        // sensor control A
    SensorSwitchPanel *sound = nullptr;       // sensor control B
    SensorSwitchPanel *infrared = nullptr;    // sensor control C
    TransferStrip *transfer = nullptr;
    ReportStrip *report = nullptr;
};

} // namespace kovra
