// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/window/recoveryfile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <optional>

#include "model/recoveryimage.h"
#include "editor/document/programdocument.h"
#include "editor/window/filelock.h"

namespace kovra {

namespace {

QString slotName(int slot, const char *suffix)
{
    return QStringLiteral("unsaved-%1.%2").arg(slot).arg(QLatin1String(suffix));
}

} // namespace

QString RecoveryFile::defaultFolder()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
    return QStandardPaths::writableLocation(QStandardPaths::StateLocation);
#else
    // The state folder of the XDG base directories, as later Qt names it.
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir(QStandardPaths::writableLocation(QStandardPaths::HomeLocation))
                   .filePath(QStringLiteral(".local/state"));
    return QDir(base).filePath(QStringLiteral("kovra"));
#endif
}

RecoveryFile::RecoveryFile(ProgramDocument &document, QObject *parent)
    : QObject(parent), m_document(document), m_folder(defaultFolder())
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(kDelayMs);
    connect(&m_timer, &QTimer::timeout, this, &RecoveryFile::writeNow);
    connect(&m_document, &ProgramDocument::stepsChanged, this, &RecoveryFile::changed);
    connect(&m_document, &ProgramDocument::markersChanged, this, &RecoveryFile::changed);
    connect(&m_document, &ProgramDocument::sensorsChanged, this, &RecoveryFile::changed);
    connect(&m_document, &ProgramDocument::modifiedChanged, this, &RecoveryFile::changed);
    connect(&m_document, &ProgramDocument::replaced, this, &RecoveryFile::changed);
}

RecoveryFile::~RecoveryFile() = default;

QString RecoveryFile::path() const
{
    return m_slot ? QDir(m_folder).filePath(slotName(m_slot, "kovra")) : QString();
}

bool RecoveryFile::claim()
{
    if (m_lock)
        return m_leftCopy;
    if (!QDir().mkpath(m_folder))
        return false;
    QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The first slot whose editor is gone and left a copy; else the first free
    // one. A slot's lock is held by its editor until it ends or dies.
    const QDir folder(m_folder);
    const auto tryLock = [&folder](int slot) { return FileLock::tryLock(folder.filePath(slotName(slot, "lock"))); };
    for (int slot = 1; slot <= kSlots; ++slot) {
        if (!QFile::exists(folder.filePath(slotName(slot, "kovra"))))
            continue;
        if (auto lock = tryLock(slot)) {
            m_lock = std::move(lock);
            m_slot = slot;
            m_leftCopy = true;
            return true;
        }
    }
    for (int slot = 1; slot <= kSlots; ++slot) {
        if (auto lock = tryLock(slot)) {
            m_lock = std::move(lock);
            m_slot = slot;
            return false;
        }
    }
    return false;
}

std::optional<QString> RecoveryFile::restore()
{
    if (!m_leftCopy)
        return std::nullopt;
    m_leftCopy = false;
    QFile file(path());
    QString reason;
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.read(kRecoveryImageSize + 1);
        file.close();
        LightProgram kept;
        const auto error = loadRecoveryImage(
            kept, std::span(reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size())));
        if (!error) {
            m_document.replace(kept);
            return std::nullopt;
        }
        reason = QString::fromStdString(*error);
    } else {
        reason = file.errorString();
    }
    // Kept for whoever wants to look at it, out of the way of the next start.
    m_setAside = QDir(m_folder).filePath(
        slotName(m_slot, "kovra") + QStringLiteral(".unreadable-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    if (!QFile::rename(path(), m_setAside)) {
        QFile::remove(path());
        m_setAside.clear();
    }
    return reason;
}

void RecoveryFile::discard()
{
    m_leftCopy = false;
    if (m_slot)
        QFile::remove(path());
}

void RecoveryFile::changed()
{
    if (!m_slot || m_leftCopy)
        return;   // no slot, or the left copy has not been answered yet
    if (m_document.program().modified()) {
        m_timer.start();
    } else {
        m_timer.stop();
        QFile::remove(path());
    }
}

void RecoveryFile::writeNow()
{
    m_timer.stop();
    if (!m_slot || m_leftCopy)
        return;
    if (!m_document.program().modified()) {
        QFile::remove(path());
        return;
    }
    const std::vector<std::uint8_t> image = buildRecoveryImage(m_document.program());
    // Written beside and renamed over, so a crash mid-write leaves the last
    // whole copy. A copy that cannot be written is tried again at the next change.
    QSaveFile file(path());
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    file.write(reinterpret_cast<const char *>(image.data()), qint64(image.size()));
    if (file.commit())
        emit written(path());
}

void RecoveryFile::remove()
{
    m_timer.stop();
    if (m_slot && !m_leftCopy)
        QFile::remove(path());
    m_lock.reset();
    m_slot = 0;
}

} // namespace kovra
