// SPDX-License-Identifier: GPL-3.0-or-later
// kovra-light-emulator: a light on a pseudo-terminal, for trying the editor
// without hardware and for the tests. Prints the path to open on its first
// line (and those of its other lines after it, with --count) and registers
// each line so the editor finds it like a plugged-in adapter.

#include <QCoreApplication>

#include <csignal>
#include <fstream>
#include <iostream>
#include <memory>
#include <vector>

#include "link/emulatorregistry.h"
#include "tools/emulatoroptions.h"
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

using Lines = std::vector<std::unique_ptr<kovra::PseudoTerminal>>;

bool openLines(int count, Lines *lines)
{
    for (int i = 0; i < count; ++i) {
        auto line = std::make_unique<kovra::PseudoTerminal>();
        std::string error;
        if (!line->open(&error)) {
            std::cerr << "kovra-light-emulator: " << error << '\n';
            return false;
        }
        lines->push_back(std::move(line));
    }
    return true;
}

// The link of each line, "" where it is not registered.
std::vector<QString> registerLines(const kovra::EmulatorOptions &options, const Lines &lines)
{
    std::vector<QString> links(lines.size());
    if (!options.registerLines)
        return links;
    const kovra::EmulatorRegistry registry;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        QString why;
        links[i] = registry.registerEmulator(options.deviceName(static_cast<int>(i) + 1),
                                             QString::fromStdString(lines[i]->path()), &why);
        if (links[i].isEmpty())
            std::cerr << "kovra-light-emulator: not registered: " << why.toStdString() << '\n';
    }
    return links;
}

void announce(const kovra::EmulatorOptions &options, const Lines &lines, const std::vector<QString> &links)
{
    for (const auto &line : lines)
        std::cout << line->path() << '\n';
    std::cout << std::flush;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::cerr << "kovra-light-emulator: " << (i == 0 ? "" : "[" + std::to_string(i + 1) + "] ") << "mode "
                  << kovra::emulatorModeName(options.light.mode) << " on " << lines[i]->path();
        if (!links[i].isEmpty())
            std::cerr << ", registered as " << links[i].toStdString();
        std::cerr << std::endl;
    }
}

void unregisterLine(std::vector<QString> &links, std::size_t line)
{
    kovra::EmulatorRegistry::unregisterEmulator(links[line]);
    links[line].clear();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kovra-light-emulator"));
    const std::optional<kovra::EmulatorOptions> options = kovra::EmulatorOptions::parse(app);
    if (!options)
        return 2;

    std::ofstream logFile;
    if (!options->logPath.isEmpty()) {
        logFile.open(options->logPath.toStdString(), std::ios::app);
        if (!logFile) {
            std::cerr << "kovra-light-emulator: cannot write " << options->logPath.toStdString() << '\n';
            return 1;
        }
    }
    std::ostream &log = options->logPath.isEmpty() ? std::cerr : logFile;

    installStopHandlers();
    Lines lines;
    if (!openLines(options->lineCount, &lines))
        return 1;
    std::vector<QString> links = registerLines(*options, lines);
    announce(*options, lines, links);

    std::vector<kovra::PseudoTerminal *> terminals;
    for (const auto &line : lines)
        terminals.push_back(line.get());
    kovra::LightEmulator emulator(terminals, options->light, log);
    // A line that hung up is gone; its link must not lead to whoever gets its number next.
    emulator.setHangUpHandler([&links](std::size_t line) { unregisterLine(links, line); });
    emulator.run(stopRequested);

    for (std::size_t i = 0; i < links.size(); ++i)
        unregisterLine(links, i);
    return 0;
}
