// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A Qt key as the core's key map names it ("ArrowLeft", "Enter", "Space",
// "ContextMenu", "F10", "1" ...), with the modifiers and auto-repeat it came with.

#include "model/keymap.h"

class QKeyEvent;

namespace kovra {

KeyStroke keyStrokeOf(const QKeyEvent &key);

} // namespace kovra
