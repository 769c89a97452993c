// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps a second copy of the editor from starting: a lock file named after the
// application's title in the user's own runtime folder, held from start-up to
// exit. A lock left by a copy that crashed is taken over at once.

#include <QLockFile>
#include <QString>

#include <memory>

namespace kovra {

class SingleInstanceGuard final {
public:
    // The lock file for the title "Kovra" in the user's runtime folder.
    static QString defaultPath();

    explicit SingleInstanceGuard(QString path = defaultPath());
    ~SingleInstanceGuard();
    SingleInstanceGuard(const SingleInstanceGuard &) = delete;
    SingleInstanceGuard &operator=(const SingleInstanceGuard &) = delete;

    // False only when another running copy holds the lock. True when this copy
    // holds it now, and also when no lock file can be made at all.
    bool acquire();
    void release();
    bool isHeld() const;
    QString path() const { return m_path; }

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace kovra
