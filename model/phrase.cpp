// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/phrase.h"

namespace kovra {

std::string Phrase::english() const
{
    if (args.empty())
        return text;
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const std::size_t n = static_cast<std::size_t>(text[i + 1] - '1');
            if (n < args.size()) {
                out += args[n].english();
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

} // namespace kovra
