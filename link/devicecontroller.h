#pragma once
// The light as the main window sees it: the start-up check, the device monitor
// with its two looks of the transfer strip, the transfer with its window, and
// Start and Stop with their notices. The window connects the two signals to
// its widgets and calls the four commands from its menu and icons.
//
// Everything that would block a test (the transfer window's modal loop, the
// notices, the message boxes, the beep) goes through DeviceUi, which tests replace.

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "link/devicelink.h"
#include "link/devicemonitor.h"

class QWidget;

namespace kovra {

class LightProgram;
class PortDiscovery;
class frmSendtoSCM;

struct DeviceUi {
    // Runs the transfer window modally; returns when it is closed.
    std::function<void(frmSendtoSCM &)> runTransferWindow;
    // The "Start"/"Stop" notice (frmMsgbox), modal, closing by itself.
    std::function<void(QWidget *owner, const QString &text)> showNotice;
    // "エラー：" + description, critical icon, title "Kovra".
    std::function<void(QWidget *owner, const QString &text)> showError;
    // A serial configuration message, OK only, title "Kovra".
    std::function<void(QWidget *owner, const QString &text)> showConfigurationMessage;
    std::function<void()> beep;

    static DeviceUi desktop();
};

class DeviceController final : public QObject {
    Q_OBJECT

public:
    DeviceController(LightProgram &program, QWidget *window, std::unique_ptr<PortDiscovery> discovery,
                     DeviceUi ui = DeviceUi::desktop());
    ~DeviceController() override;

    DeviceLink &link() { return *m_link; }
    DeviceMonitor &monitor() { return *m_monitor; }

    // Start-up step: find the port, probe the light, show the matching look.
    void checkDeviceAtStartup();
    // Starts the one-second monitor.
    void startMonitor();

    void transferProgram();
    void startProgram();
    void stopProgram();
    // The window is closing: stop the monitor and close the port.
    void shutDown();

signals:
    void stripLookChanged(bool devicePresent);
    void runCommandsEnabledChanged(bool enabled);

private:
    void runCommand(bool start);

    LightProgram &m_program;
    QWidget *m_window;
    std::unique_ptr<PortDiscovery> m_discovery;
    DeviceUi m_ui;
    std::unique_ptr<DeviceLink> m_link;
    std::unique_ptr<DeviceMonitor> m_monitor;
};

} // namespace kovra
