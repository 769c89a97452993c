// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps the platform's serial device list between monitor ticks. Listing the
// devices walks every tty of the system (milliseconds each second, for nothing
// while no adapter comes or goes), so the list is taken again only after the
// device folder changed, and on every call for a short while after such a
// change, because the system fills in a new device's maker a moment after its
// node appears.

#include <QList>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "link/portdiscovery.h"

class QFileSystemWatcher;

namespace kovra {

class PlatformDeviceCache final {
public:
    using Enumerate = std::function<QList<SerialDeviceRecord>()>;
    static constexpr std::chrono::milliseconds kSettleTime{5000};

    PlatformDeviceCache(Enumerate enumerate, const QStringList &watchedFolders,
                        std::chrono::milliseconds settleTime = kSettleTime);
    ~PlatformDeviceCache();

    QList<SerialDeviceRecord> devices();
    // Forget the list: the next call takes it anew.
    void invalidate();

private:
    using Clock = std::chrono::steady_clock;

    Enumerate m_enumerate;
    std::chrono::milliseconds m_settleTime;
    std::unique_ptr<QFileSystemWatcher> m_watcher;
    std::optional<QList<SerialDeviceRecord>> m_devices;
    Clock::time_point m_freshUntil{};
};

} // namespace kovra
