// SPDX-License-Identifier: GPL-3.0-or-later
#include "cliplay.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <optional>
#include <ostream>

#include "app/cli.h"
#include "app/commandline.h"
#include "model/lightprogram.h"
#include "model/timelinetext.h"
#include "model/programplayer.h"

namespace kovra {

namespace {

const char *const kPlayUsage =
    "  play FILE [--seconds N]\n"
    "               print when each step of FILE comes on, as the light plays it:\n"
    "               \"0.0 step 1 Red\", a held step ending in \" on\", then \"T end\";\n"
    "               a program still playing after N seconds (60 unless given,\n"
    "               a whole number) ends with \"N.0 continues\"\n";

// Used when --seconds is absent.
constexpr int kDefaultSeconds = 60;
// A day of the shortest steps is already some 170,000 lines.
constexpr int kMaxSeconds = 86400;

// Looks the text up in the "kovra-cli" translation context; with no translation loaded it comes
// back unchanged.
QString tr(const char *text)
{
    return QCoreApplication::translate("kovra-cli", text);
}

struct PlayArgs {
    std::string file;
    int seconds = kDefaultSeconds;
};

// The seconds in text, or none when it is not a whole number in range.
std::optional<int> wholeSeconds(const QString &text)
{
    // At most nine digits, so toInt cannot overflow an int. Leading zeros pass ("007" gives 7),
    // "0" fails the range test, and "+5", "5.0" and "" fail the pattern.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    const int seconds = text.toInt();
    if (seconds < 1 || seconds > kMaxSeconds)
        return std::nullopt;
    return seconds;
}

// The exit code when the command ends here (its help, or wrong usage).
std::optional<int> parsePlayArgs(const std::vector<std::string> &args, PlayArgs &parsed, std::ostream &out,
                                 std::ostream &err)
{
    // Takes exactly one FILE; --seconds may be given once and must pass wholeSeconds.
    CommandLine line(args[0], tr("Print when each step of FILE comes on, as the light plays it."));
    line.addPositional(QStringLiteral("FILE"), tr("a Kovra program (.dat)"));
    const QString option = QStringLiteral("seconds");
    line.addOption({option, tr("Print what happens in the first N seconds (60 unless given)."), QStringLiteral("N")});
    if (auto exit = line.parse(args, 1, out, err))
        return exit;
    parsed.file = line.positionalAt(0);
    if (line.values(option).size() > 1)
        return line.usageError(err, tr("--seconds is given once").toStdString());
    if (line.isSet(option)) {
        const std::optional<int> seconds = wholeSeconds(line.value(option));
        if (!seconds) {
            return line.usageError(err, tr("--seconds takes a whole number of seconds from 1 to %1, not \"%2\"")
                                            .arg(kMaxSeconds)
                                            .arg(line.value(option))
                                            .toStdString());
        }
        parsed.seconds = *seconds;
    }
    return std::nullopt;
}

void printTimeline(std::ostream &out, const ProgramPlayer::Timeline &timeline)
{
    out << timelineText(timeline);
}

} // namespace

const char *playUsage() { return kPlayUsage; }

bool isPlayCommand(const std::string &command)
{
    return command == "play";
}

int runPlayCommand(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    PlayArgs parsed;
    if (auto exit = parsePlayArgs(args, parsed, out, err))
        return *exit;
    LightProgram program;
    if (!openProgramFile(parsed.file, program, err))
        return 1;
    const ProgramPlayer player(program);
    // Seconds become milliseconds: the default 60 gives 60000, and the upper limit gives
    // 86,400,000.
    printTimeline(out, player.timeline(ProgramPlayer::Millis{parsed.seconds} * 1000));
    // Exit code 1 when the stream failed while writing the timeline.
    return out ? 0 : 1;
}

} // namespace kovra
