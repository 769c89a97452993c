// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/programedit.h"

#include <array>
#include <string>
#include <vector>

#include "model/accessiblewords.h"
#include "model/programhistory.h"

namespace kovra {

namespace {

// Step names are translated in kovra::ProgramDocument; a tile or switch is
// named by the words a screen reader hears for it.
const char *const kDocument = "kovra::ProgramDocument";

// Literal, so a number is shown as digits and never handed to the translator.
Phrase number(int n)
{
    return Phrase::literally(std::to_string(n));
}

// Translated in the document's context, the one the step names use.
Phrase named(const char *text, std::vector<Phrase> args = {})
{
    return Phrase::words(text, std::move(args), kDocument);
}

// Steps and columns are counted from 1 for the pupil.
Phrase onStep(const char *text, int index)
{
    // Index 0 is shown as 1: clearing step 0 is named "Delete step 1".
    return named(text, {number(index + 1)});
}

// Conditions are numbered by their pair of slots: 0 and 1 are condition 1.
Phrase onCondition(const char *text, int slot)
{
    // Slot 3 gives 3 / 2 + 1 = 2, which is condition 2.
    return named(text, {number(slot / 2 + 1)});
}

EditStep placeTileStep(const ProgramEdit &e, const LightProgram &)
{
    // Shared by colour and marker drops: the tile's spoken words and the 1-based step, so a tile
    // dropped at index 4 is named "... on step 5". The merge key stays 0.
    return {named("%1 on step %2", {AccessibleWords::tile(e.tile), number(e.at + 1)})};
}

// A press changes no content: the history makes no step of it.
EditStep noStep(const ProgramEdit &, const LightProgram &)
{
    // An empty name tells the history there is nothing to undo.
    return {};
}

EditAnswer done()
{
    // The default answer: accepted, with drop left at Ignored, which only a marker placement
    // overwrites.
    return {};
}

EditAnswer acceptedIf(bool accepted)
{
    // For the sliders: false when the program refused the value. drop stays at Ignored.
    EditAnswer answer;
    answer.accepted = accepted;
    return answer;
}

using P = LightProgram;
using E = ProgramEdit;
using L = const LightProgram &;

// One row an edit. The rows are in EditKind's order (checked below).
constexpr std::array<EditDeclaration, 20> kEdits = {{
    {EditKind::PlaceColor, "placeColor", kEditAt | kEditTile,
     [](P &p, const E &e) { p.placeColor(e.at, e.tile); return done(); }, placeTileStep},
    {EditKind::ClearStep, "clearStep", kEditAt,
     [](P &p, const E &e) { p.clearStep(e.at); return done(); },
     [](const E &e, L) { return EditStep{onStep("Delete step %1", e.at)}; }},
    {EditKind::InsertColumn, "insertColumn", kEditAt,
     [](P &p, const E &e) { p.insertColumn(e.at); return done(); },
     [](const E &e, L) { return EditStep{onStep("Add a column at %1", e.at)}; }},
    {EditKind::DeleteColumn, "deleteColumn", kEditAt,
     [](P &p, const E &e) { p.deleteColumn(e.at); return done(); },
     [](const E &e, L) { return EditStep{onStep("Delete column %1", e.at)}; }},
    {EditKind::SetTimeCode, "setTimeCode", kEditAt | kEditValue,
     [](P &p, const E &e) { p.setTimeCode(e.at, e.value); return done(); },
     [](const E &e, L) { return EditStep{onStep("Time of step %1", e.at), ProgramHistory::mergeTimeOf(e.at)}; }},
    {EditKind::PressStep, "pressStep", kEditAt,
     [](P &p, const E &e) { p.pressStep(e.at); return done(); }, noStep},
    {EditKind::PlaceMarker, "placeMarker", kEditAt | kEditTile,
     [](P &p, const E &e) {
         // The answer carries placeMarker's result (Placed, Refused or Ignored), while accepted
         // stays true.
         EditAnswer answer;
         answer.drop = p.placeMarker(e.at, e.tile);
         return answer;
     },
     placeTileStep},
    {EditKind::RemoveMarker, "removeMarker", kEditAt,
     [](P &p, const E &e) { p.removeMarker(e.at); return done(); },
     [](const E &e, L) { return EditStep{onStep("Delete the marker on step %1", e.at)}; }},
    {EditKind::PressMarkerPanel, "pressMarkerPanel", kEditAt,
     [](P &p, const E &e) { p.pressMarkerPanel(e.at); return done(); }, noStep},
    {EditKind::SetRepeatCount, "setRepeatCount", kEditAt | kEditChosen,
     [](P &p, const E &e) { p.setRepeatCount(e.at, e.chosen); return done(); },
     [](const E &e, L) { return EditStep{onStep("Repeat count on step %1", e.at)}; }},
    {EditKind::PlaceSensorTile, "placeSensorTile", kEditAt | kEditTile,
     [](P &p, const E &e) { p.placeSensorTile(e.at, e.tile); return done(); },
     [](const E &e, L) { return EditStep{onCondition("Sensor tile in condition %1", e.at)}; }},
    {EditKind::ClearSensorPair, "clearSensorPair", kEditAt,
     [](P &p, const E &e) { p.clearSensorPair(e.at); return done(); },
     [](const E &e, L) { return EditStep{onCondition("Delete condition %1", e.at)}; }},
    {EditKind::PressSensorSlot, "pressSensorSlot", kEditAt,
     [](P &p, const E &e) { p.pressSensorSlot(e.at); return done(); }, noStep},
    // A panel's step says what it undoes from where the pupil stood: "Hide" while shown.
    {EditKind::ToggleSoundPanel, "toggleSoundPanel", 0,
     [](P &p, const E &) { p.toggleSoundPanel(); return done(); },
     [](const E &, L before) {
         // before is the program ahead of the toggle, so a shown panel names this step "Hide ...".
         return EditStep{named(before.sensors().soundPanelShown ? "Hide sensor control B" : "Show sensor control B")};
     }},
    {EditKind::ToggleInfraredPanel, "toggleInfraredPanel", 0,
     [](P &p, const E &) { p.toggleInfraredPanel(); return done(); },
     [](const E &, L before) {
         // The infrared panel's step follows the same rule.
         return EditStep{
             named(before.sensors().infraredPanelShown ? "Hide sensor control C" : "Show sensor control C")};
     }},
    {EditKind::ClickSound, "clickSound", kEditOn,
     [](P &p, const E &e) { p.clickSound(e.on); return done(); },
     [](const E &e, L) { return EditStep{AccessibleWords::switchName(true, e.on)}; }},
    {EditKind::ClickInfrared, "clickInfrared", kEditOn,
     [](P &p, const E &e) { p.clickInfrared(e.on); return done(); },
     [](const E &e, L) { return EditStep{AccessibleWords::switchName(false, e.on)}; }},
    {EditKind::SetLightThreshold, "setLightThreshold", kEditValue,
     [](P &p, const E &e) { return acceptedIf(p.setLightThreshold(e.value)); },
     [](const E &, L) { return EditStep{named("Light sensor threshold"), ProgramHistory::kMergeLightThreshold}; }},
    {EditKind::SetSoundThreshold, "setSoundThreshold", kEditValue,
     [](P &p, const E &e) { return acceptedIf(p.setSoundThreshold(e.value)); },
     [](const E &, L) { return EditStep{named("Sound sensor threshold"), ProgramHistory::kMergeSoundThreshold}; }},
    {EditKind::ResetProgram, "resetProgram", 0,
     [](P &p, const E &) { p.resetProgram(); return done(); },
     [](const E &, L) { return EditStep{named("Reset")}; }},
}};

// Checked at compile time: row i must hold the kind whose value is i, which lets declarationOf
// index the table directly.
constexpr bool inKindOrder()
{
    for (std::size_t i = 0; i < kEdits.size(); ++i) {
        if (static_cast<std::size_t>(kEdits[i].kind) != i)
            return false;
    }
    return true;
}
static_assert(inKindOrder(), "kEdits must list the edits in EditKind's order");
// With ResetProgram the last kind, this check and the order check together mean each kind has
// exactly one row.
static_assert(static_cast<std::size_t>(EditKind::ResetProgram) + 1 == kEdits.size(), "every EditKind has a row");

} // namespace

// A view of the static table, valid for the whole run.
std::span<const EditDeclaration> programEdits()
{
    return kEdits;
}

const EditDeclaration &declarationOf(EditKind kind)
{
    // Indexes by the kind's value, so kind must be one of EditKind's listed values.
    return kEdits[static_cast<std::size_t>(kind)];
}

const EditDeclaration *declarationNamed(std::string_view name)
{
    // A linear scan of the 20 rows comparing exact names: "placeColor" matches, "PlaceColor" does
    // not.
    for (const EditDeclaration &d : kEdits) {
        if (d.name == name)
            return &d;
    }
    return nullptr;
}

EditAnswer applyEdit(LightProgram &program, const ProgramEdit &edit)
{
    // Dispatches through the row's function pointer and returns the rule's answer unchanged.
    return declarationOf(edit.kind).apply(program, edit);
}

EditStep editStep(const ProgramEdit &edit, const LightProgram &before)
{
    // Call this before applyEdit. The panel toggles name their step from the program before the
    // edit, and after the toggle the same call would give the opposite word.
    return declarationOf(edit.kind).step(edit, before);
}

} // namespace kovra
