// SPDX-License-Identifier: GPL-3.0-or-later
#include "emulatoroptions.h"

#include <QCommandLineParser>
#include <QStringList>

#include <iostream>

#include "link/emulatorregistry.h"

namespace kovra {

namespace {

// The slow mode's wait when --delay is not given, longer than a read waits.
constexpr std::chrono::milliseconds kSlowDelay{1500};

// Gives each command's own option, its name followed by "-delay"; both declaring and reading the
// option go through here, so the two names cannot drift apart.
QString delayOption(LightCommand command)
{
    return QString::fromLatin1(lightCommandName(command)) + QStringLiteral("-delay");
}

void addOptions(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QStringLiteral(
        "A Kovra light on a pseudo-terminal. Prints the path to open, then answers as the light does.\n"
        "Modes: normal; silent (never answers); refusing (Nak, Nak1, Nak2); garbled (wrong check byte);\n"
        "cut-off (first three bytes of each answer); slow (answers after --delay, 1500 ms unless given);\n"
        "hang-up (answers, but hangs up halfway through a program frame);\n"
        "chatty (not a light: sends a line of GPS text every 50 ms and answers nothing);\n"
        "wrong-family (answers with a whole frame of another family); stray-byte (one byte of noise\n"
        "before each answer); deaf (never reads its line, which is full, so nothing can be written to it).\n"
        "Answers go out in the order the frames came, whatever their delays.\n"
        "After a Start it plays the program it accepted and logs each step as it comes on (\"0.5 light: Red\").\n"
        "With --count N it opens N lines, each a light of its own that behaves as the options say,\n"
        "and prints their paths one per line; line k after the first logs with \"[k] \" before each line."));
    parser.addHelpOption();
    // Its default of "normal" means readMode always has a name to look up, even when --mode is not
    // given.
    parser.addOption({QStringLiteral("mode"), QStringLiteral("How the light behaves."), QStringLiteral("mode"),
                      QStringLiteral("normal")});
    parser.addOption({QStringLiteral("delay"), QStringLiteral("Wait before each answer."), QStringLiteral("ms")});
    for (LightCommand command : kLightCommands) {
        parser.addOption({delayOption(command),
                          QStringLiteral("Wait before answering a %1 frame, instead of --delay.")
                              .arg(QString::fromLatin1(lightCommandName(command))),
                          QStringLiteral("ms")});
    }
    parser.addOption({QStringLiteral("refuse"),
                      QStringLiteral("Refuse these commands, answer the others: some of %1, separated by commas.")
                          .arg(QString::fromStdString(lightCommandList())),
                      QStringLiteral("list")});
    parser.addOption({QStringLiteral("garble"),
                      QStringLiteral("Answer these commands with a wrong check byte: some of %1, separated by commas.")
                          .arg(QString::fromStdString(lightCommandList())),
                      QStringLiteral("list")});
    parser.addOption({QStringLiteral("off-for"),
                      QStringLiteral("Stay switched off this long after starting (read, log, answer nothing), "
                                     "as a light switched on after its adapter was plugged in."),
                      QStringLiteral("ms")});
    // The default of "1" gives readLineCount a number even without --count.
    parser.addOption({QStringLiteral("count"),
                      QStringLiteral("Open this many lines, 1 to %1.").arg(EmulatorOptions::kMaxLines),
                      QStringLiteral("n"), QStringLiteral("1")});
    parser.addOption({QStringLiteral("log"), QStringLiteral("Log frames to this file instead of standard error."),
                      QStringLiteral("file")});
    parser.addOption({QStringLiteral("name"),
                      QStringLiteral("Device name to register under; line k after the first adds \" k\"."),
                      QStringLiteral("name")});
    parser.addOption({QStringLiteral("no-register"), QStringLiteral("Do not register for discovery.")});
}

// Returns false so each reader can end in "return usageError(...)", which stops the chain in parse
// at the first bad option with one message on standard error.
bool usageError(const std::string &why)
{
    std::cerr << "kovra-light-emulator: " << why << '\n';
    return false;
}

bool readMode(const QCommandLineParser &parser, EmulatorMode *mode)
{
    const auto parsed = parseEmulatorMode(parser.value(QStringLiteral("mode")).toStdString());
    if (!parsed)
        return usageError("unknown mode; use one of " + emulatorModeList());
    *mode = *parsed;
    return true;
}

// Leaves *delay as it is when the option is not given.
bool readMilliseconds(const QCommandLineParser &parser, const QString &option, std::chrono::milliseconds *delay)
{
    // An absent option keeps the caller's value, which is how each default gets through.
    if (!parser.isSet(option))
        return true;
    bool ok = false;
    const int ms = parser.value(option).toInt(&ok);
    // toInt fails on text that is not a whole number and on numbers too large for an int; negative
    // waits are refused as well, so "--delay -5" is a usage error.
    if (!ok || ms < 0)
        return usageError("--" + option.toStdString() + " takes milliseconds");
    *delay = std::chrono::milliseconds(ms);
    return true;
}

bool readDelays(const QCommandLineParser &parser, EmulatorMode mode, ReplyDelays *delays)
{
    // The slow mode starts from 1500 ms and the others from zero; a given --delay replaces this
    // for any mode, so "--mode slow --delay 200" answers after 200 ms.
    std::chrono::milliseconds every = mode == EmulatorMode::Slow ? kSlowDelay : std::chrono::milliseconds::zero();
    if (!readMilliseconds(parser, QStringLiteral("delay"), &every))
        return false;
    *delays = ReplyDelays(every);
    // A command's own delay overrides the shared one only when its option is given; the rest keep
    // the value the ReplyDelays was built with.
    for (LightCommand command : kLightCommands) {
        std::chrono::milliseconds own = every;
        if (!readMilliseconds(parser, delayOption(command), &own))
            return false;
        if (parser.isSet(delayOption(command)))
            delays->setFor(command, own);
    }
    return true;
}

// --refuse and --garble: a list of commands.
bool readCommands(const QCommandLineParser &parser, const QString &option, std::set<LightCommand> *commands)
{
    if (!parser.isSet(option))
        return true;
    // Names are trimmed, so "a, b" reads like "a,b"; a name given twice is kept once by the set,
    // and the first unknown name ends the whole parse.
    for (const QString &name : parser.value(option).split(QLatin1Char(','))) {
        const auto command = parseLightCommand(name.trimmed().toStdString());
        if (!command)
            return usageError("--" + option.toStdString() + " takes some of " + lightCommandList()
                              + ", separated by commas");
        commands->insert(*command);
    }
    return true;
}

bool readLineCount(const QCommandLineParser &parser, int *count)
{
    bool ok = false;
    *count = parser.value(QStringLiteral("count")).toInt(&ok);
    // Applies to the default too, so kMaxLines must be at least 1 for the tool to start at all.
    if (!ok || *count < 1 || *count > EmulatorOptions::kMaxLines)
        return usageError("--count takes a number from 1 to " + std::to_string(EmulatorOptions::kMaxLines));
    return true;
}

} // namespace

