// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The words for the window's controls in the window's language: the core's
// (model/accessiblewords.h), which the browser says too, translated here. What
// a screen reader speaks, the tool tips and the names of undo steps come from
// them, so they never differ.

#include <QCoreApplication>
#include <QString>

#include <optional>

#include "model/accessiblewords.h"
#include "model/lightcolor.h"
#include "model/palettetile.h"
#include "model/phrase.h"

namespace kovra {

class LightProgram;
class RepeatMarker;

class ControlWords final {
    Q_DECLARE_TR_FUNCTIONS(kovra::ControlWords)

public:
    // A phrase of the core's in the window's language.
    static QString text(const Phrase &phrase);
    // What the window knows beside the program: its locale's decimal separator
    // and the tile carried for click-to-place.
    static AccessibleWords::Situation situation(std::optional<PaletteTile> carried = std::nullopt);

    static QString colour(LightColor color);
    static QString tile(const PaletteTile &tile);
    static QString sensorLetter(char letter);   // "Bright" .. "Lights-out", "empty" for none
    static QString stepValue(const LightProgram &program, int step);
    static QString markerValue(const RepeatMarker &marker);
};

} // namespace kovra
