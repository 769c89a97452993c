// SPDX-License-Identifier: GPL-3.0-or-later
#include "palettetile.h"

#include <charconv>

namespace kovra {

// Led tiles run 0..9: eight colours, then the repeat start (8) and the repeat end (9).
// Light-sensor tiles run 0..3. Any group other than Led is held to the second range.
bool PaletteTile::isValid() const
{
    if (group == Group::Led)
        return index >= 0 && index <= 9;
    return index >= 0 && index <= 3;
}

// Only the eight colour tiles carry a colour. The two marker tiles, 8 and 9, and every sensor tile
// give none.
std::optional<LightColor> PaletteTile::color() const
{
    if (group == Group::Led && index >= 0 && index < 8)
        return kPaletteColors[static_cast<std::size_t>(index)];
    return std::nullopt;
}

std::optional<char> PaletteTile::sensorLetter() const
{
    if (group == Group::LedA && index >= 0 && index <= 3)
        return static_cast<char>('a' + index);
    return std::nullopt;
}

// The checks run in order: colour name, then the start marker's "-1" and the end marker's "1",
// then a sensor letter. An invalid tile yields an empty tag.
std::string PaletteTile::tag() const
{
    if (auto c = color())
        return std::string(colorName(*c));
    if (group == Group::Led && index == 8)
        return "-1";
    if (group == Group::Led && index == 9)
        return "1";
    if (auto letter = sensorLetter())
        return std::string(1, *letter);
    return {};
}

std::string PaletteTile::key() const
{
    return (group == Group::Led ? "led:" : "ledA:") + std::to_string(index);
}

std::optional<PaletteTile> PaletteTile::fromKey(const std::string &key)
{
    const auto colon = key.find(':');
    if (colon == std::string::npos)
        return std::nullopt;
    const std::string prefix = key.substr(0, colon);
    PaletteTile tile;
    if (prefix == "led")
        tile.group = Group::Led;
    else if (prefix == "ledA")
        tile.group = Group::LedA;
    else
        return std::nullopt;
    const char *first = key.data() + colon + 1;
    const char *last = key.data() + key.size();
    auto [end, ec] = std::from_chars(first, last, tile.index);
    // from_chars accepts a leading minus, so "led:-1" parses and is then refused by isValid.
    // "led:", "led:3x" and "led:10" are refused as well.
    if (ec != std::errc() || end != last || first == last || !tile.isValid())
        return std::nullopt;
    return tile;
}

} // namespace kovra
