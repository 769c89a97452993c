// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli.h"

#include <optional>
#include <ostream>
#include <span>

#include "app/clilink.h"
#include "app/cliplay.h"
#include "app/commandline.h"
#include "app/clireport.h"
#include "model/deviceframe.h"
#include "model/lightprogram.h"
#include "model/programfile.h"

namespace kovra {

namespace {

// Usage lines for this file's two commands; printUsage puts the other command groups' lines after
// these, then the shared options and the note on byte output.
const char *const kUsage =
    "Usage: kovra-cli COMMAND [ARGS]\n"
    "\n"
    "Commands:\n"
    "  frame FILE   print the 79 bytes the editor sends to the light after opening FILE\n"
    "  image FILE   print the 76 bytes the editor saves after opening FILE\n";

const char *const kOptionsUsage =
    "  --help       show this help (COMMAND --help: that command's own)\n"
    "  --version    show the version\n";

const char *const kBytesNote = "\nBytes are printed as decimal numbers separated by single spaces.\n";

// The full help is built in a fixed order: frame and image, then play, report and link lines, then
// the options and the byte note. runCli writes it to out when help is asked for and to err on
// wrong usage.
void printUsage(std::ostream &out)
{
    out << kUsage << playUsage() << reportUsage() << linkUsage() << kOptionsUsage << kBytesNote;
}

// Writes each byte as a decimal number with one space between numbers and none at the end, then a
// newline. For example, {1, 200, 7} prints "1 200 7\n", and an empty span prints only the newline.
void printBytes(std::ostream &out, std::span<const std::uint8_t> bytes)
{
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i)
            out << ' ';
        // Without the cast, a uint8_t would be streamed as a character instead of as a number.
        out << static_cast<int>(bytes[i]);
    }
    out << '\n';
}

// frame and image: one FILE, nothing else.
std::optional<int> parseFileCommand(const std::vector<std::string> &args, const QString &description,
                                    std::string &path, std::ostream &out, std::ostream &err)
{
    // args[0] is the command word, which the help shows. parse reads from args[1] and needs
    // exactly one positional argument.
    CommandLine line(args[0], description);
    line.addPositional(QStringLiteral("FILE"), QStringLiteral("a Kovra program (.dat)"));
    if (auto exit = line.parse(args, 1, out, err))
        return exit;
    // path is written only when parsing did not end the command with an exit code.
    path = line.positionalAt(0);
    return std::nullopt;
}

// Returns the parser's code for help or wrong usage, 1 when the file cannot be read, and 0 after
// the bytes are printed.
int frameCommand(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    std::string path;
    if (auto exit = parseFileCommand(
            args, QStringLiteral("Print the 79 bytes the editor sends to the light after opening FILE."), path, out,
            err))
        return *exit;
    LightProgram program;
    if (!openProgramFile(path, program, err))
        return 1;
    printBytes(out, buildTransferFrame(program));
    return 0;
}

int imageCommand(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    std::string path;
    if (auto exit = parseFileCommand(args, QStringLiteral("Print the 76 bytes the editor saves after opening FILE."),
                                     path, out, err))
        return *exit;
    LightProgram program;
    if (!openProgramFile(path, program, err))
        return 1;
    const ProgramFileImage image = buildProgramFileImage(program);
    printBytes(out, image);
    return 0;
}

} // namespace

// readProgramFile gives back an optional problem, and a value present means the read failed. Every
// command that takes a FILE goes through this function, so each one reports open failures in the
// same words.
bool openProgramFile(const std::string &path, LightProgram &program, std::ostream &err)
{
    if (auto problem = readProgramFile(program, path)) {
        err << "Open Error : " << *problem << '\n';
        return false;
    }
    return true;
}

// args holds no program name, so args[0] is the command. Help and version are handled here only
// when they are the sole argument; "frame --help" goes to the frame command's own parser. Each
// command group is tried in turn. Empty args, or a word no group claims, prints usage to err and
// returns 2.
int runCli(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    // ["--help", "x"] does not match here, falls through every command test and ends as wrong
    // usage with exit code 2.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h" || args[0] == "help")) {
        printUsage(out);
        return 0;
    }
    if (args.size() == 1 && (args[0] == "--version" || args[0] == "-v")) {
        out << cliVersionLine() << '\n';
        return 0;
    }
    if (!args.empty() && args[0] == "frame")
        return frameCommand(args, out, err);
    if (!args.empty() && args[0] == "image")
        return imageCommand(args, out, err);
    if (!args.empty() && isPlayCommand(args[0]))
        return runPlayCommand(args, out, err);
    if (!args.empty() && isReportCommand(args[0]))
        return runReportCommand(args, out, err);
    if (!args.empty() && isLinkCommand(args[0]))
        return runLinkCommand(args, out, err);
    printUsage(err);
    return 2;
}

} // namespace kovra
