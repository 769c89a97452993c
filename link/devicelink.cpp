#include "devicelink.h"

#include "link/portdiscovery.h"
#include "model/deviceframe.h"
#include "model/lightprogram.h"

namespace kovra {

DeviceLink::DeviceLink(PortDiscovery &discovery, QObject *parent)
    : QObject(parent)
    , m_discovery(discovery)
{
}

QString DeviceLink::findDevicePort()
{
    m_discoveredPortName = selectDevicePort(m_discovery.serialDevices());
    return m_discoveredPortName;
}

ExchangeResult DeviceLink::openForExchange()
{
    // Every exchange begins by closing whatever is open, a transfer's port included.
    m_transferOpen = false;
    m_port.closePort();
    if (!m_port.openPort(m_devicePortName, m_portSettings))
        return {LinkOutcome::PortUnavailable, QString(), m_port.lastFailure()};
    return {LinkOutcome::Accepted, QString(), QString()};
}

ExchangeResult DeviceLink::writeFailed()
{
    const QString description = m_port.lastFailure();
    m_port.closePort();
    emit exchangeFailed(description);
    return {LinkOutcome::WriteFailed, QString(), description};
}

ExchangeResult DeviceLink::judged(const QString &reply, const QString &accepting, const QString &refusing)
{
    ExchangeResult result{judgeReply(reply, accepting, refusing), reply, QString()};
    if (reply.isEmpty() && m_port.connectionLost()) {
        result.outcome = LinkOutcome::ConnectionLost;
        result.detail = m_port.lastFailure();
    }
    return result;
}

void DeviceLink::stopDevice()
{
    if (!openForExchange().accepted())
        return;
    const QByteArray frame = commandFrame(Command::Stop);
    if (m_port.writeBytes(frame) != frame.size()) {
        writeFailed();
        return;
    }
    m_port.closePort();
}

ExchangeResult DeviceLink::probeDevice()
{
    ExchangeResult opened = openForExchange();
    if (!opened.accepted())
        return opened;
    const QByteArray frame = commandFrame(Command::Probe);
    ExchangeResult result;
    for (int round = 0; round < kProbeRounds; ++round) {
        if (m_port.writeBytes(frame) != frame.size())
            return writeFailed();
        result = judged(m_port.readReply(), reply::Ack2, reply::Nak2);
        // A silent light ends the probe after one bounded read.
        if (result.reply.isEmpty())
            break;
    }
    m_port.closePort();
    return result;
}

ExchangeResult DeviceLink::commandExchange(Command command)
{
    ExchangeResult opened = openForExchange();
    if (!opened.accepted())
        return opened;
    const QByteArray frame = commandFrame(command);
    if (m_port.writeBytes(frame) != frame.size())
        return writeFailed();
    const ExchangeResult result = judged(m_port.readReply(), reply::Ack1, reply::Nak1);
    m_port.closePort();
    return result;
}

ExchangeResult DeviceLink::startProgram()
{
    return commandExchange(Command::Start);
}

ExchangeResult DeviceLink::stopProgram()
{
    return commandExchange(Command::Stop);
}

std::optional<ExchangeResult> DeviceLink::beginTransfer(LightProgram &program)
{
    program.switchOffHiddenSensors();
    stopDevice();
    ExchangeResult opened = openForExchange();
    if (!opened.accepted())
        return opened;
    const DeviceFrame frame = buildDeviceFrame(program);
    const QByteArray bytes(reinterpret_cast<const char *>(frame.data()), static_cast<qsizetype>(frame.size()));
    if (m_port.writeBytes(bytes) != bytes.size())
        return writeFailed();
    m_transferOpen = true;
    return std::nullopt;
}

ExchangeResult DeviceLink::readTransferReply(int totalMs)
{
    m_transferOpen = false;
    const QString received = m_port.readReply(totalMs);
    // A slow light's answer to the Stop sent just before may come in first;
    // the program's own answer follows it.
    QString own = received;
    for (const QString &stopAnswer : {reply::Ack1, reply::Nak1}) {
        if (own.startsWith(stopAnswer))
            own = own.mid(stopAnswer.size());
    }
    ExchangeResult result = judged(own, reply::Ack, reply::Nak);
    result.reply = received;
    m_port.closePort();
    return result;
}

ExchangeResult DeviceLink::finishTransfer()
{
    if (!m_transferOpen)
        return {LinkOutcome::ConnectionLost, QString(), QStringLiteral("The transfer was interrupted")};
    return readTransferReply(SerialPort::kReadTotalMs);
}

void DeviceLink::abandonTransfer()
{
    m_transferOpen = false;
    m_port.closePort();
}

ExchangeResult DeviceLink::transferProgram(LightProgram &program)
{
    if (auto ended = beginTransfer(program))
        return *ended;
    return readTransferReply(kTransferAnswerMs);
}

} // namespace kovra
