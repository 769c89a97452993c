// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/input/keystroke.h"

#include <QKeyEvent>

#include <string>

namespace kovra {

namespace {

// Names a Qt key code with the key map's word. Digits and F1 to F24 are computed from their
// contiguous Qt codes, so Key_F10 gives "F" + 10 = "F10". Any key not listed gives an empty name.
std::string keyName(int key)
{
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return std::string(1, char('0' + (key - Qt::Key_0)));
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return "F" + std::to_string(key - Qt::Key_F1 + 1);
    switch (key) {
    case Qt::Key_Left: return "ArrowLeft";
    case Qt::Key_Right: return "ArrowRight";
    case Qt::Key_Up: return "ArrowUp";
    case Qt::Key_Down: return "ArrowDown";
    case Qt::Key_Home: return "Home";
    case Qt::Key_End: return "End";
    case Qt::Key_PageUp: return "PageUp";
    case Qt::Key_PageDown: return "PageDown";
    case Qt::Key_Space: return "Space";
    case Qt::Key_Return:
    case Qt::Key_Enter: return "Enter";
    case Qt::Key_Delete: return "Delete";
    case Qt::Key_Backspace: return "Backspace";
    case Qt::Key_Escape: return "Escape";
    case Qt::Key_Menu: return "ContextMenu";
    // Shift+Tab arrives as Key_Backtab, so both name Tab; Shift is carried as its own flag.
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return "Tab";
    default: return {};
    }
}

} // namespace

KeyStroke keyStrokeOf(const QKeyEvent &key)
{
    // Shift stays its own flag, while Control, Alt and Meta are folded into one.
    const Qt::KeyboardModifiers held = key.modifiers();
    return {keyName(key.key()), bool(held & Qt::ShiftModifier),
            bool(held & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)), key.isAutoRepeat()};
}

} // namespace kovra
