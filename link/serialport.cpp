// SPDX-License-Identifier: GPL-3.0-or-later
#include "serialport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QFileInfo>
#include <atomic>
#include <cerrno>

#include "link/portname.h"
#include "link/portsettings.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#endif

#include "protocol/lightexchange.h"

namespace kovra {

namespace {

// The protocol's bound on a write, the drain onto the line included.
int writeBoundMs(qsizetype count)
{
    return static_cast<int>(protocol::LightExchange::writeBoundMs(static_cast<std::size_t>(count)));
}

const QString kLineGone = QStringLiteral("the device closed the line");

std::atomic<SerialPort::ProcessCheck> g_processCheck{&SerialPort::signalProcess};

} // namespace

QString replyText(const QByteArray &bytes)
{
    QString text;
    for (char byte : bytes)
        text += QLatin1Char('-') + QString::number(static_cast<quint8>(byte));
    return text;
}

SerialPort::SerialPort(QObject *parent)
    : QObject(parent)
    , m_port(this)
{
    connect(&m_port, &QSerialPort::readyRead, this, &SerialPort::readArrived);
    connect(&m_port, &QSerialPort::errorOccurred, this, &SerialPort::portError);
}

SerialPort::~SerialPort()
{
    closePort();
}

QString SerialPort::settingsRefusedMessage(const QString &settings, int errorCode)
{
    return QStringLiteral("无效设备 DCB 块 ") + settings + QStringLiteral(" 错误: ")
        + QString::number(errorCode);
}

int SerialPort::signalProcess(qint64 pid)
{
#ifdef Q_OS_UNIX
    return ::kill(static_cast<pid_t>(pid), 0) == 0 ? 0 : errno;
#else
    Q_UNUSED(pid);
    return ESRCH;
#endif
}

void SerialPort::setProcessCheck(ProcessCheck check)
{
    g_processCheck = check ? check : &SerialPort::signalProcess;
}

std::optional<qint64> SerialPort::uucpLockHolder(const QString &devicePath)
{
#ifdef Q_OS_UNIX
    const QString lockName = QStringLiteral("LCK..") + QFileInfo(devicePath).fileName();
    for (const char *folder : {"/run/lock", "/var/lock"}) {
        QFile lock(QString::fromLatin1(folder) + QLatin1Char('/') + lockName);
        if (!lock.open(QIODevice::ReadOnly))
            continue;
        // The process id in ASCII (padded to ten characters) on the first line.
        bool ok = false;
        const qint64 pid = lock.readLine(64).trimmed().toLongLong(&ok);
        if (!ok || pid <= 0 || pid == QCoreApplication::applicationPid())
            continue;
        // Another user's process is as alive as ours: its lock holds.
        if (const int lives = g_processCheck.load()(pid); lives == 0 || lives == EPERM)
            return pid;
    }
#else
    Q_UNUSED(devicePath);
#endif
    return std::nullopt;
}

bool SerialPort::openPort(const QString &portName, const QString &settings, WaitingInput waiting)
{
    closePort();
    m_lastFailure.clear();
    m_connectionLost = false;
    m_writeTimedOut = false;
    const QString name = portNameToOpen(portName);
    m_port.setPortName(name);
    m_openedPath = name;
    // Honoured before Qt sees the port: Qt takes a lock file it cannot read for a stale one.
    if (const auto holder = name.isEmpty() ? std::nullopt : uucpLockHolder(QFileInfo(name).canonicalFilePath())) {
        m_lastFailure = QStringLiteral("busy: locked by PID %1").arg(*holder);
        return false;
    }
    if (name.isEmpty() || !m_port.open(QIODevice::ReadWrite)) {
        m_lastFailure = openFailure(name);
        m_port.clearError();
        return false;
    }
    if (!applySettings(settings))
        return false;
    // Bytes the light sent before this open belong to an earlier exchange.
    if (waiting == WaitingInput::Drop) {
        m_port.clear(QSerialPort::Input);
        m_port.readAll();
    }
    m_port.clearError();
    emit portOpened(m_port.portName());
    return true;
}

QString SerialPort::openFailure(const QString &name) const
{
    if (name.isEmpty())
        return QStringLiteral("no port name");
#ifdef Q_OS_UNIX
    // Qt's words for a file that is no terminal are the system's raw ones.
    const int fd = ::open(QFile::encodeName(name).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY);
    if (fd >= 0) {
        const bool terminal = ::isatty(fd);
        ::close(fd);
        if (!terminal)
            return QStringLiteral("%1 is not a serial port").arg(name);
    } else if (QFileInfo(name).isDir()) {
        return QStringLiteral("%1 is not a serial port").arg(name);
    }
#endif
    switch (m_port.error()) {
    case QSerialPort::DeviceNotFoundError:
        return QStringLiteral("no such device");
    case QSerialPort::PermissionError: {
        // Qt says "permission" both for a device we may not open and for one
        // that another program holds; only the file's rights tell them apart.
        const QFileInfo device(name);
        if (device.isReadable() && device.isWritable())
            return QStringLiteral("busy (another program is using it)");
        return QStringLiteral("permission denied");
    }
    default:
        return m_port.errorString();
    }
}

bool SerialPort::applySettings(const QString &settings)
{
    const auto parsed = parsePortSettings(settings);
    if (!parsed) {
        refuseConfiguration(settingsRefusedMessage(
            settings, static_cast<int>(QSerialPort::UnsupportedOperationError)));
        return false;
    }
    const bool applied = m_port.setBaudRate(parsed->baudRate) && m_port.setParity(parsed->parity)
        && m_port.setDataBits(parsed->dataBits) && m_port.setStopBits(parsed->stopBits)
        && m_port.setFlowControl(QSerialPort::NoFlowControl);
    if (!applied) {
        refuseConfiguration(settingsRefusedMessage(settings, static_cast<int>(m_port.error())));
        return false;
    }
    return true;
}

void SerialPort::refuseConfiguration(const QString &message)
{
    m_lastFailure = message;
    m_port.close();
    m_port.clearError();
    emit configurationRefused(message);
}

quint16 SerialPort::writeBytes(const QByteArray &bytes)
{
    m_writeTimedOut = false;
    if (!m_port.isOpen()) {
        m_lastFailure = m_connectionLost ? kLineGone : QStringLiteral("Port not open");
        return 0;
    }
    const QByteArray chunk = bytes.left(kMaxBytes);
    if (m_port.write(chunk) != chunk.size()) {
        m_lastFailure = m_port.errorString();
        m_port.clearError();
        return 0;
    }
    m_writeTimedOut = !waitUntilSent();
    const qint64 unsent = m_port.bytesToWrite();
    if (m_writeTimedOut) {
        m_lastFailure = QStringLiteral("the device took no more bytes");
        m_port.clearError();
        return static_cast<quint16>(chunk.size() - unsent);
    }
    if (unsent > 0 || (m_port.error() != QSerialPort::NoError && m_port.error() != QSerialPort::TimeoutError)) {
        m_lastFailure = m_port.errorString();
        m_port.clearError();
        return static_cast<quint16>(unsent > 0 ? chunk.size() - unsent : 0);
    }
    m_port.clearError();
    return static_cast<quint16>(chunk.size());
}

bool SerialPort::waitUntilSent()
{
    QElapsedTimer clock;
    clock.start();
    const int limit = writeBoundMs(m_port.bytesToWrite());
    while (m_port.bytesToWrite() > 0 && clock.elapsed() < limit) {
        if (!m_port.waitForBytesWritten(static_cast<int>(limit - clock.elapsed())))
            break;
    }
    if (!m_port.isOpen())
        return true; // lost on the way; the caller hears of it
    if (m_port.bytesToWrite() > 0)
        return false;
#ifdef Q_OS_UNIX
    // Handed to the driver is not yet on the line; the light must have it all
    // before the port is closed. Waited for in slices, never without end
    // (tcdrain has no limit): a device that takes nothing keeps no one waiting.
    const int fd = static_cast<int>(m_port.handle());
    for (;;) {
        int queued = 0;
        if (::ioctl(fd, TIOCOUTQ, &queued) != 0 || queued <= 0)
            return true;
        if (clock.elapsed() >= limit)
            return false;
        QThread::msleep(1);
    }
#endif
    return true;
}

QByteArray SerialPort::takeInput()
{
    if (!m_port.isOpen())
        return {};
    // What the system holds but has not yet been read in is taken too (it is
    // announced through received() on its way).
    while (m_port.isOpen() && m_port.waitForReadyRead(0)) {
    }
    return m_port.isOpen() ? m_port.readAll() : QByteArray();
}

void SerialPort::readArrived()
{
    const QByteArray bytes = m_port.readAll();
    if (!bytes.isEmpty())
        emit received(bytes);
}

bool SerialPort::lineGone() const
{
    if (!QFileInfo::exists(m_openedPath))
        return true;
#ifdef Q_OS_UNIX
    pollfd line{static_cast<int>(m_port.handle()), POLLIN, 0};
    return ::poll(&line, 1, 0) > 0 && (line.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
#else
    return false;
#endif
}

void SerialPort::portError(QSerialPort::SerialPortError error)
{
    if (!m_port.isOpen() || (error != QSerialPort::ResourceError && error != QSerialPort::ReadError))
        return;
    // A read or resource error is a hang-up only when the line is really gone
    // (its device vanished, or it reports the hang-up); otherwise it is a read
    // failure, for example another program that reads the same port took the
    // bytes (Qt calls the empty read that leaves a resource error).
    if (!lineGone()) {
        const QString why = m_port.errorString();
        m_port.clearError();
        m_lastFailure = why;
        emit readFailed(why);
        return;
    }
    // Closing at once also stops the platform from waking us for a dead line.
    m_connectionLost = true;
    m_lastFailure = kLineGone;
    m_port.close();
    m_port.clearError();
    emit lineLost(kLineGone);
}

void SerialPort::closePort()
{
#ifdef Q_OS_UNIX
    // Bytes a device would not take must not hold up the close.
    if (m_port.isOpen() && m_writeTimedOut)
        ::tcflush(static_cast<int>(m_port.handle()), TCOFLUSH);
#endif
    if (m_port.isOpen())
        m_port.close();
    m_port.clearError();
}

} // namespace kovra
