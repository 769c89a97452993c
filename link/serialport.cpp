// SPDX-License-Identifier: GPL-3.0-or-later
#include "serialport.h"

#include <QElapsedTimer>
#include <QFileInfo>

#include "link/portname.h"
#include "link/portsettings.h"

#ifdef Q_OS_UNIX
#include <termios.h>
#endif

namespace kovra {

namespace {

// Bounds of a write: 1 ms per byte plus 10 ms.
int writeTimeoutMs(qsizetype count)
{
    return static_cast<int>(count) + 10;
}

const QString kLineGone = QStringLiteral("the device closed the line");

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

QString SerialPort::timeoutsRefusedMessage(const QString &portName, int errorCode)
{
    return QStringLiteral("端口超时设定无效 ") + portName + QStringLiteral(" 错误: ")
        + QString::number(errorCode);
}

QString SerialPort::settingsRefusedMessage(const QString &settings, int errorCode)
{
    return QStringLiteral("无效设备 DCB 块 ") + settings + QStringLiteral(" 错误: ")
        + QString::number(errorCode);
}

bool SerialPort::openPort(const QString &portName, const QString &settings)
{
    closePort();
    m_lastFailure.clear();
    m_connectionLost = false;
    const QString name = portNameToOpen(portName);
    m_port.setPortName(name);
    if (name.isEmpty() || !m_port.open(QIODevice::ReadWrite)) {
        m_lastFailure = openFailure(name);
        m_port.clearError();
        return false;
    }
    // Qt has no device time-outs to set (and so none to refuse, which is why
    // timeoutsRefusedMessage never shows here): every exchange bounds itself.
    if (!applySettings(settings))
        return false;
    // Bytes the light sent before this open belong to an earlier exchange.
    m_port.clear(QSerialPort::Input);
    m_port.readAll();
    m_port.clearError();
    emit portOpened(m_port.portName());
    return true;
}

QString SerialPort::openFailure(const QString &name) const
{
    if (name.isEmpty())
        return QStringLiteral("no port name");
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
    waitUntilSent();
    const qint64 unsent = m_port.bytesToWrite();
    if (unsent > 0 || (m_port.error() != QSerialPort::NoError && m_port.error() != QSerialPort::TimeoutError)) {
        m_lastFailure = m_port.errorString();
        m_port.clearError();
        return static_cast<quint16>(unsent > 0 ? chunk.size() - unsent : 0);
    }
    m_port.clearError();
    return static_cast<quint16>(chunk.size());
}

void SerialPort::waitUntilSent()
{
    QElapsedTimer clock;
    clock.start();
    const int limit = writeTimeoutMs(m_port.bytesToWrite());
    while (m_port.bytesToWrite() > 0 && clock.elapsed() < limit) {
        if (!m_port.waitForBytesWritten(static_cast<int>(limit - clock.elapsed())))
            break;
    }
#ifdef Q_OS_UNIX
    // Handed to the driver is not yet on the line; the light must have it all
    // before the port is closed.
    if (m_port.isOpen() && m_port.bytesToWrite() == 0)
        ::tcdrain(m_port.handle());
#endif
}

QByteArray SerialPort::takeInput()
{
    if (!m_port.isOpen())
        return {};
    return m_port.readAll();
}

void SerialPort::readArrived()
{
    const QByteArray bytes = m_port.readAll();
    if (!bytes.isEmpty())
        emit received(bytes);
}

void SerialPort::portError(QSerialPort::SerialPortError error)
{
    // Unplugged (resource error) or hung up (a read error on a line whose
    // other end is gone): the platform's own text rarely says which. Closing
    // at once also stops the platform from waking us for a dead line.
    if (!m_port.isOpen() || (error != QSerialPort::ResourceError && error != QSerialPort::ReadError))
        return;
    m_connectionLost = true;
    m_lastFailure = kLineGone;
    m_port.close();
    m_port.clearError();
    emit lineLost(kLineGone);
}

void SerialPort::closePort()
{
    if (m_port.isOpen())
        m_port.close();
    m_port.clearError();
}

} // namespace kovra
