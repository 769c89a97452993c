/*
 * A TextUpDown over the cycle spin button, with "Continuous" as its end text.
 */
#include "editor/cycletextupdown.h"

#include "controls/xpupdown_cycle.h"

namespace kovra {

CycleTextUpDown::CycleTextUpDown(QWidget *parent)
    : TextUpDown(new xpUpDown_Cycle, QStringLiteral("Continuous"), false, parent)
{
}

} // namespace kovra
