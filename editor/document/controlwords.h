// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The words for the window's controls, translated: what a screen reader
// speaks, the tool tips and the names of undo steps, so they never differ.

#include <QCoreApplication>
#include <QString>

#include "model/lightcolor.h"
#include "model/palettetile.h"

namespace kovra {

class LightProgram;
class RepeatMarker;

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
