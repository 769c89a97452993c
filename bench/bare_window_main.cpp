// The reference for the editor's start-up and memory: a bare Qt Widgets main
// window, shown the way `kovra` shows its own. With KOVRA_BENCH_QUIT_WHEN_IDLE=1
// it quits once the event loop has dealt with the show, as the editor does.

#include <QApplication>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kovra-bench-bare"));

    QMainWindow window;
    window.show();
    if (qEnvironmentVariable("KOVRA_BENCH_QUIT_WHEN_IDLE") == QLatin1String("1"))
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return QApplication::exec();
}
