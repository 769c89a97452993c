// SPDX-License-Identifier: GPL-3.0-or-later
#include "devicemonitor.h"

#include "link/linkworker.h"
#include "link/portname.h"
#include "link/portrecord.h"
#include "link/portsettings.h"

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
    QStringList ports;
    for (const SerialDeviceRecord &light : m_lights) {
        if (m_answering.contains(light.portText))
            ports.append(light.portText);
    }
    return ports;
}

QString DeviceMonitor::firstAnsweringLight() const
{
    const QStringList answering = answeringLights();
    return answering.isEmpty() ? QString() : answering.first();
}

void DeviceMonitor::search()
{
    const QList<SerialDeviceRecord> devices = m_discovery.serialDevices();
    m_discoveredPortName = selectDevicePort(devices);
    const QList<SerialDeviceRecord> lights = selectLights(devices);
    const QStringList before = attachedLights();
    m_lights = lights;
    const QStringList now = attachedLights();
    // A port that went away forgets what it answered: whatever comes there next is new.
    const QSet<QString> listed(now.begin(), now.end());
    m_answering.intersect(listed);
    m_probed.intersect(listed);
    if (now != before)
        emit lightsChanged(now);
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
        emit stripLookChanged(StripLook::Missing);
        return;
    }
    m_devicePortName = startupPortName(m_discoveredPortName);
    m_startupProbe = true;
    m_probeQueue = attachedLights();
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
        m_devicePortName = light;
    }
    // An exchange of the window's (a transfer waiting for its answer) keeps
    // the worker; probing now would end it. Next tick.
    if (m_worker.busy())
        return;
    if (m_deviceMissing && light.isEmpty())
        m_devicePortName = m_discoveredPortName;
    for (const SerialDeviceRecord &device : std::as_const(m_lights)) {
        const QString &port = device.portText;
        // A light that answered is not asked again while it stays; while the
        // light is there, a device that did not answer is left alone too.
        if (m_answering.contains(port) || (!m_deviceMissing && m_probed.contains(port)))
            continue;
        m_probeQueue.append(port);
    }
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
    m_probed.insert(m_probePort);
    if (result.accepted())
        m_answering.insert(m_probePort);
    else
        m_answering.remove(m_probePort);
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
