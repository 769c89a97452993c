// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The system's decimal separator, as the time texts of the spinners and the
// report are written.

namespace kovra {

// One ASCII character; '.' where the system's separator is not one.
char systemDecimalSeparator();

} // namespace kovra
