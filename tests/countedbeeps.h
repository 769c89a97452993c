// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Desktop hooks for a window under test: beeps are counted, not sounded.

#include "controls/desktophooks.h"

namespace kovra::test {

struct CountedBeeps final : DesktopHooks {
    int count = 0;
    void beep() override { ++count; }
};

} // namespace kovra::test
