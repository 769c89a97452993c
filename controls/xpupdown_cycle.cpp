/*
 * An xpUpDown built to raise any value below the minimum to it.
 */
#include "controls/xpupdown_cycle.h"

namespace kovra {

xpUpDown_Cycle::xpUpDown_Cycle(QWidget *parent) : xpUpDown(LowerBound::RaiseToMin, parent) {}

} // namespace kovra
