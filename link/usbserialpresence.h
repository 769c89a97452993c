// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether a USB serial adapter can be attached at all, read cheaply from the
// kernel's device tree. The light's adapter (the PL2303 family) is always a
// USB serial device on Linux, so while the kernel lists none there is nothing
// to find, and the full tty walk behind QSerialPortInfo (several milliseconds
// at every start and after every change in /dev) can be skipped.

#include <QString>

namespace kovra {

// sysRoot is the sysfs mount ("/sys"). True when an adapter is listed, and
// whenever the tree cannot tell (no sysfs, another system): then the caller
// must look.
bool usbSerialAdapterMayBePresent(const QString &sysRoot = QStringLiteral("/sys"));

} // namespace kovra
