// SPDX-License-Identifier: GPL-3.0-or-later
#include "emulatorprocess.h"

#include <QFile>

#include <csignal>

namespace kovra::test {

namespace {
// A single wait bound in milliseconds, used for every start, read and exit wait below; each wait
// may take up to this long on its own, so a call that waits several times can take a multiple of
// it.
constexpr int kStartWaitMs = 10000;
}

// m_dir is declared before m_logPath, so the temporary folder already exists when the log path is
// built inside it.
EmulatorProcess::EmulatorProcess(QStringList arguments)
    : m_logPath(m_dir.filePath(QStringLiteral("emulator.log")))
    , m_arguments(std::move(arguments))
{
    // Keeping stderr apart means readLine below sees only what the emulator prints on stdout, the
    // pseudo-terminal paths.
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
}

EmulatorProcess::~EmulatorProcess()
{
    stop();
}

QString EmulatorProcess::program()
{
    return QStringLiteral(KOVRA_EMULATOR_PATH);
}

bool EmulatorProcess::start()
{
    // The log option comes before the caller's arguments.
    m_process.start(program(), QStringList{QStringLiteral("--log"), m_logPath} + m_arguments);
    if (!m_process.waitForStarted(kStartWaitMs))
        return false;
    // Waits until a whole line has arrived, since the path may come in pieces; any wait that times
    // out means the emulator did not come up.
    while (!m_process.canReadLine()) {
        if (!m_process.waitForReadyRead(kStartWaitMs))
            return false;
    }
    m_ptyPath = QString::fromLocal8Bit(m_process.readLine()).trimmed();
    return !m_ptyPath.isEmpty();
}

QStringList EmulatorProcess::ptyPaths(int count)
{
    // Seeds the list with the path start() already read; if start() read none, the loop below
    // never runs and the result is empty.
    if (m_ptyPaths.isEmpty() && !m_ptyPath.isEmpty())
        m_ptyPaths.append(m_ptyPath);
    while (!m_ptyPaths.isEmpty() && m_ptyPaths.size() < count) {
        if (!m_process.canReadLine() && !m_process.waitForReadyRead(kStartWaitMs))
            return {};
        // Each pass adds at most one line; a wait that times out gives up and returns an empty
        // list.
        if (m_process.canReadLine())
            m_ptyPaths.append(QString::fromLocal8Bit(m_process.readLine()).trimmed());
    }
    // Returns at most count paths, even if more were read earlier.
    return m_ptyPaths.mid(0, count);
}

bool EmulatorProcess::waitForExit()
{
    // True at once when the process has already ended.
    return m_process.state() == QProcess::NotRunning || m_process.waitForFinished(kStartWaitMs);
}

void EmulatorProcess::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    // Falls back to SIGKILL if SIGTERM does not end it within the bound.
    if (!m_process.waitForFinished(kStartWaitMs)) {
        m_process.kill();
        m_process.waitForFinished(kStartWaitMs);
    }
}

void EmulatorProcess::interrupt()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    ::kill(static_cast<pid_t>(m_process.processId()), SIGINT);
    waitForExit();
}

QStringList EmulatorProcess::logLines() const
{
    QFile log(m_logPath);
    if (!log.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    // Skipping empty parts drops the empty piece after the log's final newline.
    return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList EmulatorProcess::framesReceived() const
{
    QStringList frames;
    const QString prefix = QStringLiteral("received ");
    for (const QString &line : logLines()) {
        if (line.startsWith(prefix))
            frames.append(line.mid(prefix.size()));
    }
    return frames;
}

void EmulatorProcess::clearLog()
{
    // Truncating lets later reads see only what the emulator logs from now on.
    QFile::resize(m_logPath, 0);
}

} // namespace kovra::test
