// SPDX-License-Identifier: GPL-3.0-or-later
#include "clilink.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>

#include <memory>
#include <optional>
#include <ostream>

#include "app/cli.h"
#include "app/commandline.h"
#include "link/devicelink.h"
#include "link/linkworker.h"
#include "link/portdiscovery.h"
#include "link/portname.h"
#include "link/portsettings.h"
#include "link/systemportdiscovery.h"
#include "model/lightprogram.h"

namespace kovra {

namespace {

// Usage lines for the five link commands, joined into the full help by printUsage in cli.cpp.
const char *const kLinkUsage =
    "  ports        list the serial devices seen, and the port the light would use\n"
    "  probe        ask the light whether it is there and ready\n"
    "  send FILE    send the program in FILE to the light\n"
    "  start        start the program on the light\n"
    "  stop         stop the program on the light\n"
    "               Each takes --port PATH to use that port instead of searching,\n"
    "               or --all to ask every attached light at once (a line per light).\n"
    "               Exit 0 when every light asked accepted, 1 with the reason otherwise.\n"
    "               An answer later than its window is reported as late; a command\n"
    "               whose answer is still owed keeps the port until it comes (3 s at most).\n";

// Shared start of the "no light" message; choosePort and allLightsCommand each add their own hint
// after it.
const char *const kNoLight = "kovra-cli: no light found: no serial device has \"Prolific\" in its name";

// port is set only when a non-empty --port was given. all stays false for "ports". file is filled
// only for "send".
struct LinkArgs {
    std::string command;
    std::string file;
    std::optional<std::string> port;
    bool all = false;
};

// Any word other than the first four gets the stop text. Only names accepted by isLinkCommand
// reach this function.
QString describe(const std::string &command)
{
    if (command == "ports")
        return QStringLiteral("List the serial devices seen, and the port the light would use.");
    if (command == "probe")
        return QStringLiteral("Ask the light whether it is there and ready.");
    if (command == "send")
        return QStringLiteral("Send the program in FILE to the light.");
    if (command == "start")
        return QStringLiteral("Start the program on the light.");
    return QStringLiteral("Stop the program on the light.");
}

// Reads COMMAND [FILE] [--port PATH | --all]; the exit code when the command
// ends here (its help, or wrong usage).
std::optional<int> parseLinkArgs(const std::vector<std::string> &args, LinkArgs &parsed, std::ostream &out,
                                 std::ostream &err)
{
    // "send" expects exactly one positional argument and the other commands none. --all is not
    // registered for "ports", so "ports --all" is an unknown option and fails as wrong usage.
    parsed.command = args[0];
    const bool send = parsed.command == "send";
    CommandLine line(parsed.command, describe(parsed.command) + QStringLiteral(
        "\nExit 0 when every light asked accepted, 1 with the reason otherwise."));
    if (send)
        line.addPositional(QStringLiteral("FILE"), QStringLiteral("a Kovra program (.dat)"));
    line.addOption({QStringLiteral("port"), QStringLiteral("Use this port instead of searching."), QStringLiteral("PATH")});
    if (parsed.command != "ports")
        line.addOption({QStringLiteral("all"), QStringLiteral("Ask every attached light at once; a line per light.")});
    if (auto exit = line.parse(args, send ? 1 : 0, out, err))
        return exit;
    if (send)
        parsed.file = line.positionalAt(0);
    // A repeated --port is refused instead of quietly using one of the values.
    if (line.values(QStringLiteral("port")).size() > 1)
        return line.usageError(err, "--port is given once");
    if (line.isSet(QStringLiteral("port"))) {
        // An empty name would open nothing and blame the light for it.
        if (line.value(QStringLiteral("port")).isEmpty())
            return line.usageError(err, "--port needs a port");
        parsed.port = line.value(QStringLiteral("port")).toStdString();
    }
    parsed.all = parsed.command != "ports" && line.isSet(QStringLiteral("all"));
    // The two options pick ports in opposite ways, so giving both is wrong usage with exit code 2.
    if (parsed.all && parsed.port)
        return line.usageError(err, "--all and --port exclude each other");
    return std::nullopt;
}

std::string shown(const QString &text)
{
    return displayPortName(text).toStdString();
}

// The port as given, and the device it leads to when that is another name
// (a link such as an emulator's, or a by-id path).
std::string portAndDevice(const QString &port)
{
    // portNameToOpen gives the path that would be opened. canonicalFilePath resolves links and
    // returns empty for a path that does not exist. When resolving changes the name, both are
    // printed: a by-id link that resolves to /dev/ttyUSB0 prints as its shown name followed by
    // "(device /dev/ttyUSB0)".
    const QString name = portNameToOpen(port);
    const QString device = name.isEmpty() ? QString() : QFileInfo(name).canonicalFilePath();
    if (device.isEmpty() || device == name)
        return shown(port);
    return shown(port) + " (device " + device.toStdString() + ")";
}

// kovra-cli has no Qt application of its own; the serial port needs one.
std::unique_ptr<QCoreApplication> ensureApplication()
{
    // Returns null when an application already exists, so the caller's pointer owns only an
    // application made here. argc and argv are static because QCoreApplication keeps references to
    // them for its whole life.
    if (QCoreApplication::instance())
        return nullptr;
    static int argc = 1;
    static char name[] = "kovra-cli";
    static char *argv[] = {name, nullptr};
    return std::make_unique<QCoreApplication>(argc, argv);
}

// Every device seen is listed as a tab-separated port and name, even when --port is given. With
// --port the named port is reported without any search and the exit code is 0. Otherwise the exit
// code is 1 when no device qualifies.
int portsCommand(const PortDiscovery &discovery, const LinkArgs &args, std::ostream &out, std::ostream &err)
{
    const QList<SerialDeviceRecord> devices = discovery.serialDevices();
    for (const SerialDeviceRecord &device : devices) {
        const QString name = device.deviceName.isEmpty() ? QStringLiteral("(no name)") : device.deviceName;
        out << shown(device.portText) << '\t' << name.toStdString() << '\n';
    }
    if (args.port) {
        out << "The light would use " << *args.port << " (given with --port)\n";
        return 0;
    }
    const QString port = selectDevicePort(devices);
    if (port.isEmpty()) {
        err << kNoLight << '\n';
        return 1;
    }
    out << "The light would use " << shown(port) << '\n';
    return 0;
}

// Picks the port: the one given, or the one discovery finds; false when there is none.
bool choosePort(DeviceLink &link, const PortDiscovery &discovery, const LinkArgs &args, std::ostream &err)
{
    // A given port is used as typed; this function does not check that it exists.
    if (args.port) {
        link.setDevicePortName(QString::fromStdString(*args.port));
        return true;
    }
    const QString port = selectDevicePort(discovery.serialDevices());
    if (port.isEmpty()) {
        err << kNoLight << " (plug the light in, start kovra-light-emulator, or give --port PATH)\n";
        return false;
    }
    link.setDevicePortName(port);
    return true;
}

// kind selects the exchange to run. what fills the failure sentences. success is the line printed
// on acceptance; a probe prints the port instead.
struct CommandWords {
    ExchangeKind kind;
    std::string what;    // "the program", "Start", ...
    std::string success; // printed when the light accepted
};

CommandWords wordsFor(const std::string &command)
{
    if (command == "send")
        return {ExchangeKind::Transfer, "the program", "Transferred"};
    if (command == "probe")
        return {ExchangeKind::Probe, "the probe", "Ready"};
    if (command == "start")
        return {ExchangeKind::Start, "Start", "Start"};
    // "ports" never reaches here, so the fallback serves only "stop".
    return {ExchangeKind::Stop, "Stop", "Stop"};
}

// Acceptance goes to out with exit code 0; every other outcome goes to err with exit code 1.
// Failure lines name the port with its resolved device, while an accepted probe shows only the
// port. A late answer is added after ": " on acceptance and after "; " on refusal.
int report(const ExchangeResult &result, const CommandWords &words, const QString &portName, std::ostream &out,
           std::ostream &err)
{
    const std::string port = portAndDevice(portName);
    const std::string reply = result.reply.toStdString();
    // The late text is built only when the result is marked late.
    const std::string late = result.late ? lateAnswerText(result.answeredAfterMs).toStdString() : std::string();
    switch (result.outcome) {
    case LinkOutcome::Accepted:
        out << (words.kind == ExchangeKind::Probe ? "The light answered on " + shown(portName) : words.success)
            << (result.late ? ": " + late : std::string()) << '\n';
        return 0;
    case LinkOutcome::Refused:
        err << "kovra-cli: the light on " << port << " refused " << words.what << " (answer " << reply << ")"
            << (result.late ? "; " + late : std::string()) << '\n';
        break;
    case LinkOutcome::NoAnswer:
        err << "kovra-cli: no answer from the light on " << port << " to " << words.what << '\n';
        break;
    case LinkOutcome::Garbled:
        err << "kovra-cli: garbled answer from the light on " << port << " to " << words.what << ": " << reply << '\n';
        break;
    case LinkOutcome::ConnectionLost:
        err << "kovra-cli: the connection to the light on " << port << " was lost during " << words.what << ": "
            << result.detail.toStdString() << '\n';
        break;
    case LinkOutcome::PortUnavailable:
        err << "kovra-cli: cannot open " << port << ": " << result.detail.toStdString() << '\n';
        break;
    case LinkOutcome::WriteFailed:
        err << "kovra-cli: could not send " << words.what << " to " << port << ": " << result.detail.toStdString()
            << '\n';
        break;
    case LinkOutcome::ReadFailed:
        err << "kovra-cli: could not read the answer of the light on " << port << " to " << words.what << ": "
            << result.detail.toStdString() << '\n';
        break;
    }
    return 1;
}

// One light's verdict in the words its window shows.
std::string verdictWords(const CommandWords &words, const ExchangeResult &result)
{
    if (words.kind == ExchangeKind::Transfer)
        return transferStatusText(result).toStdString();
    if (words.kind == ExchangeKind::Probe)
        return (result.accepted() ? QStringLiteral("Ready") : outcomeStatusText(result.outcome)).toStdString();
    return runNoticeText(words.kind == ExchangeKind::Start, result).toStdString();
}

// Every attached light at once, each on a worker of its own; a line per light.
int allLightsCommand(const CommandWords &words, const QByteArray &frame,
                     const PortDiscovery &discovery, std::ostream &out, std::ostream &err)
{
    // One LinkWorker per selected port; results are collected by index. open counts the answers
    // still pending, and the event loop quits when it reaches zero. After that every worker is
    // left to settle before any line is printed, and the lines appear in port order.
    const QStringList ports = selectDevicePorts(discovery.serialDevices());
    if (ports.isEmpty()) {
        err << kNoLight << " (plug the lights in or start kovra-light-emulator)\n";
        return 1;
    }
    std::vector<std::unique_ptr<LinkWorker>> workers;
    std::vector<std::optional<ExchangeResult>> results(static_cast<std::size_t>(ports.size()));
    std::size_t open = results.size();
    QEventLoop loop;
    for (qsizetype i = 0; i < ports.size(); ++i) {
        auto worker = std::make_unique<LinkWorker>();
        QObject::connect(worker.get(), &LinkWorker::configurationRefused, &loop, [&err](const QString &message) {
            err << "kovra-cli: " << message.toStdString() << '\n';
        });
        const int id = worker->request(words.kind, ports[i], kLightPortSettings, frame);
        QObject::connect(worker.get(), &LinkWorker::finished, &loop,
                         [&, i, id](int finishedId, const ExchangeResult &result) {
                             if (finishedId != id)
                                 return;
                             results[static_cast<std::size_t>(i)] = result;
                             if (--open == 0)
                                 loop.quit();
                         });
        workers.push_back(std::move(worker));
    }
    loop.exec();
    // Answers still owed are waited for on every line at once.
    for (const auto &worker : workers)
        waitUntilSettled(*worker);
    int failed = 0;
    for (qsizetype i = 0; i < ports.size(); ++i) {
        // The loop quits only once open has counted down to zero, which happens after each index
        // has been stored.
        const ExchangeResult &result = *results[static_cast<std::size_t>(i)];
        out << portAndDevice(ports[i]) << ": " << verdictWords(words, result);
        if (!result.accepted() && !result.detail.isEmpty())
            out << " (" << result.detail.toStdString() << ')';
        out << '\n';
        // For example, with three ports and one refusal, three lines are printed and err reports
        // "1 of 3 lights did not accept", with exit code 1.
        failed += result.accepted() ? 0 : 1;
    }
    if (failed)
        err << "kovra-cli: " << failed << " of " << ports.size() << " lights did not accept " << words.what << '\n';
    return failed ? 1 : 0;
}

// For "send" the file is read first, so a bad file fails with exit code 1 before any port is
// touched; the other commands send an empty frame. --all branches off before choosePort, and
// parsing has already refused --all together with --port.
int exchangeCommand(DeviceLink &link, const PortDiscovery &discovery, const LinkArgs &args, std::ostream &out,
                    std::ostream &err)
{
    const CommandWords words = wordsFor(args.command);
    QByteArray frame;
    if (args.command == "send") {
        LightProgram program;
        if (!openProgramFile(args.file, program, err))
            return 1;
        frame = transferFrame(program);
    }
    if (args.all)
        return allLightsCommand(words, frame, discovery, out, err);
    if (!choosePort(link, discovery, args, err))
        return 1;
    const ExchangeResult result = link.run(words.kind, frame);
    // The port stays ours until the light owes nothing: the next command must
    // not take a late answer of this one for its own.
    link.waitUntilSettled();
    // The port named is the one the link holds, which choosePort set.
    return report(result, words, link.devicePortName(), out, err);
}

} // namespace

const char *linkUsage()
{
    return kLinkUsage;
}

// The five words dispatched by runLinkCommand; "ports" lists devices and the others run an
// exchange.
bool isLinkCommand(const std::string &command)
{
    return command == "ports" || command == "probe" || command == "send" || command == "start" || command == "stop";
}

// The application is kept until return, covering parsing, discovery and every link call.
// Configuration refusals from the single link are written to err. "ports" never touches the link.
int runLinkCommand(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    const auto app = ensureApplication();
    LinkArgs parsed;
    if (auto exit = parseLinkArgs(args, parsed, out, err))
        return *exit;
    SystemPortDiscovery discovery;
    DeviceLink link;
    QObject::connect(&link, &DeviceLink::configurationRefused,
                     [&err](const QString &message) { err << "kovra-cli: " << message.toStdString() << '\n'; });
    if (parsed.command == "ports")
        return portsCommand(discovery, parsed, out, err);
    return exchangeCommand(link, discovery, parsed, out, err);
}

} // namespace kovra
