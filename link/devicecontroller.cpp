/*
 * Connects the main window to the light. The constructor makes a DeviceLink from the port
 * discovery and a DeviceMonitor over that link, and passes their signals on as the strip look, the
 * state of the run commands, beeps and error or configuration boxes. Everything the user sees or
 * hears goes through the DeviceUi callbacks, and desktop() supplies the real Qt dialogs. A
 * transfer starts on the link, runs modally in frmSendtoSCM, and is abandoned if it is still open
 * when that window closes. shutDown, which the destructor also calls, stops the heartbeat, drops
 * any open transfer and closes the port.
 */
#include "devicecontroller.h"

#include <QApplication>
#include <QMessageBox>

#include "controls/frmmsgbox.h"
#include "link/frmsendtoscm.h"
#include "link/portdiscovery.h"

namespace kovra {

// Desktop callbacks; each one blocks until its dialog closes.
DeviceUi DeviceUi::desktop()
{
    DeviceUi ui;
    ui.runTransferWindow = [](frmSendtoSCM &window) { window.exec(); };
    ui.showNotice = [](QWidget *owner, const QString &text) { frmMsgbox::showNotice(owner, text); };
    ui.showError = [](QWidget *owner, const QString &text) {
        QMessageBox::critical(owner, QStringLiteral("Kovra"), text);
    };
    ui.showConfigurationMessage = [](QWidget *owner, const QString &text) {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Kovra"), text, QMessageBox::Ok, owner);
        box.exec();
    };
    ui.beep = [] { QApplication::beep(); };
    return ui;
}

// Members start in declaration order, so m_discovery exists before m_link uses it and m_link
// before m_monitor. Destruction runs in reverse, monitor first.
DeviceController::DeviceController(LightProgram &program, QWidget *window,
                                   std::unique_ptr<PortDiscovery> discovery, DeviceUi ui)
    : QObject(window)
    , m_program(program)
    , m_window(window)
    , m_discovery(std::move(discovery))
    , m_ui(std::move(ui))
    , m_link(std::make_unique<DeviceLink>(*m_discovery))
    , m_monitor(std::make_unique<DeviceMonitor>(*m_link))
{
    // Turns the monitor's two looks into a bool: true only for Present.
    connect(m_monitor.get(), &DeviceMonitor::stripLookChanged, this,
            [this](DeviceMonitor::StripLook look) { emit stripLookChanged(look == DeviceMonitor::StripLook::Present); });
    connect(m_monitor.get(), &DeviceMonitor::runCommandsEnabledChanged, this,
            &DeviceController::runCommandsEnabledChanged);
    connect(m_monitor.get(), &DeviceMonitor::beep, this, [this] { m_ui.beep(); });
    connect(m_link.get(), &DeviceLink::exchangeFailed, this, [this](const QString &description) {
        m_ui.showError(m_window, QStringLiteral("エラー：") + description);
    });
    connect(&m_link->serialPort(), &SerialPort::configurationRefused, this,
            [this](const QString &message) { m_ui.showConfigurationMessage(m_window, message); });
}

// Closes the port even if the window never called shutDown.
DeviceController::~DeviceController()
{
    shutDown();
}

// The heartbeat stops first, then any unfinished transfer is abandoned, and only then is the port
// closed.
void DeviceController::shutDown()
{
    m_monitor->heartBeatTimer().stop();
    if (m_link->transferOpen())
        m_link->abandonTransfer();
    m_link->serialPort().closePort();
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
    // No port ends silently; a failed write has already been reported.
    if (m_link->beginTransfer(m_program))
        return;
    // The window drives the rest of the transfer through the callable, which finishes it on the
    // link.
    frmSendtoSCM window([this] { return m_link->finishTransfer(); }, m_window, m_ui.beep);
    m_ui.runTransferWindow(window);
    // If the window closed before the transfer finished, the link is not left holding an open
    // transfer.
    if (m_link->transferOpen())
        m_link->abandonTransfer();
}

void DeviceController::startProgram()
{
    runCommand(true);
}

void DeviceController::stopProgram()
{
    runCommand(false);
}

void DeviceController::runCommand(bool start)
{
    const ExchangeResult result = start ? m_link->startProgram() : m_link->stopProgram();
    // No port ends silently; a failed write has already shown its error box.
    if (result.outcome == LinkOutcome::PortUnavailable || result.outcome == LinkOutcome::WriteFailed)
        return;
    // The notice text depends on the command and on what the light answered.
    m_ui.showNotice(m_window, runNoticeText(start, result.outcome));
}

} // namespace kovra
