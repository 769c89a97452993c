#pragma once
// Follows the light being plugged in and out, for the main window.
//
// checkDeviceAtStartup() runs once while the window loads; heartBeatTimer then
// calls monitorTick() every second (tests call it directly). The window
// connects the signals to its widgets:
//   stripLookChanged(Present): show PicSendicon and txtTrans, hide txtNodevice and PicWarning;
//   stripLookChanged(Missing): hide PicSendicon, show txtTrans, txtNodevice and PicWarning;
//   runCommandsEnabledChanged(on): enable or disable mnuTransfer, mnuStart, mnuStop;
//   beep(): one system beep.
// Each signal is emitted whenever the monitor acts, not only on a change.

#include <QObject>
#include <QTimer>

namespace kovra {

class DeviceLink;

class DeviceMonitor final : public QObject {
    Q_OBJECT

public:
    enum class StripLook { Present, Missing };
    Q_ENUM(StripLook)

    static constexpr int kHeartBeatMs = 1000;

    explicit DeviceMonitor(DeviceLink &link, QObject *parent = nullptr);

    // Starts heartBeatTimer; it ticks until the monitor is destroyed.
    void start();
    QTimer &heartBeatTimer() { return m_heartBeatTimer; }

    void checkDeviceAtStartup();
    void monitorTick();
    // Probes the light on devicePortName; sets deviceAnswered.
    void probeDevice();

    bool deviceMissing() const { return m_deviceMissing; }
    bool deviceAnswered() const { return m_deviceAnswered; }

    // The name probed at start-up: a COM name gets ":" (so it opens in the
    // "\\.\COM" form); a path is used as it is.
    static QString startupPortName(const QString &discovered);

signals:
    void stripLookChanged(kovra::DeviceMonitor::StripLook look);
    void runCommandsEnabledChanged(bool enabled);
    void beep();

private:
    void tickWithPort();
    void tickWithoutPort();

    DeviceLink &m_link;
    QTimer m_heartBeatTimer;
    bool m_deviceMissing = false;
    bool m_deviceAnswered = false;
};

} // namespace kovra
