/*
 * Creates the device controller for the main window's program and joins the two by signals. The
 * controller sets the strip's look, the Run items and the all-lights command. The window's
 * transfer, Start, Stop and closing requests go to the controller. The start-up check is handed to
 * the window to run later.
 */
#include "devicewiring.h"

#include "editor/frmmain.h"
#include "link/portdiscovery.h"

namespace kovra {

DeviceController *attachDevice(frmMain &window, std::unique_ptr<PortDiscovery> discovery, DeviceUi ui)
{
    auto *device = new DeviceController(window.program(), &window, std::move(discovery), std::move(ui));
    QObject::connect(device, &DeviceController::stripLookChanged, &window, &frmMain::showDevicePresent);
    QObject::connect(device, &DeviceController::runCommandsEnabledChanged, &window,
                     &frmMain::setRunCommandsEnabled);
    QObject::connect(device, &DeviceController::allLightsAvailableChanged, &window, &frmMain::setAllLightsAvailable);
    QObject::connect(&window, &frmMain::transferRequested, device, &DeviceController::transferProgram);
    QObject::connect(&window, &frmMain::transferAllRequested, device, &DeviceController::transferToAllLights);
    QObject::connect(&window, &frmMain::startRequested, device, &DeviceController::startProgram);
    QObject::connect(&window, &frmMain::stopRequested, device, &DeviceController::stopProgram);
    QObject::connect(&window, &frmMain::aboutToClose, device, &DeviceController::shutDown);
    // The window keeps this call and runs it later, in place of its own check; the captured
    // pointer stays usable because the controller belongs to the window.
    window.setStartupDeviceCheck([device] { device->checkDeviceAtStartup(); });
    return device;
}

} // namespace kovra
