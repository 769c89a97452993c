// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/window/devicewiring.h"

#include "editor/window/mainwindow.h"
#include "link/portdiscovery.h"

namespace kovra {

DeviceController *attachDevice(MainWindow &window, std::unique_ptr<PortDiscovery> discovery)
{
    // The window is the controller's parent, so the window deletes it; the controller reads the
    // window's document and shows its dialogs through the window's hooks.
    auto *device = new DeviceController(window.document(), window.hooks(), &window, std::move(discovery));
    // The device monitor's present or missing state picks the transfer strip's look.
    QObject::connect(device, &DeviceController::stripLookChanged, &window, &MainWindow::showDevicePresent);
    QObject::connect(device, &DeviceController::runCommandsEnabledChanged, &window,
                     &MainWindow::setRunCommandsEnabled);
    QObject::connect(device, &DeviceController::allLightsAvailableChanged, &window, &MainWindow::setAllLightsAvailable);
    // From here on, the window's commands flow the other way, from its signals to the controller's
    // slots.
    QObject::connect(&window, &MainWindow::transferRequested, device, &DeviceController::transferProgram);
    QObject::connect(&window, &MainWindow::transferAllRequested, device, &DeviceController::transferToAllLights);
    QObject::connect(&window, &MainWindow::startRequested, device, &DeviceController::startProgram);
    QObject::connect(&window, &MainWindow::stopRequested, device, &DeviceController::stopProgram);
    // The controller shuts down as the window is about to close.
    QObject::connect(&window, &MainWindow::aboutToClose, device, &DeviceController::shutDown);
    // The window runs the start-up check when it chooses. The captured pointer stays valid because
    // the window owns the controller.
    window.setStartupDeviceCheck([device] { device->checkDeviceAtStartup(); });
    return device;
}

} // namespace kovra
