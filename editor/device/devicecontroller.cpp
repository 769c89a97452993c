// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/device/devicecontroller.h"

#include "editor/document/programdocument.h"

#include "editor/device/alllightstransferdialog.h"
#include "editor/device/transferdialog.h"
#include "editor/dialogs/editorhooks.h"
#include "link/devicelink.h"
#include "link/portdiscovery.h"

namespace kovra {

namespace {

// Outcomes that end a command without a word: no port, or an error box already shown.
bool endsSilently(LinkOutcome outcome)
{
    // These two outcomes are the only silent ones; every other outcome is shown.
    return outcome == LinkOutcome::PortUnavailable || outcome == LinkOutcome::WriteFailed;
}

} // namespace

// Member order matters here: the monitor is built from the discovery and the worker, which are
// initialized before it.
DeviceController::DeviceController(ProgramDocument &document, EditorHooks &hooks, QWidget *window,
                                   std::unique_ptr<PortDiscovery> discovery)
    : QObject(window)
    , m_document(document)
    , m_window(window)
    , m_discovery(std::move(discovery))
    , m_hooks(hooks)
    , m_worker(std::make_unique<LinkWorker>())
    , m_monitor(std::make_unique<DeviceMonitor>(*m_discovery, *m_worker))
{
    // The monitor's look is reduced to one flag, which is true only for the Present look.
    connect(m_monitor.get(), &DeviceMonitor::stripLookChanged, this,
            [this](DeviceMonitor::StripLook look) { emit stripLookChanged(look == DeviceMonitor::StripLook::Present); });
    connect(m_monitor.get(), &DeviceMonitor::runCommandsEnabledChanged, this,
            &DeviceController::runCommandsEnabledChanged);
    connect(m_monitor.get(), &DeviceMonitor::answeringLightsChanged, this,
            [this] { emit allLightsAvailableChanged(m_monitor->allLightsOffered()); });
    // When a probe ends, any command held back by it is sent.
    connect(m_monitor.get(), &DeviceMonitor::probeEnded, this, &DeviceController::sendPending);
    connect(m_monitor.get(), &DeviceMonitor::beep, this, [this] { m_hooks.beep(); });
    connect(m_worker.get(), &LinkWorker::exchangeFailed, this, &DeviceController::showExchangeFailure);
    connect(m_worker.get(), &LinkWorker::configurationRefused, this,
            [this](const QString &message) { m_hooks.showConfigurationMessage(m_window, message); });
    connect(m_worker.get(), &LinkWorker::programWritten, this, &DeviceController::programWritten);
    connect(m_worker.get(), &LinkWorker::finished, this, &DeviceController::commandFinished);
}

DeviceController::~DeviceController()
{
    // Runs the same cleanup as a closing window.
    shutDown();
}

void DeviceController::shutDown()
{
    m_monitor->heartBeatTimer().stop();
    if (m_commandId != 0)
        m_worker->abort(m_commandId);
    m_commandId = 0;
    // Waiting commands are dropped along with the running one.
    m_turns.clear();
}

void DeviceController::checkDeviceAtStartup()
{
    m_monitor->checkDeviceAtStartup();
}

void DeviceController::startMonitor()
{
    m_monitor->start();
}

void DeviceController::transferProgram()
{
    runCommand(Command::Transfer);
}

void DeviceController::startProgram()
{
    runCommand(Command::Start);
}

void DeviceController::stopProgram()
{
    runCommand(Command::Stop);
}

void DeviceController::runCommand(Command command)
{
    // sendPending is only tried now when give returns true; otherwise a later commandEnded or
    // probe end calls it.
    if (m_turns.give(command))
        sendPending();
}

void DeviceController::sendPending()
{
    // Any command waits while the monitor probes: a probe it ended would
    // leave the window's look wrong.
    if (m_monitor->probing())
        return;
    if (const auto command = m_turns.next())
        sendCommand(*command);
}

void DeviceController::commandEnded()
{
    // The id is cleared before ended, so a late finished signal for the old exchange is ignored;
    // then the next waiting command may go.
    m_commandId = 0;
    m_turns.ended();
    sendPending();
}

void DeviceController::sendCommand(Command command)
{
    const QString port = m_monitor->devicePortName();
    const QString settings = m_monitor->portSettings();
    // A new command starts without a transfer window, and showResult opens one if a transfer ends
    // before programWritten has opened it.
    m_transferWindow = nullptr;
    switch (command) {
    case Command::Transfer:
        m_commandId = m_worker->request(ExchangeKind::Transfer, port, settings, frameBytes(m_document.transferFrame()));
        break;
    case Command::Start:
        m_commandId = m_worker->request(ExchangeKind::Start, port, settings);
        break;
    case Command::Stop:
        m_commandId = m_worker->request(ExchangeKind::Stop, port, settings);
        break;
    case Command::TransferToAll:
        // No id is kept for the all-lights transfer: the dialog runs its own workers, and its
        // finished signal ends the turn.
        openAllLightsWindow();
        break;
    case Command::Check:
        // The desktop's checks are the monitor's ticks; none is given here.
        commandEnded();
        break;
    }
}

void DeviceController::programWritten(int id)
{
    // The transfer window opens once the frame is written, and only for the current exchange of a
    // Transfer.
    if (id == m_commandId && m_turns.running() == Command::Transfer)
        openTransferWindow();
}

void DeviceController::openTransferWindow()
{
    auto *window = new TransferDialog(m_window, m_hooks);
    window->setAttribute(Qt::WA_DeleteOnClose);
    m_transferWindow = window;
    // The id is captured so that closing the window of an earlier exchange does nothing to a later
    // command.
    const int id = m_commandId;
    // Closed before the light has answered: stop waiting for it.
    connect(window, &QDialog::finished, this, [this, id] {
        if (m_commandId != id)
            return;
        m_worker->abort(id);
        commandEnded();
    });
    m_hooks.showDeviceWindow(*window);
}

void DeviceController::commandFinished(int id, const ExchangeResult &result)
{
    // Answers to aborted or superseded exchanges are ignored, as is any answer while no command
    // runs.
    if (id != m_commandId || id == 0)
        return;
    // The running command is read before commandEnded clears the turn.
    const Command command = *m_turns.running();
    m_commandId = 0;
    showResult(command, result);
    commandEnded();
}

void DeviceController::showResult(Command command, const ExchangeResult &result)
{
    // Port and write failures stay silent unless a transfer window is already open to show them;
    // any other transfer result opens a window if none is open.
    if (endsSilently(result.outcome) && !(command == Command::Transfer && m_transferWindow))
        return;
    if (command == Command::Transfer) {
        if (!m_transferWindow)
            openTransferWindow();
        if (m_transferWindow)
            m_transferWindow->setResult(result);
        return;
    }
    // Start and Stop results go to a notice, with the flag telling Start from Stop.
    m_hooks.showRunNotice(m_window, runNoticeText(command == Command::Start, result));
}

void DeviceController::showExchangeFailure(const QString &description)
{
    m_hooks.showDeviceError(m_window, tr("エラー：") + description);
}

void DeviceController::transferToAllLights()
{
    runCommand(Command::TransferToAll);
}

void DeviceController::openAllLightsWindow()
{
    auto *window = new AllLightsTransferDialog(m_monitor->attachedLightRecords(), frameBytes(m_document.transferFrame()),
                                               m_monitor->portSettings(), m_window, m_hooks);
    window->setAttribute(Qt::WA_DeleteOnClose);
    connect(window, &AllLightsTransferDialog::exchangeFailed, this, &DeviceController::showExchangeFailure);
    // Its turn lasts while the window shows (it is modal): closing it ends what is left.
    connect(window, &QDialog::finished, this, &DeviceController::commandEnded);
    m_hooks.showDeviceWindow(*window);
    // start is called once the hooks have been asked to show the window.
    window->start();
}

} // namespace kovra
