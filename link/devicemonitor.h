// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Follows the lights being plugged in and out, for the main window.
//
// checkDeviceAtStartup() runs once while the window loads; heartBeatTimer then
// calls monitorTick() every second (tests call it directly). The device list
// is searched in the caller's thread (it is cheap and kept between ticks);
// every probe runs on the link worker, one port after another, so the window
// shows and responds at once and takes its look when the probes end.
//
// Every attached device whose name has "Prolific" in it is probed; the
// editor's light (devicePortName) is the first of them, in natural port
// order, that answered. Which port is probed and which is the light is the
// protocol's LightRoster, the same as the browser's: a device that does not
// answer never hides one that does; it is probed again at the next tick
// while the light is missing, and a device that appears later is probed
// whatever the state. The window connects the signals to its widgets:
//   stripLookChanged(Present): show PicSendicon and txtTrans, hide txtNodevice and PicWarning;
//   stripLookChanged(Missing): hide PicSendicon, show txtTrans, txtNodevice and PicWarning;
//   runCommandsEnabledChanged(on): enable or disable mnuTransfer, mnuStart, mnuStop;
//   beep(): one system beep;
//   lightsChanged(ports): every attached light, whenever that list changes;
//   answeringLightsChanged(ports): the lights that answered their probe.
// The first three are emitted whenever the monitor acts, not only on a change.

#include <QList>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include "link/linkoutcome.h"
#include "link/portdiscovery.h"
#include "protocol/lightadapter.h"
#include "protocol/lightroster.h"

namespace kovra {

class LinkWorker;

class DeviceMonitor final : public QObject {
    Q_OBJECT

public:
    enum class StripLook { Present, Missing };
    Q_ENUM(StripLook)

    static constexpr int kHeartBeatMs = protocol::kWatchIntervalMs;

    DeviceMonitor(PortDiscovery &discovery, LinkWorker &worker, QObject *parent = nullptr);

    // Starts heartBeatTimer; it ticks until the monitor is destroyed.
    void start();
    QTimer &heartBeatTimer() { return m_heartBeatTimer; }

    void checkDeviceAtStartup();
    void monitorTick();

    bool deviceMissing() const { return m_deviceMissing; }
    bool deviceAnswered() const { return m_deviceAnswered; }
    // True while probes the monitor asked for have not all ended.
    bool probing() const { return m_probeId != 0 || !m_probeQueue.isEmpty(); }

    // The port every exchange of the window opens ("" once the lights are
    // gone), the port the last search found (the one listed last), and the
    // settings, always the light's "9600,n,8,1".
    QString devicePortName() const { return m_devicePortName; }
    QString discoveredPortName() const { return m_discoveredPortName; }
    QString portSettings() const;
    // Every attached light (each device with "Prolific" in its name), in
    // natural port order, as last searched; with the names the system gives them.
    QStringList attachedLights() const;
    QList<SerialDeviceRecord> attachedLightRecords() const { return m_lights; }
    // The attached lights that answered their probe, in natural port order.
    QStringList answeringLights() const;
    // The transfer to every attached light is offered.
    bool allLightsOffered() const { return m_roster.allLightsOffered(); }

    // The name probed at start-up: a COM name gets ":" (so it opens in the
    // "\\.\COM" form); a path is used as it is.
    static QString startupPortName(const QString &discovered);

signals:
    void stripLookChanged(kovra::DeviceMonitor::StripLook look);
    void runCommandsEnabledChanged(bool enabled);
    void beep();
    void lightsChanged(const QStringList &ports);
    void answeringLightsChanged(const QStringList &ports);
    // The start-up probes or a tick's probes ended (for tests and benchmarks).
    void probeEnded();

private:
    void search();
    void probeNext();
    void probeFinished(int id, const ExchangeResult &result);
    void probesEnded();
    void goMissing();
    QString firstAnsweringLight() const;
    QString commandPort() const;

    PortDiscovery &m_discovery;
    LinkWorker &m_worker;
    QTimer m_heartBeatTimer;
    QString m_discoveredPortName;
    QString m_devicePortName;
    QList<SerialDeviceRecord> m_lights;
    protocol::LightRoster m_roster; // the lights as listed, and what each answered
    QStringList m_probeQueue;
    QString m_probePort;
    QStringList m_lastAnswering;
    bool m_deviceMissing = false;
    bool m_deviceAnswered = false;
    bool m_lookPresent = false;
    int m_probeId = 0;
    bool m_startupProbe = false;
};

} // namespace kovra
