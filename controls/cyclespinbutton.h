// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The spin button of the repeat-count spinner: the same control as SpinButton,
// except that a value below the minimum always becomes the minimum.

#include "controls/spinbutton.h"

namespace kovra {

class CycleSpinButton final : public SpinButton {
    Q_OBJECT

public:
    explicit CycleSpinButton(QWidget *parent = nullptr);
};

} // namespace kovra
