// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every edit a pupil can make to a program, declared once: its name, the
// arguments it takes, the rule it runs, and the undo step it makes (its name
// and whether it merges with the one before). The desktop's document, the
// editor's commands, the browser's bindings and the page's declarations are
// all built on this list, so an edit means the same in every shell.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "model/lightprogram.h"
#include "model/palettetile.h"
#include "model/phrase.h"

namespace kovra {

enum class EditKind : std::uint8_t {
    PlaceColor,
    ClearStep,
    InsertColumn,
    DeleteColumn,
    SetTimeCode,
    PressStep,
    PlaceMarker,
    RemoveMarker,
    PressMarkerPanel,
    SetRepeatCount,
    PlaceSensorTile,
    ClearSensorPair,
    PressSensorSlot,
    ToggleSoundPanel,
    ToggleInfraredPanel,
    ClickSound,
    ClickInfrared,
    SetLightThreshold,
    SetSoundThreshold,
    ResetProgram,
};

// One edit with its arguments; an edit reads only those its declaration names.
struct ProgramEdit {
    EditKind kind = EditKind::PressStep;
    int at = 0;          // the step, column or condition slot
    int value = 0;       // a time's position in the time list, or a slider's value
    PaletteTile tile{};  // the tile placed
    bool on = false;     // a switch's new state
    std::string chosen{}; // the cycle dialog's answer ("" when it was not asked or was cancelled)
};

// The arguments an edit takes, as bits.
enum EditArgument : unsigned {
    kEditAt = 1u << 0,
    kEditValue = 1u << 1,
    kEditTile = 1u << 2,
    kEditOn = 1u << 3,
    kEditChosen = 1u << 4,
};

// What the program answered.
struct EditAnswer {
    bool accepted = true; // false: a slider value out of range, nothing changed
    LightProgram::MarkerDrop drop = LightProgram::MarkerDrop::Ignored; // a marker tile's drop
};

// An edit's undo step: its name (empty for a press, which changes no content
// and so makes no step) and its merge key (see ProgramHistory).
struct EditStep {
    Phrase name;
    int mergeKey = 0;
};

struct EditDeclaration {
    EditKind kind;
    std::string_view name;  // "placeColor": how the page and the history's tests name it
    unsigned arguments;     // EditArgument bits
    EditAnswer (*apply)(LightProgram &, const ProgramEdit &);
    EditStep (*step)(const ProgramEdit &, const LightProgram &before);
};

// Every edit, in EditKind's order.
std::span<const EditDeclaration> programEdits();
const EditDeclaration &declarationOf(EditKind kind);
// The edit of that name; nullptr for none.
const EditDeclaration *declarationNamed(std::string_view name);

// Runs edit's rule on program.
EditAnswer applyEdit(LightProgram &program, const ProgramEdit &edit);
// The undo step edit makes, named from the program as it was before it.
EditStep editStep(const ProgramEdit &edit, const LightProgram &before);

} // namespace kovra
