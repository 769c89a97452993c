// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Joins the main window to the light: the start-up device check, the monitor's
// two looks of the transfer strip and the Run items, the transfer, Start and
// Stop commands, and closing the port as the window closes.

#include <memory>

#include "editor/device/devicecontroller.h"

namespace kovra {

class MainWindow;
class PortDiscovery;

// Call before MainWindow::startUp(), which runs the device check in its place;
// start the monitor with startMonitor() once the window is up. The controller
// belongs to the window.
// The controller shows its windows and notices through the window's hooks.
DeviceController *attachDevice(MainWindow &window, std::unique_ptr<PortDiscovery> discovery);

} // namespace kovra
