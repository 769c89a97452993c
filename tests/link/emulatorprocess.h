// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A light emulator run by a test: started as a real process on a real
// pseudo-terminal, logging the frames it receives to a file of its own.

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace kovra::test {

class EmulatorProcess final {
public:
    explicit EmulatorProcess(QStringList arguments = {});
    ~EmulatorProcess();
    EmulatorProcess(const EmulatorProcess &) = delete;
    EmulatorProcess &operator=(const EmulatorProcess &) = delete;

    // Starts the emulator and reads the path it prints; false if it did not come up.
    bool start();
    // Asks it to end (SIGTERM) and waits.
    void stop();
    // Sends SIGINT instead, and waits.
    void interrupt();
    bool running() const { return m_process.state() != QProcess::NotRunning; }
    bool waitForExit();
    int exitCode() const { return m_process.exitCode(); }
    qint64 processId() const { return m_process.processId(); }

    QString ptyPath() const { return m_ptyPath; }
    // With --count: the paths of its first count lines in the order it printed
    // them, ptyPath() first; empty if they did not all come.
    QStringList ptyPaths(int count);
    // Every line of its log so far.
    QStringList logLines() const;
    // Just the frames it received, as "Name: b b b" texts, in order.
    QStringList framesReceived() const;
    void clearLog();

    static QString program();

private:
    QTemporaryDir m_dir;
    QString m_logPath;
    QStringList m_arguments;
    QProcess m_process;
    QString m_ptyPath;
    QStringList m_ptyPaths;
};

} // namespace kovra::test
