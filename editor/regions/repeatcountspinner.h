// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The repeat-count spinner of the cycle dialog: a TimeSpinner whose positions
// at or beyond the end read "Continuous", that rests at 0 like any other
// position, and whose spin button never goes below its minimum.

#include "editor/regions/timespinner.h"

namespace kovra {

class RepeatCountSpinner final : public TimeSpinner {
    Q_OBJECT

public:
    explicit RepeatCountSpinner(QWidget *parent = nullptr);
};

} // namespace kovra
