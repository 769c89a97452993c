// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader hears. The window's self-drawn controls get Qt
// accessibility interfaces (role, name, value, state, actions), built by a
// factory that asks each control what it is (ControlId), so a control reads the same
// wherever it is asked for. Names use the window's own words: palette tiles
// are buttons called after their tile ("Red", "Repeat start", "Bright"), each
// step is "Step N" with its value as a sentence ("Red, 1.5 seconds"), each
// marker panel "Marker N" ("Repeat 3 times"), each time spinner "Time N".
// Values come from the program, so what is heard is what is saved and sent.

#include "editor/document/controlwords.h"
#include "editor/regions/editorregions.h"

class QWidget;

namespace kovra {

class ProgramDocument;

namespace accessibility {

// The factory for the editor's controls; runs once per process (also on its
// own as the application starts).
void installFactory();

// Announces to assistive technology what the window's document changes: the
// steps' and markers' values, the sensor settings, the sliders. The window's
// keyboard, picker and document are its direct children, where the
// interfaces find them.
void attach(QWidget &window, const EditorRegions &regions, ProgramDocument &document);

} // namespace accessibility

} // namespace kovra
