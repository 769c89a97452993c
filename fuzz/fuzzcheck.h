// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one assertion the fuzz targets use: it must stay active in every build
// type (assert() vanishes under NDEBUG) and name the broken invariant, because
// libFuzzer only shows the stack and the input that led there.

#include <cstdio>
#include <cstdlib>

namespace kovra::fuzz {

inline void require(bool holds, const char *invariant)
{
    if (!holds) {
        std::fprintf(stderr, "invariant broken: %s\n", invariant);
        std::abort();
    }
}

} // namespace kovra::fuzz
