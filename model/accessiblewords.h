// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader hears for each of the editor's controls, decided once
// for the desktop and the browser: a name, a description and a value, as
// phrases each shell renders in its language (translation context
// kovra::ControlWords, the carried tile's hint kovra::TilePicker and a time's
// "on" kovra::TimeSpinner, which the windows' own texts use too).
//
// Names use the window's own words: palette tiles after their tile ("Red",
// "Repeat start", "Bright"), "Step N", "Marker N", "Time N", "Condition 1,
// Light sensor", the switches' and sliders' captions, the regions' titles.
// A step, marker or slot says its content as its value and again as its
// description, which is what screen readers speak for a button; a time says
// the spinner's text as its value and the seconds in words as its
// description; a slider says its signed value; a tile says the palette group
// it sits in, or how to put it down while it is carried.

#include <optional>
#include <string>

#include "model/controlid.h"
#include "model/lightcolor.h"
#include "model/palettetile.h"
#include "model/phrase.h"

namespace kovra {

class LightProgram;
struct ProgramStep;

struct AccessibleText {
    Phrase name;
    Phrase description;
    Phrase value;

    friend bool operator==(const AccessibleText &, const AccessibleText &) = default;
};

class AccessibleWords final {
public:
    // What the shell knows beside the program.
    struct Situation {
        char decimal = '.';                    // the language's decimal separator
        std::optional<PaletteTile> carried;    // the tile picked up for click-to-place
    };

    // Everything said for the control; nothing for an index out of range.
    static AccessibleText of(const LightProgram &program, const ControlId &control, const Situation &situation);
    // The control's name alone, which no state changes.
    static Phrase name(const ControlId &control);

    // The pieces, also for tool tips and the undo steps' names.
    static Phrase colour(LightColor color);
    static Phrase tile(const PaletteTile &tile);
    static Phrase tileGroup(const PaletteTile &tile);   // "L E D Color", "Light sensor" ...
    static Phrase sensorLetter(char letter);            // "Bright" .. "Lights-out", "empty" for none
    static Phrase stepValue(const ProgramStep &step, char decimal);   // "Red, 1.5 seconds", "empty"
    static Phrase markerValue(const std::string &text, bool unpaired);   // "Repeat 3 times", "none" ...
    static Phrase timeText(int timeCode, char decimal);    // what the spinner shows: "1.5", "on", ""
    static Phrase timeValue(int timeCode, char decimal);   // "1.5 seconds", "on", "no time"
    static Phrase switchName(bool sound, bool on);
    // A marker panel's tool tip: "Drop a repeat marker here", "Repeat: 3 times" ...
    static Phrase markerTip(const std::string &text, bool unpaired);
    static Phrase sliderName(bool light);
    static Phrase regionName(int region);               // ControlId::Kind::Region's index
    static Phrase carrying(const PaletteTile &tile);    // "Carrying Red – Esc puts it down"
};

} // namespace kovra
