#pragma once
// The spin button of the repeat-count spinner: the same control as xpUpDown,
// except that a value below the minimum always becomes the minimum.

#include "controls/xpupdown.h"

namespace kovra {

class xpUpDown_Cycle final : public xpUpDown {
    Q_OBJECT

public:
    explicit xpUpDown_Cycle(QWidget *parent = nullptr);
};

} // namespace kovra
