// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A device list given by hand: tests plug and unplug devices by changing it.

#include "link/portdiscovery.h"

namespace kovra {

class FixedPortDiscovery final : public PortDiscovery {
public:
    FixedPortDiscovery() = default;
    explicit FixedPortDiscovery(QList<SerialDeviceRecord> devices)
        : m_devices(std::move(devices))
    {
    }

    void setDevices(QList<SerialDeviceRecord> devices) { m_devices = std::move(devices); }
    QList<SerialDeviceRecord> serialDevices() const override { return m_devices; }

private:
    QList<SerialDeviceRecord> m_devices;
};

} // namespace kovra
