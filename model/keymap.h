// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The editor's keys, decided once for the desktop and the browser. A shell
// names the key it was given as a browser does ("ArrowLeft", "Home", "Enter",
// "Space", "Delete", "ContextMenu", "F10", "1" ...), says which modifiers were
// held and whether the key repeats, asks what the key means on the focused
// control, and carries out that command with its own widgets. Tab and
// Shift+Tab are not here: each shell's focus chain takes them.
//
// Inside a group (palette, sensor tiles, slots, a switch pair) the arrows,
// Home and End move and stop at the ends; along the step strip Page Up/Down
// move a page of columns and Up/Down change rows (markers, steps, times).
// Space or Enter is the control's main gesture, once per press; Delete or
// Backspace the popup's "&Delete"; the Menu key or Shift+F10 the popup; Esc
// puts the carried tile down anywhere. A time spinner keeps the keys of its
// spin button: Up and Left step up, Down and Right step down, Home and End
// go to its ends, with or without modifiers.

#include <optional>
#include <string>

#include "model/controlid.h"

namespace kovra {

struct KeyStroke {
    std::string key;        // as above; "" for a key the map has no name for
    bool shift = false;
    bool command = false;   // Ctrl, Alt or Meta held: the window's shortcuts
    bool repeat = false;    // sent again while the key is held
};

enum class KeyCommand {
    None,             // not the control's key: the shell passes it on
    Absorb,           // the control's key, with nothing to do
    MoveBy,           // amount places on in the group or along the strip's row, stopping at the ends
    MoveToFirst,
    MoveToLast,
    MoveRow,          // amount rows down the strip (up when negative), same column
    Activate,         // pick up, place, press, switch or ask the count, as a click does
    Clear,            // the popup's "&Delete"
    OpenPopup,        // the popup a right-click opens
    PlaceColour,      // the palette's colour amount (0..7) put straight on the step
    PutDown,          // the carried tile put down
    ChangeBy,         // the value amount steps up (down when negative), within its range
    ChangeToMinimum,
    ChangeToMaximum,
};

struct KeyAction {
    KeyCommand command = KeyCommand::None;
    int amount = 0;

    friend bool operator==(const KeyAction &, const KeyAction &) = default;
};

class KeyMap final {
public:
    // Columns a page key moves: about what the strip shows at once.
    static constexpr int kColumnsPerPage = 8;

    // What the key means with a control of that kind focused.
    static KeyAction forControl(ControlId::Kind kind, const KeyStroke &stroke);
    // What it means anywhere else in the editor's window.
    static KeyAction forWindow(const KeyStroke &stroke);

    static std::string commandName(KeyCommand command);   // "moveBy", "putDown" ...
    static std::optional<KeyCommand> commandNamed(const std::string &name);
};

} // namespace kovra
