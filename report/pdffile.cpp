// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdffile.h"

#include <filesystem>
#include <random>
#include <system_error>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>

#if __has_include(<unistd.h>)
#include <unistd.h>
#define KOVRA_HAVE_FSYNC 1
#endif

namespace kovra {

namespace fs = std::filesystem;

namespace {

fs::path nativePath(const QString &path) { return fs::path(QFile::encodeName(path).toStdString()); }

QString fromNative(const fs::path &path) { return QFile::decodeName(QByteArray::fromStdString(path.string())); }

// Where the printer would have written: the target itself, or the file a
// symbolic link points to (the link stays a link to the new report).
QString resolvedTarget(const QString &outputName)
{
    const QString absolute = QFileInfo(outputName).absoluteFilePath();
    std::error_code ec;
    fs::path path = nativePath(absolute);
    // Link by link, so a link to a report not written yet is kept too.
    for (int hops = 0; hops < 40 && fs::is_symlink(path, ec); ++hops) {
        const fs::path next = fs::read_symlink(path, ec);
        if (ec)
            return absolute;
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return fromNative(path.lexically_normal());
}

QString freshName(const QString &target)
{
    static std::random_device seed;
    std::uniform_int_distribution<unsigned> digits(0, 0xFFFFFF);
    const QFileInfo info(target);
    const QString suffix = QStringLiteral("%1").arg(digits(seed), 6, 16, QLatin1Char('0'));
    return info.dir().filePath(QStringLiteral(".%1.kovra-%2.tmp").arg(info.fileName(), suffix));
}

} // namespace

PdfFile::PdfFile(QPrinter &printer) : m_printer(printer), m_outputName(printer.outputFileName())
{
    m_target = resolvedTarget(m_outputName);
    const QFileInfo target(m_target);
    if (target.exists()) {
        // The report replaces the file only where it could have been written over.
        QFile probe(m_target);
        if (target.isDir() || !probe.open(QIODevice::WriteOnly | QIODevice::Append))
            return;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = freshName(m_target);
        QFile fresh(name);
        if (fresh.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            fresh.close();
            m_fresh = name;
            break;
        }
        if (!fresh.exists())
            return;
    }
    if (m_fresh.isEmpty())
        return;
    // A replaced file keeps its permissions; a new one gets the usual ones.
    if (target.exists())
        QFile::setPermissions(m_fresh, QFile::permissions(m_target));
    m_printer.setOutputFileName(m_fresh);
}

PdfFile::~PdfFile()
{
    if (!m_fresh.isEmpty())
        QFile::remove(m_fresh);
    m_printer.setOutputFileName(m_outputName);
}

bool PdfFile::isWholePdf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    constexpr qint64 kTail = 1024;
    if (size <= 0 || !file.seek(qMax<qint64>(0, size - kTail)))
        return false;
    const QByteArray tail = file.read(kTail).trimmed();
    if (!tail.endsWith("%%EOF"))
        return false;
    const qsizetype mark = tail.lastIndexOf("startxref");
    if (mark < 0)
        return false;
    bool ok = false;
    const qint64 xref = tail.mid(mark + 9, tail.size() - 5 - mark - 9).trimmed().toLongLong(&ok);
    if (!ok || xref <= 0 || xref >= size || !file.seek(xref))
        return false;
    return file.read(4) == "xref";
}

bool PdfFile::commit()
{
    if (m_fresh.isEmpty() || !isWholePdf(m_fresh))
        return false;
    {
        // What is still on its way to the disk can fail too (a full disk on a
        // network drive, a quota): the file is whole only once it is synced.
        QFile file(m_fresh);
        if (!file.open(QIODevice::ReadWrite))
            return false;
#ifdef KOVRA_HAVE_FSYNC
        if (::fsync(file.handle()) != 0)
            return false;
#endif
        file.close();
        if (file.error() != QFileDevice::NoError)
            return false;
    }
    std::error_code ec;
    fs::rename(nativePath(m_fresh), nativePath(m_target), ec);
    if (ec)
        return false;
    m_fresh.clear();
    return true;
}

} // namespace kovra
