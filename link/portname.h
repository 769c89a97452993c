// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The name rule applied to every port name before it is opened.
//
// Names of the COM form (COM3, com12:, "COM4\0" as the Windows device map stores
// it) are upper-cased; one longer than five characters loses its ":" and "COM"
// and is opened in the "\\.\COM" form. The NUL that the device map keeps at the
// end of a name ends it for the open call. Anything else (a path such as
// /dev/ttyUSB0, an emulator's link) is opened exactly as given.

#include <QString>

namespace kovra {

// Whether the name is of the COM form, which the rule applies to.
bool isComPortName(const QString &name);

// The name after the rule, still holding a NUL if the given name had one.
QString applyPortNameRule(const QString &name);

// The name handed to the platform: the rule applied, cut at the first NUL.
QString portNameToOpen(const QString &name);

} // namespace kovra
