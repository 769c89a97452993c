// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/controlid.h"

#include <array>
#include <utility>

namespace kovra {

namespace {

// There is one entry per Kind, and the count of 11 must grow whenever Kind grows. Both lookups
// scan this table from the start.
constexpr std::array<std::pair<ControlId::Kind, const char *>, 11> kKindNames{{
    {ControlId::Kind::PaletteTile, "paletteTile"},
    {ControlId::Kind::SensorTile, "sensorTile"},
    {ControlId::Kind::Step, "step"},
    {ControlId::Kind::Marker, "marker"},
    {ControlId::Kind::Time, "time"},
    {ControlId::Kind::Slot, "slot"},
    {ControlId::Kind::Switch, "switch"},
    {ControlId::Kind::Slider, "slider"},
    {ControlId::Kind::Icon, "icon"},
    {ControlId::Kind::Region, "region"},
    {ControlId::Kind::Warning, "warning"},
}};

} // namespace

std::string ControlId::kindName(Kind kind)
{
    // A kind that has no entry gives an empty string.
    for (const auto &[value, name] : kKindNames) {
        if (value == kind)
            return name;
    }
    return {};
}

std::optional<ControlId::Kind> ControlId::kindNamed(const std::string &name)
{
    // Names are matched exactly and case-sensitively; an unknown name gives nullopt.
    for (const auto &[value, known] : kKindNames) {
        if (name == known)
            return value;
    }
    return std::nullopt;
}

} // namespace kovra
