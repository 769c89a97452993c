// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/phrase.h"

namespace kovra {

std::string Phrase::render(const Translator &translate, const std::string &around) const
{
    // The context chosen here is also passed down, so an arg with no context of its own is
    // translated in its parent's.
    const std::string &own = context.empty() ? around : context;
    const std::string pattern = literal || !translate || text.empty() ? text : translate(own, text);
    if (args.empty())
        return pattern;
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // Only %1 to %9 are placeholders, filled in one pass. "%10" is %1 followed by '0'. A
        // placeholder with no arg, or a % inside an inserted arg, stays as written.
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const std::size_t n = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (n < args.size()) {
                out += args[n].render(translate, own);
                ++i;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

std::string Phrase::english() const
{
    return render(nullptr, {});
}

} // namespace kovra