QString EmulatorOptions::deviceName(int line) const
{
    const QString number = QStringLiteral(" %1").arg(line);
    if (!name.isEmpty())
        return line == 1 ? name : name + number;
    QString own = EmulatorRegistry::emulatorDeviceName(QCoreApplication::applicationPid());
    if (line > 1)
        own.insert(own.lastIndexOf(QStringLiteral(" (pid ")), number);
    return own;
}

std::optional<EmulatorOptions> EmulatorOptions::parse(const QCoreApplication &app)
{
    QCommandLineParser parser;
    addOptions(parser);
    // process handles --help and options it does not know by itself, before any value below is
    // read.
    parser.process(app);

    EmulatorOptions options;
    // The mode is read before the delays because readDelays takes the slow mode's default from it;
    // the || chain stops at the first failure, and any failure gives no options at all.
    if (!readMode(parser, &options.light.mode) || !readDelays(parser, options.light.mode, &options.light.delays)
        || !readCommands(parser, QStringLiteral("refuse"), &options.light.refused)
        || !readCommands(parser, QStringLiteral("garble"), &options.light.garbled)
        || !readMilliseconds(parser, QStringLiteral("off-for"), &options.light.offFor)
        || !readLineCount(parser, &options.lineCount))
        return std::nullopt;
    // Both are empty when their option is not given; an empty name makes deviceName fall back to
    // the registry's name.
    options.logPath = parser.value(QStringLiteral("log"));
    options.name = parser.value(QStringLiteral("name"));
    options.registerLines = !parser.isSet(QStringLiteral("no-register"));
    return options;
}

} // namespace kovra
