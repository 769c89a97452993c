// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/controlvalues.h"

#include <cmath>

namespace kovra {

int shiftBits(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0)
        | (modifiers & Qt::AltModifier ? 4 : 0);
}

long roundEven(double value)
{
    // lrint rounds in the default mode, to nearest with halves to even.
    return std::lrint(value);
}

} // namespace kovra
