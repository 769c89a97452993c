// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The light as the main window sees it: the start-up check, the device monitor
// with its two looks of the transfer strip, the transfer with its window,
// Start and Stop with their notices, and the transfer to every attached light.
// Every exchange runs on the link worker; the controller asks and shows what
// it is told, so the window never waits on the port. Commands take turns as
// the protocol's CommandTurns says (as in the browser): a command given while
// the same one runs or waits is dropped, another waits its turn, and every
// command waits for the monitor's probes to end.
//
// Everything that would block a test (the windows, the notices, the message
// boxes, the beep) goes through the editor's hooks.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

#include "link/devicemonitor.h"
#include "link/linkworker.h"
#include "protocol/commandturns.h"

class QWidget;

namespace kovra {

class AllLightsTransferDialog;
class EditorHooks;
class LightProgram;
class ProgramDocument;
class PortDiscovery;
class TransferDialog;

class DeviceController final : public QObject {
    Q_OBJECT

public:
    DeviceController(ProgramDocument &document, EditorHooks &hooks, QWidget *window,
                     std::unique_ptr<PortDiscovery> discovery);
    ~DeviceController() override;

    LinkWorker &worker() { return *m_worker; }
    DeviceMonitor &monitor() { return *m_monitor; }

    // Start-up step: find the port and ask for the probe; the look follows when it ends.
    void checkDeviceAtStartup();
    // Starts the one-second monitor.
    void startMonitor();

    void transferProgram();
    void transferToAllLights();
    void startProgram();
    void stopProgram();
    // True while a command of the window's waits for the light, or for its
    // turn (behind another command or the monitor's probes).
    bool commandUnderWay() const { return !m_turns.idle(); }
    // The window is closing: stop the monitor and close the port.
    void shutDown();

signals:
    void stripLookChanged(bool devicePresent);
    void runCommandsEnabledChanged(bool enabled);
    // Two or more lights answered their probe: the transfer to every
    // attached light is offered, whatever else is attached.
    void allLightsAvailableChanged(bool available);

private:
    using Command = protocol::LightCommand;
    void runCommand(Command command);
    void sendCommand(Command command);
    void sendPending();
    void commandEnded();
    void commandFinished(int id, const ExchangeResult &result);
    void showResult(Command command, const ExchangeResult &result);
    void openAllLightsWindow();
    void programWritten(int id);
    void openTransferWindow();
    // A frame that did not leave in full: "エラー：" and the system's words.
    void showExchangeFailure(const QString &description);

    ProgramDocument &m_document;
    QWidget *m_window;
    std::unique_ptr<PortDiscovery> m_discovery;
    EditorHooks &m_hooks;
    std::unique_ptr<LinkWorker> m_worker;
    std::unique_ptr<DeviceMonitor> m_monitor;
    // The worker's exchange of the command that runs, 0 while none does.
    int m_commandId = 0;
    protocol::CommandTurns m_turns;
    QPointer<TransferDialog> m_transferWindow;
};

} // namespace kovra
