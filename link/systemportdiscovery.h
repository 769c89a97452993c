// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The serial devices the system sees: the platform's list (QSerialPortInfo on
// Linux and macOS, the device map in the registry on Windows) followed by the
// light emulators of this user, so an emulator looks just like an adapter.

#include <memory>

#include "link/emulatorregistry.h"
#include "link/platformdevicecache.h"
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

    // For a long-running caller with an event loop (the editor's monitor): keep
    // the platform's list until the system's device folder changes. Emulators
    // are still looked up on every call. While the kernel lists no USB serial
    // adapter (the light is always one) the platform's list is taken as empty.
    void watchForChanges();

private:
    EmulatorRegistry m_registry;
    std::unique_ptr<PlatformDeviceCache> m_cache;
};

} // namespace kovra
