// SPDX-License-Identifier: GPL-3.0-or-later
#include "portrecord.h"

#include <QFileInfo>
#include <QHash>

#include "link/portname.h"

namespace kovra {

std::shared_ptr<PortRecord> PortRecord::forPort(const QString &portName)
{
    // Function-local statics: every record stays in the map for the whole process, shared by all
    // threads, so the map is touched only under registryLock.
    static QMutex registryLock;
    static QHash<QString, std::shared_ptr<PortRecord>> records;
    const QString name = portNameToOpen(portName);
    // canonicalFilePath resolves links and is empty when no file is behind the name, as for a COM
    // name; that name then keys itself, so "com3" and "COM3" share a record.
    const QString device = QFileInfo(name).canonicalFilePath();
    const QString key = device.isEmpty() ? name : device;
    const QMutexLocker locker(&registryLock);
    std::shared_ptr<PortRecord> &record = records[key];
    if (!record)
        record = std::make_shared<PortRecord>();
    return record;
}

void PortRecord::opening(const QString &portName)
{
    const QDateTime made = QFileInfo(portNameToOpen(portName)).metadataChangeTime();
    const QMutexLocker locker(&m_lock);
    // The ledger is reset only when both the earlier and the new time are known and differ; a
    // first opening, or a time that cannot be read, keeps it.
    if (m_deviceMade.isValid() && made.isValid() && made != m_deviceMade)
        m_owed = protocol::OwedAnswers();
    m_deviceMade = made;
}

void PortRecord::owe(std::uint8_t family, Millis now)
{
    const QMutexLocker locker(&m_lock);
    m_owed.owe(family, now);
}

bool PortRecord::settle(std::uint8_t family, Millis now)
{
    const QMutexLocker locker(&m_lock);
    return m_owed.settle(family, now);
}

bool PortRecord::owesAnything(Millis now)
{
    const QMutexLocker locker(&m_lock);
    return m_owed.owesAnything(now);
}

bool PortRecord::owes(std::uint8_t family, Millis now)
{
    const QMutexLocker locker(&m_lock);
    return m_owed.owes(family, now);
}

std::optional<PortRecord::Millis> PortRecord::nextLapse(Millis now)
{
    const QMutexLocker locker(&m_lock);
    return m_owed.nextLapse(now);
}

QObject *PortRecord::holder()
{
    const QMutexLocker locker(&m_lock);
    return m_holder;
}

void PortRecord::setHolder(QObject *session, std::function<void()> letGo)
{
    const QMutexLocker locker(&m_lock);
    m_holder = session;
    m_letGo = std::move(letGo);
    m_exchanging = false;
}

void PortRecord::releaseHolder(QObject *session)
{
    const QMutexLocker locker(&m_lock);
    // Only the holder can release itself, so a session that already lost the port cannot clear a
    // newer holder.
    if (m_holder == session) {
        m_holder = nullptr;
        m_letGo = nullptr;
        m_exchanging = false;
    }
}

void PortRecord::requestLetGo(QObject *asker)
{
    const QMutexLocker locker(&m_lock);
    // m_letGo runs with m_lock held, and QMutex is not recursive, so the callback must not reenter
    // this record on the same thread. The asker is never told to let go.
    if (m_holder && m_holder != asker && m_letGo)
        m_letGo();
}

bool PortRecord::inExchange()
{
    const QMutexLocker locker(&m_lock);
    return m_holder && m_exchanging;
}

void PortRecord::setInExchange(QObject *session, bool exchanging)
{
    const QMutexLocker locker(&m_lock);
    if (m_holder == session)
        m_exchanging = exchanging;
}

} // namespace kovra
