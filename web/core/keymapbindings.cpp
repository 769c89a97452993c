// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's key map in JavaScript (model/keymap.h): the page names the key
// it was given as the desktop does, asks what it means on the focused
// control, and carries out the command with its own elements.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include "model/keymap.h"

using namespace emscripten;
using namespace kovra;

namespace {

// {command, amount}: the command's name ("moveBy", "putDown" ...) and its amount.
val actionValue(const KeyAction &action)
{
    val out = val::object();
    out.set("command", KeyMap::commandName(action.command));
    out.set("amount", action.amount);
    return out;
}

// kind: a control kind's name ("paletteTile", "step" ...); any other means nothing.
val keyAction(const std::string &kind, const std::string &key, bool shift, bool command, bool repeat)
{
    const auto known = ControlId::kindNamed(kind);
    return actionValue(known ? KeyMap::forControl(*known, {key, shift, command, repeat}) : KeyAction{});
}

val windowKeyAction(const std::string &key, bool shift, bool command, bool repeat)
{
    return actionValue(KeyMap::forWindow({key, shift, command, repeat}));
}

} // namespace

EMSCRIPTEN_BINDINGS(kovra_keymap)
{
    function("keyAction", &keyAction);
    function("windowKeyAction", &windowKeyAction);
}
