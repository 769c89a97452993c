// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a control of the window is (the core's ControlId: its kind and its
// index). The region that makes a control says what it is, once; the
// keyboard, click-to-place and the screen reader's view ask the control
// rather than guess from its name.

#include <optional>

#include "model/controlid.h"

class QWidget;

namespace kovra {

// Marks widget as the control id; asked by controlId().
void setControlId(QWidget *widget, ControlId id);
std::optional<ControlId> controlId(const QWidget *widget);

} // namespace kovra
