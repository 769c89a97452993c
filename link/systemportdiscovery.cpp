// SPDX-License-Identifier: GPL-3.0-or-later
#include "systemportdiscovery.h"

#include "link/devicerecords.h"
#include "link/usbserialpresence.h"

#ifdef Q_OS_WIN
#include <QSettings>
#else
#include <QSerialPortInfo>
#endif

namespace kovra {

QList<SerialDeviceRecord> SystemPortDiscovery::platformDevices()
{
    QList<SerialDeviceRecord> devices;
#ifdef Q_OS_WIN
    const QSettings map(QStringLiteral("HKEY_LOCAL_MACHINE\\Hardware\\DeviceMap\\SerialComm"),
                        QSettings::NativeFormat);
    const QStringList names = map.childKeys();
    for (const QString &name : names)
        devices.append(windowsDeviceRecord(name, map.value(name).toString()));
#else
    const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : ports) {
        const std::optional<quint16> vendor =
            info.hasVendorIdentifier() ? std::optional<quint16>(info.vendorIdentifier()) : std::nullopt;
        devices.append(unixDeviceRecord(info.manufacturer(), info.description(), vendor, info.systemLocation()));
    }
#endif
    return devices;
}

QList<SerialDeviceRecord> SystemPortDiscovery::serialDevices() const
{
    return (m_cache ? m_cache->devices() : platformDevices()) + m_registry.emulators();
}

void SystemPortDiscovery::watchForChanges()
{
#ifdef Q_OS_WIN
    // The registry is read in no time; nothing to keep.
#else
    // Only the light is looked for here, and it is always a USB serial
    // adapter: while the kernel lists none, there is no need to walk every tty.
    m_cache = std::make_unique<PlatformDeviceCache>(
        [] { return usbSerialAdapterMayBePresent() ? platformDevices() : QList<SerialDeviceRecord>{}; },
        QStringList{QStringLiteral("/dev")});
#endif
}

} // namespace kovra
