// SPDX-License-Identifier: GPL-3.0-or-later
#include "devicemonitor.h"

#include "link/linkworker.h"
#include "link/portdiscovery.h"
#include "link/portname.h"

namespace kovra {

DeviceMonitor::DeviceMonitor(PortDiscovery &discovery, LinkWorker &worker, QObject *parent)
    : QObject(parent)
    , m_discovery(discovery)
    , m_worker(worker)
{
    m_heartBeatTimer.setInterval(kHeartBeatMs);
    connect(&m_heartBeatTimer, &QTimer::timeout, this, &DeviceMonitor::monitorTick);
    connect(&m_worker, &LinkWorker::finished, this, &DeviceMonitor::probeFinished);
}

void DeviceMonitor::start()
{
    m_heartBeatTimer.start();
}

QString DeviceMonitor::startupPortName(const QString &discovered)
{
    return isComPortName(discovered) ? discovered + QLatin1Char(':') : discovered;
}

void DeviceMonitor::search()
{
    const QList<SerialDeviceRecord> devices = m_discovery.serialDevices();
    m_discoveredPortName = selectDevicePort(devices);
    const QStringList lights = selectDevicePorts(devices);
    if (lights != m_lights) {
        m_lights = lights;
        emit lightsChanged(m_lights);
    }
}

void DeviceMonitor::checkDeviceAtStartup()
{
    search();
    m_devicePortName = m_discoveredPortName;
    m_portSettings = kPortSettings;
    if (m_discoveredPortName.isEmpty()) {
        m_deviceAnswered = false;
        emit stripLookChanged(StripLook::Missing);
        return;
    }
    m_devicePortName = startupPortName(m_discoveredPortName);
    m_startupProbe = true;
    m_probeId = m_worker.request(ExchangeKind::Probe, m_devicePortName, m_portSettings);
}

void DeviceMonitor::monitorTick()
{
    // Ticks never overlap: while a probe is out, the next tick waits its turn.
    if (probing())
        return;
    search();
    if (m_discoveredPortName.isEmpty())
        tickWithoutPort();
    else
        tickWithPort();
}

void DeviceMonitor::tickWithPort()
{
    if (!m_deviceMissing)
        return;
    // An exchange of the window's (a transfer waiting for its answer) keeps
    // the port; probing now would close it under that exchange. Next tick.
    if (m_worker.busy())
        return;
    m_devicePortName = m_discoveredPortName;
    m_startupProbe = false;
    m_probeId = m_worker.request(ExchangeKind::PlugIn, m_devicePortName, m_portSettings);
}

void DeviceMonitor::tickWithoutPort()
{
    if (m_deviceMissing)
        return;
    m_devicePortName.clear();
    emit runCommandsEnabledChanged(false);
    emit stripLookChanged(StripLook::Missing);
    m_deviceMissing = true;
}

void DeviceMonitor::probeFinished(int id, const ExchangeResult &result)
{
    if (id != m_probeId)
        return;
    m_probeId = 0;
    m_deviceAnswered = result.accepted();
    if (m_startupProbe) {
        // Start-up leaves the monitor present whatever the probe found.
        if (m_deviceAnswered)
            emit beep();
        emit stripLookChanged(m_deviceAnswered ? StripLook::Present : StripLook::Missing);
    } else if (m_deviceAnswered && m_deviceMissing) {
        emit beep();
        emit runCommandsEnabledChanged(true);
        emit stripLookChanged(StripLook::Present);
        m_deviceMissing = false;
    }
    emit probeEnded();
}

} // namespace kovra
