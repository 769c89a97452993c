// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Follows the light being plugged in and out, for the main window.
//
// checkDeviceAtStartup() runs once while the window loads; heartBeatTimer then
// calls monitorTick() every second (tests call it directly). The device list
// is searched in the caller's thread (it is cheap and kept between ticks);
// every probe runs on the link worker, so the window shows and responds at
// once and takes its look when the probe ends. The window connects the
// signals to its widgets:
//   stripLookChanged(Present): show PicSendicon and txtTrans, hide txtNodevice and PicWarning;
//   stripLookChanged(Missing): hide PicSendicon, show txtTrans, txtNodevice and PicWarning;
//   runCommandsEnabledChanged(on): enable or disable mnuTransfer, mnuStart, mnuStop;
//   beep(): one system beep;
//   lightsChanged(ports): every attached light, whenever that list changes.
// The first three are emitted whenever the monitor acts, not only on a change.

#include <QObject>
#include <QStringList>
#include <QTimer>

#include "link/linkoutcome.h"
#include "link/portsettings.h"

namespace kovra {

class LinkWorker;
class PortDiscovery;

class DeviceMonitor final : public QObject {
    Q_OBJECT

public:
    enum class StripLook { Present, Missing };
    Q_ENUM(StripLook)

    static constexpr int kHeartBeatMs = 1000;
    static inline const QString kPortSettings = kLightPortSettings;

    DeviceMonitor(PortDiscovery &discovery, LinkWorker &worker, QObject *parent = nullptr);

    // Starts heartBeatTimer; it ticks until the monitor is destroyed.
    void start();
    QTimer &heartBeatTimer() { return m_heartBeatTimer; }

    void checkDeviceAtStartup();
    void monitorTick();

    bool deviceMissing() const { return m_deviceMissing; }
    bool deviceAnswered() const { return m_deviceAnswered; }
    // True while a probe the monitor asked for has not ended.
    bool probing() const { return m_probeId != 0; }

    // The port every exchange opens ("" once the adapter is gone), and its settings.
    QString devicePortName() const { return m_devicePortName; }
    QString discoveredPortName() const { return m_discoveredPortName; }
    QString portSettings() const { return m_portSettings; }
    // Every attached light (each device with "Prolific" in its name), as last searched.
    QStringList attachedLights() const { return m_lights; }

    // The name probed at start-up: a COM name gets ":" (so it opens in the
    // "\\.\COM" form); a path is used as it is.
    static QString startupPortName(const QString &discovered);

signals:
    void stripLookChanged(kovra::DeviceMonitor::StripLook look);
    void runCommandsEnabledChanged(bool enabled);
    void beep();
    void lightsChanged(const QStringList &ports);
    // The start-up probe or a plug-in probe ended (for tests and benchmarks).
    void probeEnded();

private:
    void search();
    void tickWithPort();
    void tickWithoutPort();
    void probeFinished(int id, const ExchangeResult &result);

    PortDiscovery &m_discovery;
    LinkWorker &m_worker;
    QTimer m_heartBeatTimer;
    QString m_discoveredPortName;
    QString m_devicePortName;
    QString m_portSettings = kPortSettings;
    QStringList m_lights;
    bool m_deviceMissing = false;
    bool m_deviceAnswered = false;
    int m_probeId = 0;
    bool m_startupProbe = false;
};

} // namespace kovra
