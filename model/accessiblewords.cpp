// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/accessiblewords.h"

#include <string>

#include "model/lightprogram.h"
#include "model/timelist.h"

namespace kovra {

namespace {

using Kind = ControlId::Kind;

// Most phrases are translated in the kWords context; the carried tile's hint, a time's "on" and
// the marker tool tips use the other three contexts, which the windows' own texts share.
const char *const kWords = "kovra::ControlWords";
const char *const kPicker = "kovra::TilePicker";
const char *const kSpinner = "kovra::TimeSpinner";
const char *const kStrip = "kovra::StepStrip";

// The regions are indices 0 to 6; regionName names 0 to 5 and lets its default cover 6.
constexpr int kRegionCount = 7;

Phrase words(const char *text, std::vector<Phrase> args = {})
{
    return Phrase::words(text, std::move(args), kWords);
}

Phrase number(int n)
{
    return Phrase::literally(std::to_string(n));
}

// A threshold as the slider says it: "+2", "0", "-4".
Phrase signedNumber(int value)
{
    return Phrase::literally((value > 0 ? "+" : "") + std::to_string(value));
}

// How many controls of a kind there are.
int countOf(Kind kind)
{
    switch (kind) {
    case Kind::PaletteTile: return 10;
    case Kind::SensorTile:
    case Kind::Slot:
    case Kind::Switch: return 4;
    case Kind::Step:
    case Kind::Marker:
    case Kind::Time: return LightProgram::kStepCount;
    case Kind::Slider:
    case Kind::Icon: return 2;
    case Kind::Region: return kRegionCount;
    case Kind::Warning: return 1;
    }
    return 0;
}

bool exists(const ControlId &control)
{
    // Only indices in [0, countOf(kind)) exist; a negative or too-large index makes of() and
    // name() return empty.
    return control.index >= 0 && control.index < countOf(control.kind);
}

PaletteTile tileOf(const ControlId &control)
{
    // The same index means different tiles for the two kinds: sensor tiles come from
    // PaletteTile::ledA, palette tiles from PaletteTile::led.
    return control.kind == Kind::SensorTile ? PaletteTile::ledA(control.index) : PaletteTile::led(control.index);
}

Phrase slotName(int slot)
{
    // Slots come in pairs per condition: even slots are the light sensor and odd slots the LED
    // response. For example, slot 3 gives condition 3 / 2 + 1 = 2 and 3 % 2 = 1, so "Condition 2,
    // LED response".
    return words("Condition %1, %2", {number(slot / 2 + 1), words(slot % 2 == 0 ? "Light sensor" : "LED response")});
}

} // namespace

Phrase AccessibleWords::colour(LightColor color)
{
    // The colour's own name is the translation key, so every colour needs an entry in the kWords
    // context.
    return Phrase::words(std::string(colorName(color)), {}, kWords);
}

Phrase AccessibleWords::sensorLetter(char letter)
{
    // Only 'a' to 'd' have words; any other letter, including none, is spoken as "empty".
    switch (letter) {
    case 'a': return words("Bright");
    case 'b': return words("Dark");
    case 'c': return words("Flash");
    case 'd': return words("Lights-out");
    default: return words("empty");
    }
}

Phrase AccessibleWords::tile(const PaletteTile &tile)
{
    // The checks run in this order: colour, then sensor letter, then the two repeat tiles. A tile
    // that matches none of them gets an empty phrase.
    if (const auto color = tile.color())
        return colour(*color);
    if (const auto letter = tile.sensorLetter())
        return sensorLetter(*letter);
    if (tile == PaletteTile::repeatStart())
        return words("Repeat start");
    if (tile == PaletteTile::repeatEnd())
        return words("Repeat end");
    return {};
}

Phrase AccessibleWords::tileGroup(const PaletteTile &tile)
{
    if (tile.color())
        return words("L E D Color");
    // Letters 'a' and 'b' belong to the light sensor group and 'c' and 'd' to the LED response
    // group. A tile with neither a colour nor a letter counts as a repeat setting.
    if (const auto letter = tile.sensorLetter())
        return words(*letter <= 'b' ? "Light sensor" : "LED response");
    return words("Repeat setting");
}

Phrase AccessibleWords::timeText(int timeCode, char decimal)
{
    // A blank time is spoken as a literal empty text and is not translated, which matches the
    // empty spinner.
    if (timeCode == TimeList::kBlank)
        return Phrase::literally("");
    // The spinner's context is used so that the word is the same one the spinner itself shows.
    if (TimeList::isOn(timeCode))
        return Phrase::words("on", {}, kSpinner);
    return Phrase::literally(TimeList::textAt(timeCode, decimal));
}

Phrase AccessibleWords::timeValue(int timeCode, char decimal)
{
    if (timeCode == TimeList::kBlank)
        return words("no time");
    if (TimeList::isOn(timeCode))
        return words("on");
    // For example, with decimal ',' a code whose text is "1,5" becomes "1,5 seconds".
    return words("%1 seconds", {Phrase::literally(TimeList::textAt(timeCode, decimal))});
}

Phrase AccessibleWords::stepValue(const ProgramStep &step, char decimal)
{
    // A step without a colour is "empty" whatever its time code holds.
    if (!step.color)
        return words("empty");
    return words("%1, %2", {colour(*step.color), timeValue(step.timeCode, decimal)});
}

Phrase AccessibleWords::markerValue(const std::string &text, bool unpaired)
{
    if (text.empty())
        return words("none");
    Phrase value;
    // Text "1" gets the singular wording; any other count is passed through literally into the
    // plural sentence.
    if (text == RepeatMarker::kStartText)
        value = words("Repeat start");
    else if (text == RepeatMarker::kContinuousText)
        value = words("Continuous");
    else if (text == "1")
        value = words("Repeat 1 time");
    else
        value = words("Repeat %1 times", {Phrase::literally(text)});
    if (!unpaired)
        return value;
    // The untranslated "%1%2" only joins the two translated parts, so the unpaired note is
    // translated as its own piece.
    return Phrase::literally("%1%2", {value, words(", not paired")});
}

Phrase AccessibleWords::markerTip(const std::string &text, bool unpaired)
{
    const auto tip = [](const char *said, std::vector<Phrase> args = {}) {
        return Phrase::words(said, std::move(args), kStrip);
    };
    Phrase shown;
    if (text.empty())
        shown = tip("Drop a repeat marker here");
    else if (text == RepeatMarker::kStartText)
        shown = tip("Repeat start");
    else if (text == RepeatMarker::kContinuousText)
        shown = tip("Repeat: Continuous");
    else if (text == "1")
        shown = tip("Repeat: 1 time");
    else
        shown = tip("Repeat: %1 times", {Phrase::literally(text)});
    if (!unpaired)
        return shown;
    // This mirrors markerValue, but in the strip's context and with the note in parentheses.
    return Phrase::literally("%1%2", {shown, tip(" (not paired)")});
}

Phrase AccessibleWords::switchName(bool sound, bool on)
{
    if (sound)
        return words(on ? "Sound sensor ON" : "Sound sensor OFF");
    return words(on ? "Infrared sensor ON" : "Infrared sensor OFF");
}

Phrase AccessibleWords::sliderName(bool light)
{
    return words(light ? "Light sensor threshold" : "Sound sensor threshold");
}

Phrase AccessibleWords::regionName(int region)
{
    switch (region) {
    case 0: return words("Palette");
    case 1: return words("Program control");
    case 2: return words("Sensor control A");
    case 3: return words("Sensor control B");
    case 4: return words("Sensor control C");
    case 5: return words("Data transfer");
    default: return words("Text display & report");
    }
}

Phrase AccessibleWords::carrying(const PaletteTile &tile)
{
    return Phrase::words("Carrying %1 – Esc puts it down", {AccessibleWords::tile(tile)}, kPicker);
}

Phrase AccessibleWords::name(const ControlId &control)
{
    if (!exists(control))
        return {};
    const int i = control.index;
    switch (control.kind) {
    case Kind::PaletteTile:
    case Kind::SensorTile: return tile(tileOf(control));
    case Kind::Step: return words("Step %1", {number(i + 1)});
    case Kind::Marker: return words("Marker %1", {number(i + 1)});
    case Kind::Time: return words("Time %1", {number(i + 1)});
    case Kind::Slot: return slotName(i);
    // Switches 0 and 1 are sound and 2 and 3 infrared; even indices are the ON switch. For
    // example, index 3 gives "Infrared sensor OFF".
    case Kind::Switch: return switchName(i < 2, i % 2 == 0);
    // Slider 1 is the light threshold and slider 0 the sound threshold, the same mapping that of()
    // uses for the value.
    case Kind::Slider: return sliderName(i == 1);
    // Icon 0 is named after the data transfer region and icon 1 after the text display region.
    case Kind::Icon: return regionName(i == 0 ? 5 : 6);
    case Kind::Region: return regionName(i);
    case Kind::Warning: return words("Warning");
    }
    return {};
}

AccessibleText AccessibleWords::of(const LightProgram &program, const ControlId &control, const Situation &situation)
{
    if (!exists(control))
        return {};
    AccessibleText text{name(control), {}, {}};
    const int i = control.index;
    switch (control.kind) {
    case Kind::PaletteTile:
    case Kind::SensorTile: {
        const PaletteTile tile = tileOf(control);
        // Only the tile that is being carried gives the put-down hint; every other tile gives its
        // palette group.
        text.description = situation.carried == tile ? carrying(tile) : tileGroup(tile);
        break;
    }
    case Kind::Step:
        text.value = stepValue(program.step(i), situation.decimal);
        text.description = text.value;
        break;
    case Kind::Marker: {
        const RepeatMarker &marker = program.step(i).marker;
        text.value = markerValue(marker.text(), marker.appearance().unpaired);
        text.description = text.value;
        break;
    }
    case Kind::Time:
        text.value = timeText(program.step(i).timeCode, situation.decimal);
        text.description = timeValue(program.step(i).timeCode, situation.decimal);
        break;
    case Kind::Slot:
        // The slot's stored letter goes through sensorLetter, so an unset letter is spoken as
        // "empty".
        text.value = sensorLetter(program.sensors().conditionSlots[static_cast<std::size_t>(i)]);
        text.description = text.value;
        break;
    case Kind::Slider: {
        const SensorSettings &sensors = program.sensors();
        // A slider has a value but no description; its sign is shown explicitly, for example "+2".
        text.value = signedNumber(i == 1 ? sensors.lightThreshold : sensors.soundThreshold);
        break;
    }
    // Icons, regions and the warning are described by their name alone.
    default:
        break;
    }
    return text;
}

} // namespace kovra
