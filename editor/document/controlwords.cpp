// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/controlwords.h"

#include "controls/decimalseparator.h"
#include "model/lightprogram.h"
#include "model/timelist.h"

namespace kovra {

QString ControlWords::colour(LightColor color)
{
    switch (color) {
    case LightColor::White: return tr("White");
    case LightColor::Red: return tr("Red");
    case LightColor::Yellow: return tr("Yellow");
    case LightColor::Green: return tr("Green");
    case LightColor::LightBlue: return tr("Light Blue");
    case LightColor::Blue: return tr("Blue");
    case LightColor::Purple: return tr("Purple");
    case LightColor::LightsOff: return tr("Lights off");
    }
    return {};
}

QString ControlWords::sensorLetter(char letter)
{
    switch (letter) {
    case 'a': return tr("Bright");
    case 'b': return tr("Dark");
    case 'c': return tr("Flash");
    case 'd': return tr("Lights-out");
    default: return tr("empty");
    }
}

QString ControlWords::tile(const PaletteTile &tile)
{
    if (const auto color = tile.color())
        return colour(*color);
    if (const auto letter = tile.sensorLetter())
        return sensorLetter(*letter);
    if (tile == PaletteTile::repeatStart())
        return tr("Repeat start");
    if (tile == PaletteTile::repeatEnd())
        return tr("Repeat end");
    return {};
}

QString ControlWords::tileGroup(const PaletteTile &tile)
{
    if (tile.color())
        return tr("L E D Color");
    if (const auto letter = tile.sensorLetter())
        return *letter <= 'b' ? tr("Light sensor") : tr("LED response");
    return tr("Repeat setting");
}

QString ControlWords::stepName(int step)
{
    return tr("Step %1").arg(step + 1);
}

QString ControlWords::timeValue(int timeCode)
{
    if (timeCode == TimeList::kBlank)
        return tr("no time");
    if (TimeList::isOn(timeCode))
        return tr("on");
    return tr("%1 seconds").arg(QString::fromStdString(TimeList::textAt(timeCode, systemDecimalSeparator())));
}

QString ControlWords::stepValue(const LightProgram &program, int step)
{
    const ProgramStep &s = program.step(step);
    if (!s.color)
        return tr("empty");
    return tr("%1, %2", "a step: its colour, then its time").arg(colour(*s.color), timeValue(s.timeCode));
}

QString ControlWords::markerName(int column)
{
    return tr("Marker %1").arg(column + 1);
}

QString ControlWords::markerValue(const RepeatMarker &marker)
{
    QString value;
    if (marker.isEmpty())
        value = tr("none");
    else if (marker.isStartText())
        value = tr("Repeat start");
    else if (marker.isContinuous())
        value = tr("Continuous");
    else if (marker.text() == "1")
        value = tr("Repeat 1 time");
    else
        value = tr("Repeat %1 times").arg(QString::fromStdString(marker.text()));
    if (!marker.isEmpty() && marker.appearance().unpaired)
        value += tr(", not paired");
    return value;
}

QString ControlWords::timeName(int step)
{
    return tr("Time %1").arg(step + 1);
}

QString ControlWords::slotName(int slot)
{
    return tr("Condition %1, %2", "a condition slot: its condition, then its kind")
        .arg(slot / 2 + 1)
        .arg(slot % 2 == 0 ? tr("Light sensor") : tr("LED response"));
}

QString ControlWords::switchName(bool sound, bool on)
{
    if (sound)
        return on ? tr("Sound sensor ON") : tr("Sound sensor OFF");
    return on ? tr("Infrared sensor ON") : tr("Infrared sensor OFF");
}

QString ControlWords::sliderName(bool light)
{
    return light ? tr("Light sensor threshold") : tr("Sound sensor threshold");
}

} // namespace kovra
