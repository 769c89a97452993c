// SPDX-License-Identifier: GPL-3.0-or-later
// A copy of the editor for the single-instance test: runs the start-up
// sequence with the real lock in the user's runtime folder. Prints "started"
// and holds the lock until its input closes, or prints "refused" and exits 3.

#include <QApplication>

#include <cstdio>
#include <iostream>
#include <string>

#include "editor/window/mainwindow.h"

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kovra"));
    kovra::MainWindow window;
    window.setStartupDeviceCheck([] { std::puts("device-check"); });
    if (!window.startUp()) {
        std::puts("refused");
        return 3;
    }
    std::puts("started");
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);
    return 0;
}
