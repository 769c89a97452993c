#include "serialport.h"

#include <QElapsedTimer>
#include <algorithm>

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
{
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
    m_port.setPortName(portNameToOpen(portName));
    if (!m_port.open(QIODevice::ReadWrite)) {
        m_lastFailure = m_port.errorString();
        m_port.clearError();
        return false;
    }
    // Qt has no device time-outs to set (and so none to refuse, which is why
    // timeoutsRefusedMessage never shows here): every read below bounds itself.
    if (!applySettings(settings))
        return false;
    // Bytes the light sent before this open (a late reply to an earlier
    // exchange) would be taken for the answer to this one.
    m_port.clear(QSerialPort::Input);
    m_port.readAll();
    m_port.clearError();
    emit portOpened(m_port.portName());
    return true;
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
        m_lastFailure = QStringLiteral("Port not open");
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
    if (m_port.bytesToWrite() == 0)
        ::tcdrain(m_port.handle());
#endif
}

QString SerialPort::readReply()
{
    return readReply(kReadTotalMs);
}

QString SerialPort::readReply(int totalMs)
{
    if (!m_port.isOpen()) {
        m_lastFailure = QStringLiteral("Port not open");
        return QString();
    }
    const QByteArray bytes = readBytes(totalMs);
    if (bytes.isEmpty()) {
        waitUntilSent();
        m_port.clearError();
        return QString();
    }
    return replyText(bytes);
}

QByteArray SerialPort::readBytes(int totalMs)
{
    QByteArray received;
    QElapsedTimer clock;
    clock.start();
    qint64 lastByteAt = -1;
    while (received.size() < kMaxBytes) {
        if (m_port.bytesAvailable() > 0) {
            received += m_port.read(kMaxBytes - received.size());
            lastByteAt = clock.elapsed();
            continue;
        }
        const qint64 now = clock.elapsed();
        qint64 wait = totalMs - now;
        if (lastByteAt >= 0)
            wait = std::min(wait, lastByteAt + kReadGapMs - now);
        if (wait <= 0)
            break;
        if (m_port.waitForReadyRead(static_cast<int>(wait)))
            continue;
        const QSerialPort::SerialPortError error = m_port.error();
        // Unplugged (resource error) or hung up (a read error on a line whose
        // other end is gone): the platform's own text rarely says which.
        if (error == QSerialPort::ResourceError || error == QSerialPort::ReadError) {
            m_connectionLost = true;
            m_lastFailure = QStringLiteral("the device closed the line");
            break;
        }
        if (error != QSerialPort::NoError && error != QSerialPort::TimeoutError) {
            m_lastFailure = m_port.errorString();
            break;
        }
    }
    // A bounded read that ran out leaves a time-out behind; the bytes decide.
    m_port.clearError();
    return received;
}

void SerialPort::closePort()
{
    if (m_port.isOpen())
        m_port.close();
    m_port.clearError();
}

} // namespace kovra
