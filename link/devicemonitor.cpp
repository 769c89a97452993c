#include "devicemonitor.h"

#include "link/devicelink.h"
#include "link/portname.h"

namespace kovra {

DeviceMonitor::DeviceMonitor(DeviceLink &link, QObject *parent)
    : QObject(parent)
    , m_link(link)
{
    m_heartBeatTimer.setInterval(kHeartBeatMs);
    connect(&m_heartBeatTimer, &QTimer::timeout, this, &DeviceMonitor::monitorTick);
}

void DeviceMonitor::start()
{
    m_heartBeatTimer.start();
}

QString DeviceMonitor::startupPortName(const QString &discovered)
{
    return isComPortName(discovered) ? discovered + QLatin1Char(':') : discovered;
}

void DeviceMonitor::probeDevice()
{
    m_deviceAnswered = m_link.probeDevice().accepted();
}

void DeviceMonitor::checkDeviceAtStartup()
{
    const QString found = m_link.findDevicePort();
    m_link.setDevicePortName(found);
    m_link.setPortSettings(DeviceLink::kPortSettings);
    if (!found.isEmpty()) {
        m_link.setDevicePortName(startupPortName(found));
        probeDevice();
    }
    if (!found.isEmpty() && m_deviceAnswered) {
        emit beep();
        emit stripLookChanged(StripLook::Present);
    } else {
        emit stripLookChanged(StripLook::Missing);
    }
}

void DeviceMonitor::monitorTick()
{
    if (m_link.findDevicePort().isEmpty())
        tickWithoutPort();
    else
        tickWithPort();
}

void DeviceMonitor::tickWithPort()
{
    if (!m_deviceMissing)
        return;
    // The transfer window keeps the port open for the light's answer; probing
    // now would close it under the transfer. Try again at the next tick.
    if (m_link.transferOpen())
        return;
    m_link.setDevicePortName(m_link.discoveredPortName());
    probeDevice();
    m_link.stopDevice();
    if (!m_deviceAnswered)
        return;
    m_link.serialPort().closePort();
    emit beep();
    emit runCommandsEnabledChanged(true);
    emit stripLookChanged(StripLook::Present);
    m_deviceMissing = false;
}

void DeviceMonitor::tickWithoutPort()
{
    if (m_deviceMissing)
        return;
    m_link.setDevicePortName(QString());
    emit runCommandsEnabledChanged(false);
    emit stripLookChanged(StripLook::Missing);
    m_deviceMissing = true;
}

} // namespace kovra
