// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How each platform's own description of a serial device becomes a record.

#include <QString>
#include <optional>

#include "link/portdiscovery.h"
#include "protocol/lightadapter.h"

namespace kovra {

// Linux and macOS (QSerialPortInfo): the name is the manufacturer and the
// description together, since on Linux the driver's word is in the
// manufacturer. An adapter that reports no manufacturer but the Prolific USB
// vendor id 067b is named as Prolific. The port is the device's path.
SerialDeviceRecord unixDeviceRecord(const QString &manufacturer, const QString &description,
                                    std::optional<quint16> vendorId, const QString &systemLocation);

// Windows device map: the value's name and its text, which the map stores
// with a terminating NUL that the text read back no longer has.
SerialDeviceRecord windowsDeviceRecord(const QString &valueName, const QString &valueText);

inline constexpr quint16 kProlificVendorId = protocol::kLightAdapterVendorId;

} // namespace kovra
