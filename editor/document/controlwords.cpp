// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/controlwords.h"

#include "controls/decimalseparator.h"
#include "model/lightprogram.h"

namespace kovra {

namespace {

// The core's words (model/accessiblewords.cpp), listed for lupdate.
[[maybe_unused]] const char *const kCoreWords[] = {
    QT_TRANSLATE_NOOP("kovra::ControlWords", "White"),
    QT_TRANSLATE_NOOP("kovra::ControlWords", "Red"),
    QT_TRANSLATE_NOOP("kovra::ControlWords", "Yellow"),
    QT_TRANSLATE_NOOP("kovra::ControlWords", "Green"),
    QT_TRANSLATE_NOOP("kovra::ControlWords", "Light Blue"),
    QT_TRANSLATE_NOOP("kovra::ControlWords", "Blue"),
    QT_TRANSLATE_NOOP("kovra::ControlWords", "Purple"),
    QT_TRANSLATE_NOOP("kovra::ControlWords", "Lights off"),
    QT_TRANSLATE_NOOP("kovra::ControlWords", "Bright"),
    QT_TRANSLATE_NOOP("kovra::ControlWords", "Dark"),
    QT_TRANSLATE_NOOP("kovra::ControlWords", "Flash"),
    QT_TRANSLATE_NOOP("kovra::ControlWords", "Lights-out"),
    QT_TRANSLATE_NOOP("kovra::ControlWords", "empty"),
    QT_TRANSLATE_NOOP("kovra::ControlWords", "Repeat start"),
    QT_TRANSLATE_NOOP("kovra::ControlWords", "Repeat end"),
    QT_TRANSLATE_NOOP("kovra::ControlWords", "L E D Color"),
    QT_TRANSLATE_NOOP("kovra::ControlWords", "Light sensor"),
    QT_TRANSLATE_NOOP("kovra::ControlWords", "LED response"),
    QT_TRANSLATE_NOOP("kovra::ControlWords", "Repeat setting"),
    QT_TRANSLATE_NOOP("kovra::ControlWords", "Step %1"),
    QT_TRANSLATE_NOOP("kovra::ControlWords", "no time"),
    QT_TRANSLATE_NOOP("kovra::ControlWords", "on"),
    QT_TRANSLATE_NOOP("kovra::ControlWords", "%1 seconds"),
    //: a step: its colour, then its time
    QT_TRANSLATE_NOOP("kovra::ControlWords", "%1, %2"),
    QT_TRANSLATE_NOOP("kovra::ControlWords", "Marker %1"),
    QT_TRANSLATE_NOOP("kovra::ControlWords", "none"),
    QT_TRANSLATE_NOOP("kovra::ControlWords", "Continuous"),
    QT_TRANSLATE_NOOP("kovra::ControlWords", "Repeat 1 time"),
    QT_TRANSLATE_NOOP("kovra::ControlWords", "Repeat %1 times"),
    QT_TRANSLATE_NOOP("kovra::ControlWords", ", not paired"),
    QT_TRANSLATE_NOOP("kovra::ControlWords", "Time %1"),
    //: a condition slot: its condition, then its kind
    QT_TRANSLATE_NOOP("kovra::ControlWords", "Condition %1, %2"),
    QT_TRANSLATE_NOOP("kovra::ControlWords", "Sound sensor ON"),
    QT_TRANSLATE_NOOP("kovra::ControlWords", "Sound sensor OFF"),
    QT_TRANSLATE_NOOP("kovra::ControlWords", "Infrared sensor ON"),
    QT_TRANSLATE_NOOP("kovra::ControlWords", "Infrared sensor OFF"),
    QT_TRANSLATE_NOOP("kovra::ControlWords", "Light sensor threshold"),
    QT_TRANSLATE_NOOP("kovra::ControlWords", "Sound sensor threshold"),
    QT_TRANSLATE_NOOP("kovra::ControlWords", "Palette"),
    QT_TRANSLATE_NOOP("kovra::ControlWords", "Program control"),
    QT_TRANSLATE_NOOP("kovra::ControlWords", "Sensor control A"),
    QT_TRANSLATE_NOOP("kovra::ControlWords", "Sensor control B"),
    QT_TRANSLATE_NOOP("kovra::ControlWords", "Sensor control C"),
    QT_TRANSLATE_NOOP("kovra::ControlWords", "Data transfer"),
    QT_TRANSLATE_NOOP("kovra::ControlWords", "Text display & report"),
    QT_TRANSLATE_NOOP("kovra::ControlWords", "Warning"),
    QT_TRANSLATE_NOOP("kovra::TilePicker", "Carrying %1 – Esc puts it down"),
    QT_TRANSLATE_NOOP("kovra::StepStrip", "Drop a repeat marker here"),
    QT_TRANSLATE_NOOP("kovra::StepStrip", "Repeat start"),
    QT_TRANSLATE_NOOP("kovra::StepStrip", "Repeat: Continuous"),
    QT_TRANSLATE_NOOP("kovra::StepStrip", "Repeat: 1 time"),
    QT_TRANSLATE_NOOP("kovra::StepStrip", "Repeat: %1 times"),
    QT_TRANSLATE_NOOP("kovra::StepStrip", " (not paired)"),
};

} // namespace

// Turns a phrase into text in the window's language: render is given a translator and the default
// context kovra::ControlWords, and its result comes back as a QString.
QString ControlWords::text(const Phrase &phrase)
{
    // Bridges the phrases' std::string parts to Qt's C-string lookup; the pointers from c_str only
    // need to live for the duration of the call.
    const auto translate = [](const std::string &context, const std::string &source) {
        // Qt gives back the source text unchanged when no translation is found, so an untranslated
        // word still reads as its source.
        return QCoreApplication::translate(context.c_str(), source.c_str()).toStdString();
    };
    // fromStdString reads the rendered bytes as UTF-8, the same encoding toStdString produced in
    // the translator.
    return QString::fromStdString(phrase.render(translate, "kovra::ControlWords"));
}

// The carried tile is empty when nothing is being carried; the separator is read from the system
// on each call.
AccessibleWords::Situation ControlWords::situation(std::optional<PaletteTile> carried)
{
    // The braced list fills the Situation in field order: the separator first, then the carried
    // tile.
    return {systemDecimalSeparator(), carried};
}

// This and each builder below make a phrase in AccessibleWords and pass it through text, so every
// word gets the same lookup and context.
QString ControlWords::colour(LightColor color)
{
    return text(AccessibleWords::colour(color));
}

QString ControlWords::tile(const PaletteTile &tile)
{
    return text(AccessibleWords::tile(tile));
}

QString ControlWords::sensorLetter(char letter)
{
    return text(AccessibleWords::sensorLetter(letter));
}

// step is an index into the program; passing the system separator lets the step's time read in the
// locale's decimal form.
QString ControlWords::stepValue(const LightProgram &program, int step)
{
    return text(AccessibleWords::stepValue(program.step(step), systemDecimalSeparator()));
}

QString ControlWords::markerValue(const RepeatMarker &marker)
{
    // The words depend only on the marker's text and on whether it lacks a partner, both taken
    // from the marker as it stands now.
    return text(AccessibleWords::markerValue(marker.text(), marker.appearance().unpaired));
}

} // namespace kovra
