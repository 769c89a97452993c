// SPDX-License-Identifier: GPL-3.0-or-later
// The reference for the editor's start-up and memory: a bare Qt Widgets main
// window, shown the way `kovra` shows its own. With KOVRA_BENCH_QUIT_WHEN_IDLE=1
// it quits once the event loop has dealt with the show, as the editor does.
//
// With --menu-and-text it also has a menu bar with one menu and a line of
// text: the least any real window pays, since the first text laid out makes
// Qt read the system's font list and load a font, and a menu bar loads its
// style's pictures. The benchmark shows it beside the bare window so that the
// editor's own share of its start-up can be told apart.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kovra-bench-bare"));

    QMainWindow window;
    if (QApplication::arguments().contains(QStringLiteral("--menu-and-text"))) {
        window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"));
        window.setCentralWidget(new QLabel(QStringLiteral("Program control")));
    }
    window.show();
    if (qEnvironmentVariable("KOVRA_BENCH_QUIT_WHEN_IDLE") == QLatin1String("1"))
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return QApplication::exec();
}
