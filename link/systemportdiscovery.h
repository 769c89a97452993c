#pragma once
// The serial devices the system sees: the platform's list (QSerialPortInfo on
// Linux and macOS, the device map in the registry on Windows) followed by the
// light emulators of this user, so an emulator looks just like an adapter.

#include "link/emulatorregistry.h"
#include "link/portdiscovery.h"

namespace kovra {

class SystemPortDiscovery final : public PortDiscovery {
public:
    SystemPortDiscovery() = default;
    explicit SystemPortDiscovery(EmulatorRegistry registry)
        : m_registry(std::move(registry))
    {
    }

    QList<SerialDeviceRecord> serialDevices() const override;

    static QList<SerialDeviceRecord> platformDevices();

private:
    EmulatorRegistry m_registry;
};

} // namespace kovra
