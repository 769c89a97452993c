// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader hears for each control, in JavaScript
// (model/accessiblewords.h): the desktop's phrases, which the page renders in
// its language with trPhrase.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include "coreprogram.h"
#include "model/accessiblewords.h"

using namespace emscripten;
using namespace kovra;

namespace kovra {
val phraseValue(const Phrase &phrase); // protocolbindings.cpp
} // namespace kovra

namespace {

char decimalOf(const std::string &decimal)
{
    return decimal.empty() ? '.' : decimal[0];
}

// kind: a control kind's name ("paletteTile", "step" ...); carried: the key
// of the tile carried for click-to-place ("led:1"), or "". The words are
// rendered here, each text looked up by translate(context, text), so a
// page that speaks for every control after every edit makes one call a
// control and no phrase crosses the boundary.
val controlWords(const CoreProgram &program, const std::string &kind, int index, const std::string &decimal,
                 const std::string &carried, const val &translate)
{
    AccessibleText text;
    if (const auto known = ControlId::kindNamed(kind)) {
        const AccessibleWords::Situation situation{decimalOf(decimal), PaletteTile::fromKey(carried)};
        text = AccessibleWords::of(program.program(), {*known, index}, situation);
    }
    const Phrase::Translator translator = [&translate](const std::string &context, const std::string &source) {
        return translate(context, source).as<std::string>();
    };
    const std::string around = "kovra::ControlWords";
    val out = val::object();
    out.set("name", text.name.render(translator, around));
    out.set("description", text.description.render(translator, around));
    out.set("value", text.value.render(translator, around));
    return out;
}

val controlName(const std::string &kind, int index)
{
    const auto known = ControlId::kindNamed(kind);
    return phraseValue(known ? AccessibleWords::name({*known, index}) : Phrase{});
}

val tileWords(const std::string &key)
{
    const auto tile = PaletteTile::fromKey(key);
    return phraseValue(tile ? AccessibleWords::tile(*tile) : Phrase{});
}

val sensorLetterWords(const std::string &letter)
{
    return phraseValue(AccessibleWords::sensorLetter(letter.empty() ? '\0' : letter[0]));
}

val markerTipWords(const std::string &text, bool unpaired)
{
    return phraseValue(AccessibleWords::markerTip(text, unpaired));
}

} // namespace

EMSCRIPTEN_BINDINGS(kovra_words)
{
    function("controlWords", &controlWords);
    function("controlName", &controlName);
    function("tileWords", &tileWords);
    function("sensorLetterWords", &sensorLetterWords);
    function("markerTipWords", &markerTipWords);
}
