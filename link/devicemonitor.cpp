// SPDX-License-Identifier: GPL-3.0-or-later
#include "devicemonitor.h"

#include "link/linkworker.h"
#include "link/portname.h"
#include "link/portrecord.h"
#include "link/portsettings.h"

namespace kovra {

namespace {

std::vector<protocol::LightRoster::Port> rosterPorts(const QStringList &ports)
{
    std::vector<protocol::LightRoster::Port> out;
    for (const QString &port : ports)
        out.push_back(port.toStdString());
    return out;
}

QStringList portList(const std::vector<protocol::LightRoster::Port> &ports)
{
    QStringList out;
    for (const protocol::LightRoster::Port &port : ports)
        out.append(QString::fromStdString(port));
    return out;
}

QString portText(const std::optional<protocol::LightRoster::Port> &port)
{
    return port ? QString::fromStdString(*port) : QString();
}

} // namespace

DeviceMonitor::DeviceMonitor(PortDiscovery &discovery, LinkWorker &worker, QObject *parent)
    : QObject(parent)
    , m_discovery(discovery)
    , m_worker(worker)
{
    // The monitor starts in its present state: a port that did not answer is
    // not asked again until the lights go (or one answers).
    m_roster.holdOffRetries();
    m_heartBeatTimer.setInterval(kHeartBeatMs);
    connect(&m_heartBeatTimer, &QTimer::timeout, this, &DeviceMonitor::monitorTick);
    connect(&m_worker, &LinkWorker::finished, this, &DeviceMonitor::probeFinished);
}

void DeviceMonitor::start()
{
    m_heartBeatTimer.start();
}

QString DeviceMonitor::portSettings() const
{
    return kLightPortSettings;
}

QString DeviceMonitor::startupPortName(const QString &discovered)
{
    return isComPortName(discovered) ? discovered + QLatin1Char(':') : discovered;
}

QStringList DeviceMonitor::attachedLights() const
{
    QStringList ports;
    for (const SerialDeviceRecord &light : m_lights)
        ports.append(light.portText);
    return ports;
}

QStringList DeviceMonitor::answeringLights() const
{
    return portList(m_roster.answering());
}

QString DeviceMonitor::firstAnsweringLight() const
{
    return portText(m_roster.light());
}

QString DeviceMonitor::commandPort() const
{
    return portText(m_roster.commandPort());
}

void DeviceMonitor::search()
{
    const QList<SerialDeviceRecord> devices = m_discovery.serialDevices();
    m_discoveredPortName = selectDevicePort(devices);
    m_lights = selectLights(devices);
    // While no light answers, commands go to the port the search found.
    if (m_roster.list(rosterPorts(attachedLights()), m_discoveredPortName.toStdString()))
        emit lightsChanged(attachedLights());
    const QStringList answering = answeringLights();
    if (answering != m_lastAnswering) {
        m_lastAnswering = answering;
        emit answeringLightsChanged(answering);
    }
}

void DeviceMonitor::checkDeviceAtStartup()
{
    search();
    m_devicePortName = m_discoveredPortName;
    if (m_lights.isEmpty()) {
        m_deviceAnswered = false;
        // Still the present state (the search that found nothing ended it).
        m_roster.holdOffRetries();
        emit stripLookChanged(StripLook::Missing);
        return;
    }
    m_devicePortName = startupPortName(m_discoveredPortName);
    m_startupProbe = true;
    m_probeQueue = portList(m_roster.toProbe());
    probeNext();
}

void DeviceMonitor::monitorTick()
{
    // Ticks never overlap: while probes are out, the next tick waits its turn.
    if (probing())
        return;
    search();
    if (m_lights.isEmpty()) {
        if (!m_deviceMissing)
            goMissing();
        return;
    }
    const QString light = firstAnsweringLight();
    if (!m_deviceMissing && m_lookPresent && light.isEmpty()) {
        // The editor's light went away and no other light answers.
        goMissing();
    } else if (!light.isEmpty() && !m_deviceMissing) {
        m_devicePortName = commandPort();
    }
    // An exchange of the window's (a transfer waiting for its answer) keeps
    // the worker; probing now would end it. Next tick.
    if (m_worker.busy())
        return;
    if (m_deviceMissing && light.isEmpty())
        m_devicePortName = commandPort();
    m_probeQueue = portList(m_roster.toProbe());
    probeNext();
}

void DeviceMonitor::probeNext()
{
    while (!m_probeQueue.isEmpty()) {
        const QString port = m_probeQueue.takeFirst();
        // Another user of the port in this process (the all-lights window) is
        // in the middle of an exchange there: asking now would interrupt nothing
        // of ours but wait on theirs. Next tick.
        if (PortRecord::forPort(port)->inExchange())
            continue;
        m_probePort = port;
        m_probeId = m_startupProbe
            ? m_worker.request(ExchangeKind::Probe, startupPortName(port), kLightPortSettings)
            : m_worker.request(ExchangeKind::PlugIn, port, kLightPortSettings);
        return;
    }
    if (!m_probePort.isNull() || m_startupProbe) {
        m_probePort = QString();
        probesEnded();
    }
}

void DeviceMonitor::probeFinished(int id, const ExchangeResult &result)
{
    if (id != m_probeId || id == 0)
        return;
    m_probeId = 0;
    m_roster.probed(m_probePort.toStdString(), result.accepted());
    probeNext();
}

void DeviceMonitor::probesEnded()
{
    const QString light = firstAnsweringLight();
    m_deviceAnswered = !light.isEmpty();
    const QStringList answering = answeringLights();
    if (answering != m_lastAnswering) {
        m_lastAnswering = answering;
        emit answeringLightsChanged(answering);
    }
    if (m_startupProbe) {
        // Start-up leaves the monitor present whatever the probe found.
        m_startupProbe = false;
        if (m_deviceAnswered) {
            m_devicePortName = startupPortName(light);
            emit beep();
        }
        m_lookPresent = m_deviceAnswered;
        emit stripLookChanged(m_deviceAnswered ? StripLook::Present : StripLook::Missing);
    } else if (m_deviceAnswered && (m_deviceMissing || !m_lookPresent)) {
        m_devicePortName = light;
        emit beep();
        if (m_deviceMissing)
            emit runCommandsEnabledChanged(true);
        emit stripLookChanged(StripLook::Present);
        m_deviceMissing = false;
        m_lookPresent = true;
    }
    emit probeEnded();
}

void DeviceMonitor::goMissing()
{
    m_devicePortName.clear();
    emit runCommandsEnabledChanged(false);
    emit stripLookChanged(StripLook::Missing);
    m_deviceMissing = true;
    m_lookPresent = false;
}

} // namespace kovra
