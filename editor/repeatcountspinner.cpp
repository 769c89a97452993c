/*
 * A TimeSpinner with a cycling spin button, end word "Continuous" and no position rule.
 */
#include "editor/repeatcountspinner.h"

#include "controls/cyclespinbutton.h"

namespace kovra {

RepeatCountSpinner::RepeatCountSpinner(QWidget *parent)
    : TimeSpinner(new CycleSpinButton, tr("Continuous"), PositionRule{}, parent)
{
}

} // namespace kovra
