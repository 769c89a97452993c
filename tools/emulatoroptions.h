// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the emulator's command line asks for: how its lights behave, how many
// lines it opens, where it logs and under which names it registers.

#include <QCoreApplication>
#include <QString>

#include <optional>

#include "tools/lightsettings.h"

namespace kovra {

struct EmulatorOptions {
    static constexpr int kMaxLines = 32;

    LightSettings light;
    int lineCount = 1;
    QString logPath;
    QString name; // --name, or empty for the name of an emulator process
    bool registerLines = true;

    // The device name line (1 for the first) registers under. Each name of an
    // emulator process keeps "(pid N)" at its end, which is how a link left
    // behind by a killed emulator is recognised.
    QString deviceName(int line) const;

    // Reads the command line; on a usage error says why on standard error
    // and returns nothing.
    static std::optional<EmulatorOptions> parse(const QCoreApplication &app);
};

} // namespace kovra
