// SPDX-License-Identifier: GPL-3.0-or-later
#include "usbserialpresence.h"

#include <QDir>
#include <QFileInfo>

namespace kovra {

bool usbSerialAdapterMayBePresent(const QString &sysRoot)
{
#ifdef Q_OS_LINUX
    // Without a bus folder sysfs is not mounted here: the tree cannot tell.
    if (!QFileInfo(sysRoot + QStringLiteral("/bus")).isDir())
        return true;
    // The usb-serial bus appears with its first driver; its devices folder
    // holds one entry (ttyUSB0, ...) per attached adapter port.
    const QDir devices(sysRoot + QStringLiteral("/bus/usb-serial/devices"));
    return devices.exists() && !devices.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
#else
    Q_UNUSED(sysRoot);
    return true;
#endif
}

} // namespace kovra
