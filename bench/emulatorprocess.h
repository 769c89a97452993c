// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The light emulator (kovra-light-emulator) running for the link benchmarks,
// registered in a runtime folder of its own so that only this benchmark's
// discovery finds it. Ends the emulator when destroyed.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace kovra::bench {

struct EmulatorSetup {
    QStringList arguments; // its options, such as --mode silent or --count 20
    int lines = 1;         // the lines it opens: as many as --count asks for
    QString logPath;       // where it logs the frames it receives; empty: not kept
};

class EmulatorProcess final {
public:
    EmulatorProcess(QString program, QString runtimeFolder, EmulatorSetup setup = {});
    ~EmulatorProcess();
    EmulatorProcess(const EmulatorProcess &) = delete;
    EmulatorProcess &operator=(const EmulatorProcess &) = delete;

    // Starts it and waits until all its lines are open and registered; false with *error.
    bool start(QString *error);
    QString ptyPath() const { return m_ptyPaths.value(0); }
    QStringList ptyPaths() const { return m_ptyPaths; }
    // The folder its registry links live in, for an EmulatorRegistry.
    QString registryFolder() const;
    QString runtimeFolder() const { return m_runtimeFolder; }
    // Lines of its log containing text (such as "received Probe"); 0 without a log.
    int logLinesContaining(const QString &text) const;

private:
    QString m_program;
    QString m_runtimeFolder;
    EmulatorSetup m_setup;
    QProcess m_process;
    QStringList m_ptyPaths;
};

} // namespace kovra::bench
