// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Running light emulators of this user, found like plugged-in adapters.
//
// Each emulator puts a symbolic link in <runtime folder>/kovra (a folder only
// the user can open), named after its device name, which contains "Prolific",
// and pointing at its pseudo-terminal. It removes the link when it ends; a link
// whose target is gone, or whose emulator process has died, is ignored.

#include <QList>
#include <QString>

#include "link/portdiscovery.h"

namespace kovra {

class EmulatorRegistry final {
public:
    // The folder under QStandardPaths::RuntimeLocation.
    EmulatorRegistry();
    explicit EmulatorRegistry(QString folder);

    QString folder() const { return m_folder; }

    // The device name an emulator with this process id registers under.
    static QString emulatorDeviceName(qint64 processId);

    // Creates the folder (mode 0700) and the link; returns the link's path, or
    // "" with the reason in *error.
    QString registerEmulator(const QString &deviceName, const QString &ptyPath, QString *error) const;
    static void unregisterEmulator(const QString &linkPath);

    // The living emulators, sorted by name; the port is the link's target.
    QList<SerialDeviceRecord> emulators() const;

private:
    QString m_folder;
};

} // namespace kovra
