// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/window/singleinstanceguard.h"

#include <QDir>
#include <QStandardPaths>

namespace kovra {

QString SingleInstanceGuard::defaultPath()
{
    // The runtime folder belongs to the user alone (XDG_RUNTIME_DIR, or a private
    // folder Qt makes with mode 0700), so no other user can hold or fake the lock.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    return QDir(folder).filePath(QStringLiteral("Kovra.lock"));
}

SingleInstanceGuard::SingleInstanceGuard(QString path) : m_path(std::move(path)) {}

SingleInstanceGuard::~SingleInstanceGuard()
{
    release();
}

bool SingleInstanceGuard::acquire()
{
    if (isHeld())
        return true;
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    auto lock = std::make_unique<QLockFile>(m_path);
    // No age limit: the lock is stale only when the copy that wrote it is gone.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        m_lock = std::move(lock);
        return true;
    }
    // Only another running copy keeps this one from starting. A lock that
    // cannot be made at all (no runtime folder, no room) must not stop a
    // pupil from working: the editor then runs unguarded.
    return lock->error() != QLockFile::LockFailedError;
}

void SingleInstanceGuard::release()
{
    if (m_lock) {
        m_lock->unlock();
        m_lock.reset();
    }
}

bool SingleInstanceGuard::isHeld() const
{
    return m_lock && m_lock->isLocked();
}

} // namespace kovra
