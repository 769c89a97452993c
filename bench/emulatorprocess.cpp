#include "emulatorprocess.h"

#include <QDeadlineTimer>
#include <QThread>

#include "link/emulatorregistry.h"

namespace kovra::bench {

EmulatorProcess::EmulatorProcess(QString program, QString runtimeFolder)
    : m_program(std::move(program))
    , m_runtimeFolder(std::move(runtimeFolder))
{
}

EmulatorProcess::~EmulatorProcess()
{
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
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtimeFolder);
    m_process.setProcessEnvironment(environment);
    // The emulator logs every frame; the benchmark has no use for the log.
    m_process.setStandardErrorFile(QProcess::nullDevice());
    m_process.start(m_program, {});
    if (!m_process.waitForStarted(5000)) {
        *error = QStringLiteral("cannot start %1: %2").arg(m_program, m_process.errorString());
        return false;
    }
    // The first line of its output is the path of its line, printed once registered.
    QDeadlineTimer deadline(5000);
    while (!m_process.canReadLine() && !deadline.hasExpired())
        m_process.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
    m_ptyPath = QString::fromLocal8Bit(m_process.readLine()).trimmed();
    if (m_ptyPath.isEmpty()) {
        *error = QStringLiteral("%1 printed no line path within 5 s").arg(m_program);
        return false;
    }
    if (EmulatorRegistry(registryFolder()).emulators().isEmpty()) {
        *error = QStringLiteral("%1 did not register in %2").arg(m_program, registryFolder());
        return false;
    }
    return true;
}

} // namespace kovra::bench
