// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/keymap.h"

#include <array>
#include <utility>

namespace kovra {

namespace {

using Kind = ControlId::Kind;

// One entry for each of the 14 KeyCommand values, searched both ways by commandName and
// commandNamed.
constexpr std::array<std::pair<KeyCommand, const char *>, 14> kCommandNames{{
    {KeyCommand::None, "none"},
    {KeyCommand::Absorb, "absorb"},
    {KeyCommand::MoveBy, "moveBy"},
    {KeyCommand::MoveToFirst, "moveToFirst"},
    {KeyCommand::MoveToLast, "moveToLast"},
    {KeyCommand::MoveRow, "moveRow"},
    {KeyCommand::Activate, "activate"},
    {KeyCommand::Clear, "clear"},
    {KeyCommand::OpenPopup, "openPopup"},
    {KeyCommand::PlaceColour, "placeColour"},
    {KeyCommand::PutDown, "putDown"},
    {KeyCommand::ChangeBy, "changeBy"},
    {KeyCommand::ChangeToMinimum, "changeToMinimum"},
    {KeyCommand::ChangeToMaximum, "changeToMaximum"},
}};

// A slider's page keys move it by this much.
constexpr int kSliderPage = 2;
// The digit keys "1".."8" stand for the palette's first eight colours.
constexpr int kPaletteColours = 8;

KeyAction act(KeyCommand command, int amount = 0)
{
    return {command, amount};
}

bool isMenuKey(const KeyStroke &stroke)
{
    // F10 counts only with Shift held.
    return stroke.key == "ContextMenu" || (stroke.key == "F10" && stroke.shift);
}

bool isActivateKey(const std::string &key)
{
    return key == "Space" || key == "Enter";
}

bool isDeleteKey(const std::string &key)
{
    return key == "Delete" || key == "Backspace";
}

// The regions and the warning picture are read, not operated.
bool takesKeys(Kind kind)
{
    return kind != Kind::Region && kind != Kind::Warning;
}

bool hasPopup(Kind kind)
{
    return kind == Kind::Step || kind == Kind::Time || kind == Kind::Marker || kind == Kind::Slot;
}

bool hasDelete(Kind kind)
{
    return kind == Kind::Step || kind == Kind::Marker || kind == Kind::Slot;
}

// The spin button's own keys; its first half, up or left, steps up.
KeyAction spinnerKey(const std::string &key)
{
    // The reverse of a slider: Left steps the spinner up, Right steps it down.
    if (key == "ArrowUp" || key == "ArrowLeft")
        return act(KeyCommand::ChangeBy, 1);
    if (key == "ArrowDown" || key == "ArrowRight")
        return act(KeyCommand::ChangeBy, -1);
    if (key == "Home")
        return act(KeyCommand::ChangeToMinimum);
    if (key == "End")
        return act(KeyCommand::ChangeToMaximum);
    return {};
}

// A row of tiles or a pair of switches: both arrow pairs walk it.
KeyAction groupKey(const std::string &key)
{
    if (key == "ArrowLeft" || key == "ArrowUp")
        return act(KeyCommand::MoveBy, -1);
    if (key == "ArrowRight" || key == "ArrowDown")
        return act(KeyCommand::MoveBy, 1);
    if (key == "Home")
        return act(KeyCommand::MoveToFirst);
    if (key == "End")
        return act(KeyCommand::MoveToLast);
    return {};
}

// The digit's palette colour, 0..7 for "1".."8"; -1 for any other key.
int paletteColour(const std::string &key)
{
    // Only one character from '1' to '8' counts: "3" gives 2, while "0", "9" and "10" give -1.
    if (key.size() != 1 || key[0] < '1' || key[0] >= '1' + kPaletteColours)
        return -1;
    return key[0] - '1';
}

// The step strip: a row of markers above a row of steps above the times.
KeyAction stripKey(Kind kind, const std::string &key)
{
    if (key == "ArrowLeft")
        return act(KeyCommand::MoveBy, -1);
    if (key == "ArrowRight")
        return act(KeyCommand::MoveBy, 1);
    if (key == "Home")
        return act(KeyCommand::MoveToFirst);
    if (key == "End")
        return act(KeyCommand::MoveToLast);
    // A page key moves by kColumnsPerPage (8) columns, stopping at the ends like the other moves.
    if (key == "PageUp")
        return act(KeyCommand::MoveBy, -KeyMap::kColumnsPerPage);
    if (key == "PageDown")
        return act(KeyCommand::MoveBy, KeyMap::kColumnsPerPage);
    if (key == "ArrowUp")   // nothing above the markers
        return kind == Kind::Marker ? act(KeyCommand::Absorb) : act(KeyCommand::MoveRow, -1);
    if (key == "ArrowDown")
        return act(KeyCommand::MoveRow, 1);
    // Only a step takes a colour digit; on a marker the digit falls through to None.
    if (const int colour = paletteColour(key); kind == Kind::Step && colour >= 0)
        return act(KeyCommand::PlaceColour, colour);
    return {};
}

KeyAction sliderKey(const std::string &key)
{
    if (key == "ArrowUp" || key == "ArrowRight")
        return act(KeyCommand::ChangeBy, 1);
    if (key == "ArrowDown" || key == "ArrowLeft")
        return act(KeyCommand::ChangeBy, -1);
    // The page keys move the slider by kSliderPage (2) steps.
    if (key == "PageUp")
        return act(KeyCommand::ChangeBy, kSliderPage);
    if (key == "PageDown")
        return act(KeyCommand::ChangeBy, -kSliderPage);
    if (key == "Home")
        return act(KeyCommand::ChangeToMinimum);
    if (key == "End")
        return act(KeyCommand::ChangeToMaximum);
    return {};
}

} // namespace

KeyAction KeyMap::forWindow(const KeyStroke &stroke)
{
    // Esc puts the carried tile down wherever the focus is, whatever is held.
    if (stroke.key == "Escape")
        return act(KeyCommand::PutDown);
    return {};
}

KeyAction KeyMap::forControl(ControlId::Kind kind, const KeyStroke &stroke)
{
    // The order matters. Window keys come first, so Esc also works on regions. The menu key is
    // checked before the spinner, so Shift+F10 opens a time's popup. The spinner is checked before
    // the modifier test, so its keys work with Ctrl or Alt held. The modifier test comes before
    // the other keys, so shortcuts pass on.
    if (const KeyAction anywhere = forWindow(stroke); anywhere.command != KeyCommand::None)
        return anywhere;
    if (!takesKeys(kind))
        return {};
    if (isMenuKey(stroke))
        return hasPopup(kind) ? act(KeyCommand::OpenPopup) : KeyAction{};
    if (kind == Kind::Time)
        return spinnerKey(stroke.key);
    if (stroke.command)
        return {};   // the window's shortcuts
    if (isActivateKey(stroke.key)) {
        // One gesture per press; a slider has none, yet keeps the key.
        if (kind == Kind::Slider || stroke.repeat)
            return act(KeyCommand::Absorb);
        return act(KeyCommand::Activate);
    }
    if (isDeleteKey(stroke.key))
        return hasDelete(kind) ? act(KeyCommand::Clear) : KeyAction{};
    switch (kind) {
    case Kind::PaletteTile:
    case Kind::SensorTile:
    case Kind::Slot:
    case Kind::Switch: return groupKey(stroke.key);
    case Kind::Step:
    case Kind::Marker: return stripKey(kind, stroke.key);
    case Kind::Slider: return sliderKey(stroke.key);
    // Icons land here: they take Space, Enter and Esc but no arrows.
    default: return {};
    }
}

std::string KeyMap::commandName(KeyCommand command)
{
    // A linear search; an unlisted value gives "".
    for (const auto &[value, name] : kCommandNames) {
        if (value == command)
            return name;
    }
    return {};
}

std::optional<KeyCommand> KeyMap::commandNamed(const std::string &name)
{
    for (const auto &[value, known] : kCommandNames) {
        // An exact, case-sensitive match.
        if (name == known)
            return value;
    }
    return std::nullopt;
}

} // namespace kovra
