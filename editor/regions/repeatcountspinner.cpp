// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/regions/repeatcountspinner.h"

#include "controls/cyclespinbutton.h"

namespace kovra {

// A TimeSpinner with a CycleSpinButton, "Continuous" for positions at or past the end, and a
// default PositionRule.
RepeatCountSpinner::RepeatCountSpinner(QWidget *parent)
    : TimeSpinner(new CycleSpinButton, tr("Continuous"), PositionRule{}, parent)
{
}

} // namespace kovra
