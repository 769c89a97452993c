// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Two values the self-drawn controls share: the Shift argument their events
// report (1 Shift, 2 Ctrl, 4 Alt), and whole numbers rounded half to even, as
// the controls' stored geometry was computed (-4.5 gives -4).

#include <Qt>

namespace kovra {

int shiftBits(Qt::KeyboardModifiers modifiers);
long roundEven(double value);

} // namespace kovra
