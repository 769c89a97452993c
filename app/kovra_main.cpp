// SPDX-License-Identifier: GPL-3.0-or-later
// The editor `kovra`: one main window; a second copy ends silently.

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QTimer>

#include <cstdio>
#include <optional>

#include "app/uilanguage.h"
#include "editor/window/devicewiring.h"
#include "editor/window/mainwindow.h"
#include "editor/look/windowstyle.h"
#include "editor/window/instancechannel.h"
#include "editor/window/singleinstanceguard.h"
#include "link/systemportdiscovery.h"
#include "controls/windowtitles.h"

namespace {

// --help and --version are answered before the window's application exists,
// so they work without a display. Everything else (Qt's own -platform and
// the like) is left to QApplication.
std::optional<int> answerInformationRequest(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Kovra: compose, save, send and print programs for the light."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("A program file (.dat) to open at start-up."),
                                 QStringLiteral("[FILE]"));
    parser.parse(arguments);
    if (parser.isSet(version)) {
        std::printf("kovra %s\n", KOVRA_VERSION);
        return 0;
    }
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        // Without an application object Qt cannot name the program itself.
        std::printf("%s", qPrintable(parser.helpText().replace(QStringLiteral("<executable_name>"),
                                                                 QStringLiteral("kovra"))));
        return 0;
    }
    return std::nullopt;
}

// The positional arguments left once QApplication has taken its own options.
QStringList fileArguments(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addVersionOption();
    parser.parse(arguments);
    return parser.positionalArguments();
}

} // namespace

int main(int argc, char *argv[])
{
    if (const auto answered = answerInformationRequest(argc, argv))
        return *answered;
    QApplication app(argc, argv);
    QApplication::setApplicationName(kovra::titles::program());
    QApplication::setStyle(new kovra::WindowStyle);
    // The windows speak the system's language (Japanese or German, else
    // English); numbers keep following the locale as they always have.
    const kovra::UiTranslators translators(kovra::uiLanguageFor(QLocale::system()));

    const QStringList files = fileArguments(QApplication::arguments());
    kovra::MainWindow window;
    auto discovery = std::make_unique<kovra::SystemPortDiscovery>();
    discovery->watchForChanges();
    kovra::DeviceController *device = kovra::attachDevice(window, std::move(discovery));
    if (!window.startUp()) {
        // Another copy runs: it takes the file (or just comes forward).
        const QString file = files.isEmpty() ? QString() : files.constFirst();
        const QString socket =
            kovra::InstanceChannel::socketPathFor(kovra::SingleInstanceGuard::defaultPath());
        if (kovra::InstanceChannel::handOver(socket, file) || file.isEmpty())
            return 0;
        std::fprintf(stderr, "kovra: Kovra is already running and did not take %s\n",
                     qPrintable(QDir::toNativeSeparators(file)));
        return 1;
    }
    window.centreOnScreen();
    window.show();
    device->startMonitor();
    // kovra FILE: opened as File > Open would, once the window shows; a file
    // it refuses is reported and the editor starts empty.
    if (!files.isEmpty())
        QTimer::singleShot(0, &window, [&window, file = files.constFirst()] { window.openFile(file); });

    // For the start-up benchmark: leave as soon as the shown window is idle.
    if (qEnvironmentVariable("KOVRA_BENCH_QUIT_WHEN_IDLE") == QLatin1String("1"))
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return QApplication::exec();
}
