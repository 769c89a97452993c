// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A played timeline as text, a line a step ("0:01.5 step 3 Red", " on" when it
// holds) and a last line for how it finishes: what `kovra-cli play` prints and
// the browser's tests compare with.

#include <string>

#include "model/programplayer.h"

namespace kovra {

std::string timelineText(const ProgramPlayer::Timeline &timeline);

} // namespace kovra
