// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An advisory lock on a file, held for as long as the object lives. The
// system lets it go when the process ends or dies, so a lock is never left
// stale by a crash, and taking one writes nothing to the disk (QLockFile
// writes its owner into the file and syncs it, a wait on the disk at every
// start).

#include <QString>

#include <memory>

namespace kovra {

class FileLock final {
public:
    // The lock on path (made if missing), or null when another process holds it
    // or the file cannot be opened.
    static std::unique_ptr<FileLock> tryLock(const QString &path);
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

private:
    explicit FileLock(int fd) : m_fd(fd) {}
    int m_fd;
};

} // namespace kovra
