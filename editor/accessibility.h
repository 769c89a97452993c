// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader hears. The window's self-drawn controls get Qt
// accessibility interfaces (role, name, value, state, actions), built by a
// factory that knows them by their object names, so a control reads the same
// wherever it is asked for. Names use the window's own words: palette tiles
// are buttons called after their tile ("Red", "Repeat start", "Bright"), each
// step is "Step N" with its value as a sentence ("Red, 1.5 seconds"), each
// marker panel "Marker N" ("Repeat 3 times"), each time spinner "Time N".
// Values come from the program, so what is heard is what is saved and sent.

#include <QCoreApplication>
#include <QString>

#include "model/lightcolor.h"
#include "model/palettetile.h"

namespace kovra {

class LightProgram;
class MainWindow;
class RepeatMarker;

namespace accessibility {

// The factory for the editor's controls; runs once per process (also on its
// own as the application starts).
void installFactory();

// Announces to assistive technology what the window's document changes: the
// steps' and markers' values, the sensor settings, the sliders.
void attach(MainWindow &window);

} // namespace accessibility

// The words for tiles, steps, markers and slots, translated: what the
// screen reader speaks and the tool tips show, so the two never differ.
class ControlWords final {
    Q_DECLARE_TR_FUNCTIONS(kovra::ControlWords)

public:
    static QString colour(LightColor color);
    static QString tile(const PaletteTile &tile);
    // The group title a palette tile sits under ("L E D Color", "Light sensor" ...).
    static QString tileGroup(const PaletteTile &tile);
    static QString sensorLetter(char letter);   // "Bright" .. "Lights-out", "empty" for none

    static QString stepName(int step);
    static QString stepValue(const LightProgram &program, int step);
    static QString markerName(int column);
    static QString markerValue(const RepeatMarker &marker);
    static QString timeName(int step);
    static QString timeValue(int timeCode);   // "1.5 seconds", "on", "no time"
    static QString slotName(int slot);
    static QString switchName(bool sound, bool on);
    static QString sliderName(bool light);
};

} // namespace kovra
