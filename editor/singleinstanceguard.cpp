#include "singleinstanceguard.h"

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
    if (!lock->tryLock(0))
        return false;
    m_lock = std::move(lock);
    return true;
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
