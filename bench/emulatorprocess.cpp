// SPDX-License-Identifier: GPL-3.0-or-later
#include "emulatorprocess.h"

#include <QDeadlineTimer>
#include <QFile>

#include "link/emulatorregistry.h"

namespace kovra::bench {

EmulatorProcess::EmulatorProcess(QString program, QString runtimeFolder, EmulatorSetup setup)
    : m_program(std::move(program))
    , m_runtimeFolder(std::move(runtimeFolder))
    , m_setup(std::move(setup))
{
}

EmulatorProcess::~EmulatorProcess()
{
    // Asks the emulator to end, then kills it if it has not finished within 3 s.
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(3000)) {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
}

QString EmulatorProcess::registryFolder() const
{
    return m_runtimeFolder + QStringLiteral("/kovra");
}

bool EmulatorProcess::start(QString *error)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Pointing XDG_RUNTIME_DIR at the benchmark's own folder makes the emulator register its lines
    // there.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtimeFolder);
    m_process.setProcessEnvironment(environment);
    // Without a log file it logs every frame to standard error, which nobody reads.
    m_process.setStandardErrorFile(QProcess::nullDevice());
    QStringList arguments = m_setup.arguments;
    // --log is passed only when a log path was given.
    if (!m_setup.logPath.isEmpty())
        arguments << QStringLiteral("--log") << m_setup.logPath;
    m_process.start(m_program, arguments);
    if (!m_process.waitForStarted(5000)) {
        *error = QStringLiteral("cannot start %1: %2").arg(m_program, m_process.errorString());
        return false;
    }
    // It prints the path of each line, one a line, once all are registered.
    QDeadlineTimer deadline(5000);
    // The 5 s deadline covers all the lines together. Empty lines are skipped, and each wait gets
    // only the time still left.
    while (m_ptyPaths.size() < m_setup.lines && !deadline.hasExpired()) {
        if (!m_process.canReadLine()) {
            m_process.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
            continue;
        }
        const QString path = QString::fromLocal8Bit(m_process.readLine()).trimmed();
        if (!path.isEmpty())
            m_ptyPaths << path;
    }
    // Too few paths within the deadline is an error that names the program with its arguments.
    if (m_ptyPaths.size() < m_setup.lines) {
        *error = QStringLiteral("%1 %2 printed %3 of %4 line paths within 5 s")
                     .arg(m_program, arguments.join(QLatin1Char(' ')))
                     .arg(m_ptyPaths.size())
                     .arg(m_setup.lines);
        return false;
    }
    // The registry must list exactly as many emulators as there are lines, so a discovery in this
    // folder finds these lines and no others.
    const qsizetype registered = EmulatorRegistry(registryFolder()).emulators().size();
    if (registered != m_setup.lines) {
        *error = QStringLiteral("%1 registered %2 of its %3 lines in %4")
                     .arg(m_program)
                     .arg(registered)
                     .arg(m_setup.lines)
                     .arg(registryFolder());
        return false;
    }
    return true;
}

int EmulatorProcess::logLinesContaining(const QString &text) const
{
    QFile log(m_setup.logPath);
    // Without a log path, or when the log cannot be opened, the count is 0. Each line counts once,
    // however often the text appears in it.
    if (m_setup.logPath.isEmpty() || !log.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    int count = 0;
    while (!log.atEnd()) {
        if (QString::fromUtf8(log.readLine()).contains(text))
            ++count;
    }
    return count;
}

} // namespace kovra::bench
