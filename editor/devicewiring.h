#pragma once
// Joins the main window to the light: the start-up device check, the monitor's
// two looks of the transfer strip and the Run items, the transfer, Start and
// Stop commands, and closing the port as the window closes.

#include <memory>

#include "editor/devicecontroller.h"

namespace kovra {

class frmMain;
class PortDiscovery;

// Call before frmMain::startUp(), which runs the device check in its place;
// start the monitor with startMonitor() once the window is up. The controller
// belongs to the window.
DeviceController *attachDevice(frmMain &window, std::unique_ptr<PortDiscovery> discovery,
                               DeviceUi ui = DeviceUi::desktop());

} // namespace kovra
