// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Words the core composes for a shell to show: an English source text that
// the shell translates (in context, or in the context of the phrase around
// it when context is empty) unless it is literal, with args filling %1, %2
// ... in order, in either case. Every shell says the same in every language.

#include <functional>
#include <string>
#include <vector>

namespace kovra {

struct Phrase {
    std::string text;
    std::vector<Phrase> args;
    bool literal = false;
    std::string context;

    // A shell's translation of one text in its context.
    using Translator = std::function<std::string(const std::string &context, const std::string &text)>;

    // The words in a shell's language: each text translated in its context
    // (or context, the one around it) unless literal, then %1, %2 ... filled
    // in at once, as Qt's arg() does.
    std::string render(const Translator &translate, const std::string &context) const;
    // The English words, as an untranslated shell shows them.
    std::string english() const;

    static Phrase words(std::string text, std::vector<Phrase> args = {}, std::string context = {})
    {
        return Phrase{std::move(text), std::move(args), false, std::move(context)};
    }
    static Phrase literally(std::string text, std::vector<Phrase> args = {})
    {
        return Phrase{std::move(text), std::move(args), true, {}};
    }
    friend bool operator==(const Phrase &, const Phrase &) = default;
};

} // namespace kovra
