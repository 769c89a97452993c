// SPDX-License-Identifier: GPL-3.0-or-later
#include "platformdevicecache.h"

#include <QFileSystemWatcher>

namespace kovra {

// QFileSystemWatcher::addPaths returns the paths it could not watch, so an empty result means
// every folder is watched; an empty folder list or any failed path leaves m_watcher null, and
// devices() then lists anew on every call.
PlatformDeviceCache::PlatformDeviceCache(Enumerate enumerate, const QStringList &watchedFolders,
                                         std::chrono::milliseconds settleTime)
    : m_enumerate(std::move(enumerate))
    , m_settleTime(settleTime)
    , m_watcher(std::make_unique<QFileSystemWatcher>())
{
    // Without a watch nothing would tell us about a new adapter: never cache then.
    if (!watchedFolders.isEmpty() && m_watcher->addPaths(watchedFolders).isEmpty())
        QObject::connect(m_watcher.get(), &QFileSystemWatcher::directoryChanged, [this] { invalidate(); });
    else
        m_watcher.reset();
}

PlatformDeviceCache::~PlatformDeviceCache() = default;

void PlatformDeviceCache::invalidate()
{
    m_devices.reset();
    m_freshUntil = Clock::now() + m_settleTime;
}

QList<SerialDeviceRecord> PlatformDeviceCache::devices()
{
    if (!m_watcher)
        return m_enumerate();
    // m_freshUntil starts at the clock's epoch, so the cached list is reused until a change; for
    // m_settleTime after invalidate() every call lists again.
    if (!m_devices || Clock::now() < m_freshUntil)
        m_devices = m_enumerate();
    return *m_devices;
}

} // namespace kovra
