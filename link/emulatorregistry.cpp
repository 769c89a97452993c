// SPDX-License-Identifier: GPL-3.0-or-later
#include "emulatorregistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#endif

namespace kovra {

namespace {

// A link left behind by an emulator that was killed outright may point at a
// pseudo-terminal the system has since given to someone else.
bool ownerIsGone(const QString &deviceName)
{
#ifdef Q_OS_UNIX
    // Only names ending in "(pid N)", as emulatorDeviceName builds them, carry a process id; any
    // other name is never judged gone.
    static const QRegularExpression pidPattern(QStringLiteral("\\(pid (\\d+)\\)$"));
    const QRegularExpressionMatch match = pidPattern.match(deviceName);
    if (!match.hasMatch())
        return false;
    const pid_t pid = static_cast<pid_t>(match.captured(1).toLongLong());
    // Signal 0 sends nothing and only checks the process; just ESRCH counts as gone, so another
    // failure such as EPERM keeps the link, and pid 0 or below is never tested.
    return pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH;
#else
    Q_UNUSED(deviceName);
    return false;
#endif
}

} // namespace

EmulatorRegistry::EmulatorRegistry()
    : m_folder(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/kovra"))
{
}

EmulatorRegistry::EmulatorRegistry(QString folder)
    : m_folder(std::move(folder))
{
}

QString EmulatorRegistry::emulatorDeviceName(qint64 processId)
{
    return QStringLiteral("Prolific Kovra light emulator (pid %1)").arg(processId);
}

QString EmulatorRegistry::registerEmulator(const QString &deviceName, const QString &ptyPath,
                                           QString *error) const
{
    // mkpath also succeeds when the folder exists; the owner-only mode is set again each time, so
    // an existing folder with wider permissions is narrowed.
    if (!QDir().mkpath(m_folder)
        || !QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        if (error)
            *error = QStringLiteral("cannot prepare %1").arg(m_folder);
        return QString();
    }
    const QString linkPath = m_folder + QLatin1Char('/') + deviceName;
    // A link of the same name left behind is removed first, because QFile::link fails when the
    // link path already exists.
    QFile::remove(linkPath);
    if (!QFile::link(ptyPath, linkPath)) {
        if (error)
            *error = QStringLiteral("cannot create %1").arg(linkPath);
        return QString();
    }
    return linkPath;
}

void EmulatorRegistry::unregisterEmulator(const QString &linkPath)
{
    if (!linkPath.isEmpty())
        QFile::remove(linkPath);
}

QList<SerialDeviceRecord> EmulatorRegistry::emulators() const
{
    QList<SerialDeviceRecord> found;
    const QDir dir(m_folder);
    // QDir::System lets entries that are not regular files be listed, such as links to terminal
    // devices; QDir::Name gives the sorted order.
    const QFileInfoList entries = dir.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        // exists() follows the link, so a link whose pseudo-terminal no longer exists is skipped.
        if (!entry.isSymLink() || !entry.exists())
            continue;
        if (ownerIsGone(entry.fileName()))
            continue;
        found.append({entry.fileName(), entry.symLinkTarget()});
    }
    return found;
}

} // namespace kovra
