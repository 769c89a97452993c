// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every word of ReportWords as a shell translates it: a key naming the word,
// the English text, and the context and comment the translation files file
// it under. The desktop looks each one up with Qt's translate(); the browser
// asks for this list, looks each one up in its tables and hands the texts
// back by key. Either way the words are made into ReportWords here, so both
// shells translate the same words and lay out their columns by one rule.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "report/reportwords.h"

namespace kovra {

struct ReportWordSource {
    const char *key;
    const char *context;   // as Qt names it ("kovra::ReportText")
    const char *source;    // the English text
    const char *comment;   // for the translator; "" when none
};

class ReportWordList final {
public:
    // The translation of one word, or its source when there is none.
    using Translate = std::function<std::string(const ReportWordSource &)>;

    static const std::vector<ReportWordSource> &sources();

    // The words through translate. A translation that changes the listing's
    // words has its screen columns stand straight (see
    // ReportWords::straightScreenColumns): the English rooms suit only the
    // English words.
    static ReportWords translated(const Translate &translate);
    // A word found by key, for texts handed back by key; null for an unknown key.
    static const ReportWordSource *find(std::string_view key);
};

} // namespace kovra
