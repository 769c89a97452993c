// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/cyclespinbutton.h"

namespace kovra {

CycleSpinButton::CycleSpinButton(QWidget *parent) : SpinButton(LowerBound::RaiseToMin, parent) {}

} // namespace kovra
