#include "clilink.h"

#include <QCoreApplication>

#include <memory>
#include <optional>
#include <ostream>

#include "app/cli.h"
#include "link/devicelink.h"
#include "link/portdiscovery.h"
#include "link/systemportdiscovery.h"
#include "model/lightprogram.h"

namespace kovra {

namespace {

const char *const kLinkUsage =
    "  ports        list the serial devices seen, and the port the light would use\n"
    "  probe        ask the light whether it is there and ready\n"
    "  send FILE    send the program in FILE to the light\n"
    "  start        start the program on the light\n"
    "  stop         stop the program on the light\n"
    "               Each takes --port PATH to use that port instead of searching.\n"
    "               Exit 0 when the light accepted, 1 with the reason otherwise.\n";

struct LinkArgs {
    std::string command;
    std::string file;
    std::optional<std::string> port;
};

// Reads COMMAND [FILE] [--port PATH]; nullopt on wrong usage.
std::optional<LinkArgs> parseLinkArgs(const std::vector<std::string> &args)
{
    LinkArgs parsed;
    parsed.command = args[0];
    std::vector<std::string> plain;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--port") {
            if (i + 1 >= args.size() || parsed.port)
                return std::nullopt;
            parsed.port = args[++i];
        } else {
            plain.push_back(args[i]);
        }
    }
    const std::size_t wanted = parsed.command == "send" ? 1 : 0;
    if (plain.size() != wanted)
        return std::nullopt;
    if (wanted)
        parsed.file = plain[0];
    return parsed;
}

std::string shown(const QString &text)
{
    return displayPortName(text).toStdString();
}

// kovra-cli has no Qt application of its own; the serial port needs one.
std::unique_ptr<QCoreApplication> ensureApplication()
{
    if (QCoreApplication::instance())
        return nullptr;
    static int argc = 1;
    static char name[] = "kovra-cli";
    static char *argv[] = {name, nullptr};
    return std::make_unique<QCoreApplication>(argc, argv);
}

int portsCommand(DeviceLink &link, const LinkArgs &args, std::ostream &out, std::ostream &err)
{
    const QList<SerialDeviceRecord> devices = link.discovery().serialDevices();
    for (const SerialDeviceRecord &device : devices) {
        const QString name = device.deviceName.isEmpty() ? QStringLiteral("(no name)") : device.deviceName;
        out << shown(device.portText) << '\t' << name.toStdString() << '\n';
    }
    if (args.port) {
        out << "The light would use " << *args.port << " (given with --port)\n";
        return 0;
    }
    const QString port = link.findDevicePort();
    if (port.isEmpty()) {
        err << "kovra-cli: no light found: no serial device has \"Prolific\" in its name\n";
        return 1;
    }
    out << "The light would use " << shown(port) << '\n';
    return 0;
}

// Picks the port: the one given, or the one discovery finds; false when there is none.
bool choosePort(DeviceLink &link, const LinkArgs &args, std::ostream &err)
{
    if (args.port) {
        link.setDevicePortName(QString::fromStdString(*args.port));
        return true;
    }
    const QString port = link.findDevicePort();
    if (port.isEmpty()) {
        err << "kovra-cli: no light found: no serial device has \"Prolific\" in its name"
               " (plug the light in, start kovra-light-emulator, or give --port PATH)\n";
        return false;
    }
    link.setDevicePortName(port);
    return true;
}

int report(const ExchangeResult &result, const std::string &what, const std::string &success,
           const DeviceLink &link, std::ostream &out, std::ostream &err)
{
    const std::string port = shown(link.devicePortName());
    const std::string reply = result.reply.toStdString();
    switch (result.outcome) {
    case LinkOutcome::Accepted:
        out << success << '\n';
        return 0;
    case LinkOutcome::Refused:
        err << "kovra-cli: the light refused " << what << " (answer " << reply << ")\n";
        break;
    case LinkOutcome::NoAnswer:
        err << "kovra-cli: no answer from the light on " << port << " to " << what << '\n';
        break;
    case LinkOutcome::Garbled:
        err << "kovra-cli: garbled answer from the light to " << what << ": " << reply << '\n';
        break;
    case LinkOutcome::ConnectionLost:
        err << "kovra-cli: the connection to the light on " << port << " was lost during " << what
            << ": " << result.detail.toStdString() << '\n';
        break;
    case LinkOutcome::PortUnavailable:
        err << "kovra-cli: cannot open " << port << ": " << result.detail.toStdString() << '\n';
        break;
    case LinkOutcome::WriteFailed:
        err << "kovra-cli: could not send " << what << " to " << port << ": " << result.detail.toStdString() << '\n';
        break;
    }
    return 1;
}

int exchangeCommand(DeviceLink &link, const LinkArgs &args, std::ostream &out, std::ostream &err)
{
    if (args.command == "send") {
        LightProgram program;
        if (!openProgramFile(args.file, program, err))
            return 1;
        if (!choosePort(link, args, err))
            return 1;
        return report(link.transferProgram(program), "the program", "Transferred", link, out, err);
    }
    if (!choosePort(link, args, err))
        return 1;
    if (args.command == "probe")
        return report(link.probeDevice(), "the probe", "The light answered on " + shown(link.devicePortName()),
                      link, out, err);
    if (args.command == "start")
        return report(link.startProgram(), "Start", "Start", link, out, err);
    return report(link.stopProgram(), "Stop", "Stop", link, out, err);
}

} // namespace

const char *linkUsage()
{
    return kLinkUsage;
}

bool isLinkCommand(const std::string &command)
{
    return command == "ports" || command == "probe" || command == "send" || command == "start" || command == "stop";
}

int runLinkCommand(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    const std::optional<LinkArgs> parsed = parseLinkArgs(args);
    if (!parsed) {
        err << "Usage: kovra-cli COMMAND [ARGS]\n" << kLinkUsage;
        return 2;
    }
    const auto app = ensureApplication();
    SystemPortDiscovery discovery;
    DeviceLink link(discovery);
    QObject::connect(&link.serialPort(), &SerialPort::configurationRefused,
                     [&err](const QString &message) { err << "kovra-cli: " << message.toStdString() << '\n'; });
    if (parsed->command == "ports")
        return portsCommand(link, *parsed, out, err);
    return exchangeCommand(link, *parsed, out, err);
}

} // namespace kovra
