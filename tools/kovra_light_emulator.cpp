// kovra-light-emulator: a light on a pseudo-terminal, for trying the editor
// without hardware and for the tests. Prints the path to open on its first
// line and registers itself so the editor finds it like a plugged-in adapter.

#include <QCommandLineParser>
#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <unistd.h>

#include "link/emulatorregistry.h"
#include "tools/emulatormode.h"
#include "tools/lightemulator.h"
#include "tools/pseudoterminal.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int)
{
    stopRequested = 1;
}

void installStopHandlers()
{
    struct sigaction action {};
    action.sa_handler = requestStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0; // no restart: poll returns at once
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

struct Options {
    kovra::EmulatorMode mode = kovra::EmulatorMode::Normal;
    int delayMs = 0;
    QString logPath;
    QString deviceName;
    bool registerLink = true;
};

constexpr int kSlowDelayMs = 1500;

bool parseOptions(const QCoreApplication &app, Options &options)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "A Kovra light on a pseudo-terminal. Prints the path to open, then answers as the light does.\n"
        "Modes: normal; silent (never answers); refusing (Nak, Nak1, Nak2); garbled (wrong check byte);\n"
        "cut-off (first three bytes of each answer); slow (answers after --delay, 1500 ms unless given);\n"
        "hang-up (answers, but hangs up halfway through a program frame)."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("mode"), QStringLiteral("How the light behaves."), QStringLiteral("mode"),
                      QStringLiteral("normal")});
    parser.addOption({QStringLiteral("delay"), QStringLiteral("Wait before each answer."), QStringLiteral("ms")});
    parser.addOption({QStringLiteral("log"), QStringLiteral("Log frames to this file instead of standard error."),
                      QStringLiteral("file")});
    parser.addOption({QStringLiteral("name"), QStringLiteral("Device name to register under."), QStringLiteral("name")});
    parser.addOption({QStringLiteral("no-register"), QStringLiteral("Do not register for discovery.")});
    parser.process(app);

    const auto mode = kovra::parseEmulatorMode(parser.value(QStringLiteral("mode")).toStdString());
    if (!mode) {
        std::cerr << "kovra-light-emulator: unknown mode; use one of " << kovra::emulatorModeList() << '\n';
        return false;
    }
    options.mode = *mode;
    options.delayMs = options.mode == kovra::EmulatorMode::Slow ? kSlowDelayMs : 0;
    if (parser.isSet(QStringLiteral("delay"))) {
        bool ok = false;
        options.delayMs = parser.value(QStringLiteral("delay")).toInt(&ok);
        if (!ok || options.delayMs < 0) {
            std::cerr << "kovra-light-emulator: --delay takes milliseconds\n";
            return false;
        }
    }
    options.logPath = parser.value(QStringLiteral("log"));
    options.deviceName = parser.isSet(QStringLiteral("name"))
        ? parser.value(QStringLiteral("name"))
        : kovra::EmulatorRegistry::emulatorDeviceName(QCoreApplication::applicationPid());
    options.registerLink = !parser.isSet(QStringLiteral("no-register"));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kovra-light-emulator"));
    Options options;
    if (!parseOptions(app, options))
        return 2;

    std::ofstream logFile;
    if (!options.logPath.isEmpty()) {
        logFile.open(options.logPath.toStdString(), std::ios::app);
        if (!logFile) {
            std::cerr << "kovra-light-emulator: cannot write " << options.logPath.toStdString() << '\n';
            return 1;
        }
    }
    std::ostream &log = options.logPath.isEmpty() ? std::cerr : logFile;

    installStopHandlers();
    kovra::PseudoTerminal line;
    std::string error;
    if (!line.open(&error)) {
        std::cerr << "kovra-light-emulator: " << error << '\n';
        return 1;
    }

    QString linkPath;
    if (options.registerLink) {
        QString why;
        const kovra::EmulatorRegistry registry;
        linkPath = registry.registerEmulator(options.deviceName, QString::fromStdString(line.path()), &why);
        if (linkPath.isEmpty())
            std::cerr << "kovra-light-emulator: not registered: " << why.toStdString() << '\n';
    }
    std::cout << line.path() << std::endl;
    std::cerr << "kovra-light-emulator: mode " << kovra::emulatorModeName(options.mode) << " on " << line.path();
    if (!linkPath.isEmpty())
        std::cerr << ", registered as " << linkPath.toStdString();
    std::cerr << std::endl;

    kovra::LightEmulator emulator(line, options.mode, std::chrono::milliseconds(options.delayMs), log);
    emulator.run(stopRequested);

    kovra::EmulatorRegistry::unregisterEmulator(linkPath);
    line.close();
    return 0;
}
