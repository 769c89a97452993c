// The editor `kovra`: one main window; a second copy ends silently.

#include <QApplication>
#include <QTimer>

#include "editor/devicewiring.h"
#include "editor/frmmain.h"
#include "editor/windowstyle.h"
#include "link/systemportdiscovery.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kovra"));
    QApplication::setStyle(new kovra::WindowStyle);

    kovra::frmMain window;
    auto discovery = std::make_unique<kovra::SystemPortDiscovery>();
    discovery->watchForChanges();
    kovra::DeviceController *device = kovra::attachDevice(window, std::move(discovery));
    if (!window.startUp())
        return 0;
    window.centreOnScreen();
    window.show();
    device->startMonitor();

    // For the start-up benchmark: leave as soon as the shown window is idle.
    if (qEnvironmentVariable("KOVRA_BENCH_QUIT_WHEN_IDLE") == QLatin1String("1"))
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return QApplication::exec();
}
