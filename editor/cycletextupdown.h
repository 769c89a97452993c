#pragma once
// The repeat-count spinner of the cycle dialog: a TextUpDown whose positions
// at or beyond the end read "Continuous", that rests at 0 like any other
// position, and whose spin button never goes below its minimum.

#include "editor/textupdown.h"

namespace kovra {

class CycleTextUpDown final : public TextUpDown {
    Q_OBJECT

public:
    explicit CycleTextUpDown(QWidget *parent = nullptr);
};

} // namespace kovra
