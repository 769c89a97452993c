// SPDX-License-Identifier: GPL-3.0-or-later
#include "clireport.h"

#include <csignal>
#include <memory>
#include <optional>
#include <ostream>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPrinter>
#include <QRegularExpression>

#include "app/cli.h"
#include "app/commandline.h"
#include "controls/decimalseparator.h"
#include "model/lightprogram.h"
#include "report/reportdialog.h"
#include "report/graphemes.h"
#include "report/reportpage.h"
#include "report/reporttext.h"

namespace kovra {

namespace {

// Usage lines for the three report commands; usageError below also reuses them as its help.
const char *const kReportUsage =
    "  listing FILE [--paper]\n"
    "               print the program listing of FILE as the report window shows it,\n"
    "               or with --paper as it is printed (CR LF line ends)\n"
    "  summary FILE print the sensor summary of FILE as the report window shows it\n"
    "  report FILE --pdf OUT.pdf [--class C] [--group G] [--number N] [--name NAME] [--notes TEXT]\n"
    "               write the one-page printed report of FILE to OUT.pdf\n"
    "               (limits count characters as they are seen; --notes must fit the notes\n"
    "               area of the page, at most 280 characters on as many lines as it holds;\n"
    "               notes that do not fit are refused as wrong usage, exit code 2)\n";

// Prints the whole report usage block, not one command's help. It serves an empty or unknown
// command, and notes that do not fit the page.
int usageError(std::ostream &err, const std::string &message)
{
    err << "kovra-cli: " << message << '\n' << "Usage:\n" << kReportUsage;
    return 2;
}

// The --paper option is shared so listingCommand can read it back by its first name.
const QCommandLineOption kPaper{QStringLiteral("paper"), QStringLiteral("As it is printed (CR LF line ends).")};

void addFileArgument(CommandLine &line)
{
    line.addPositional(QStringLiteral("FILE"), QStringLiteral("a Kovra program (.dat)"));
}

// The screen listing is always built. --paper then prints printListing instead, and reportCommand
// likewise builds the listing before reading printListing.
int listingCommand(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    CommandLine line(args[0], QStringLiteral("Print the program listing of FILE as the report window shows it."));
    addFileArgument(line);
    line.addOption(kPaper);
    if (auto exit = line.parse(args, 1, out, err))
        return *exit;
    const bool paper = line.isSet(kPaper.names().first());
    LightProgram program;
    if (!openProgramFile(line.positionalAt(0), program, err))
        return 1;
    // Numbers are formatted with the system's decimal separator.
    ReportText texts(program, systemDecimalSeparator());
    const std::string screen = texts.buildProgramListing();
    out << (paper ? texts.printListing() : screen);
    // Exit code 1 when writing to out failed.
    return out ? 0 : 1;
}

int summaryCommand(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    CommandLine line(args[0], QStringLiteral("Print the sensor summary of FILE as the report window shows it."));
    addFileArgument(line);
    if (auto exit = line.parse(args, 1, out, err))
        return *exit;
    LightProgram program;
    if (!openProgramFile(line.positionalAt(0), program, err))
        return 1;
    ReportText texts(program, systemDecimalSeparator());
    out << texts.buildSensorSummary();
    return out ? 0 : 1;
}

struct ReportOptions {
    std::string file;
    std::string pdf;
    ReportParticulars particulars;
};

// The same limits the report window's boxes keep, counted the same way:
// characters as they are seen, so an emoji or an accented letter is one.
std::optional<std::string> checkParticulars(const ReportParticulars &p)
{
    // The allowed characters are escaped so each one is taken literally inside the character
    // class. The pattern also matches an empty string, so an option that was not given passes.
    static const QRegularExpression particularChars(QStringLiteral("^[%1]*$").arg(QRegularExpression::escape(
        QString::fromLatin1(ReportFieldLimits::kParticularCharacters.data(),
                            qsizetype(ReportFieldLimits::kParticularCharacters.size())))));
    // Class, group and number share one rule and one message, naming the option that failed.
    const std::pair<const char *, const QString *> shortBoxes[] = {
        {"--class", &p.classText}, {"--group", &p.group}, {"--number", &p.number}};
    for (const auto &[option, value] : shortBoxes) {
        // graphemeCount counts characters as they are seen, so an accented letter built from two
        // code points counts once.
        if (graphemeCount(*value) > ReportDialog::kParticularLength || !particularChars.match(*value).hasMatch())
            return std::string(option) + " takes at most 2 of the characters 0-9, space and full stop";
    }
    if (graphemeCount(p.name) > ReportDialog::kNameLength)
        return "--name takes at most 20 characters";
    if (graphemeCount(p.notes) > ReportDialog::kNotesLength)
        return "--notes takes at most 280 characters";
    return std::nullopt;
}

struct ReportOption {
    const char *name;
    const char *valueName;
    const char *description;
};

// Each entry is registered as an option and checked for repetition; pdf is the only one whose
// absence is refused.
constexpr ReportOption kReportOptions[] = {
    {"pdf", "OUT.pdf", "Write the page to this PDF file (required)."},
    {"class", "C", "The class, at most 2 of 0-9, space and full stop."},
    {"group", "G", "The group, likewise."},
    {"number", "N", "The number, likewise."},
    {"name", "NAME", "The name, at most 20 characters."},
    {"notes", "TEXT", "Notes; they must fit the notes area of the page (else exit 2)."},
};

// The exit code when the command ends here (help, or wrong usage, said on err).
std::optional<int> parseReport(const std::vector<std::string> &args, ReportOptions &options, std::ostream &out,
                               std::ostream &err)
{
    CommandLine line(args[0], QStringLiteral("Write the one-page printed report of FILE."));
    addFileArgument(line);
    for (const ReportOption &option : kReportOptions) {
        line.addOption({QString::fromLatin1(option.name), QString::fromLatin1(option.description),
                        QString::fromLatin1(option.valueName)});
    }
    if (auto exit = line.parse(args, 1, out, err))
        return exit;
    for (const ReportOption &option : kReportOptions) {
        // Any option given twice is wrong usage.
        if (line.values(QString::fromLatin1(option.name)).size() > 1)
            return line.usageError(err, std::string("--") + option.name + " is given once");
    }
    options.file = line.positionalAt(0);
    options.pdf = line.value(QStringLiteral("pdf")).toStdString();
    options.particulars.classText = line.value(QStringLiteral("class"));
    options.particulars.group = line.value(QStringLiteral("group"));
    options.particulars.number = line.value(QStringLiteral("number"));
    options.particulars.name = line.value(QStringLiteral("name"));
    // CR LF pairs become plain line breaks before the notes are counted and laid out.
    options.particulars.notes = line.value(QStringLiteral("notes")).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // A missing --pdf, or an empty value for it, is wrong usage.
    if (options.pdf.empty())
        return line.usageError(err, "report needs --pdf OUT.pdf");
    // Limits are checked before the file is opened, so a bad option fails with exit code 2 even
    // when FILE is unreadable.
    if (auto problem = checkParticulars(options.particulars))
        return line.usageError(err, *problem);
    return std::nullopt;
}

// Printing needs a GUI application object, but never a screen: it always draws
// offscreen, so a DISPLAY that is empty or names no X server (a terminal left
// from a closed desktop, a cron job) changes nothing. A platform the user
// chose in QT_QPA_PLATFORM is still honoured.
std::unique_ptr<QGuiApplication> ensureGuiApplication()
{
    // When an application already exists, nothing is created. If that existing application is only
    // a QCoreApplication, reportCommand's cast then fails with "no graphical environment".
    if (QCoreApplication::instance())
        return nullptr;
    // The application keeps argc and argv, and takes the options it reads out of them.
    static char name[] = "kovra-cli";
    static char platformOption[] = "-platform";
    static char offscreen[] = "offscreen";
    static char *argv[4];
    static int argc;
    argv[0] = name;
    argv[1] = platformOption;
    argv[2] = offscreen;
    argv[3] = nullptr;
    // argc 3 passes "-platform offscreen". When QT_QPA_PLATFORM is set, argc is 1 and argv[1] is
    // nulled, so only the name is passed. The arrays are static because the application keeps
    // them, and they are reset on each call.
    argc = qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ? 3 : 1;
    if (argc == 1)
        argv[1] = nullptr;
    return std::make_unique<QGuiApplication>(argc, argv);
}

// The steps run in order: parse and check options, read the file, make sure a GUI application
// exists, build the texts, check that the notes fit, then print. The page is built only after the
// application check succeeds.
int reportCommand(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    ReportOptions options;
    if (auto exit = parseReport(args, options, out, err))
        return *exit;
    LightProgram program;
    if (!openProgramFile(options.file, program, err))
        return 1;
    const auto app = ensureGuiApplication();
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        err << "Print Error : no graphical environment\n";
        return 1;
    }
    ReportText texts(program, systemDecimalSeparator());
    // Both texts are built before printListing and sensorSummary are read.
    texts.buildProgramListing();
    texts.buildSensorSummary();
    const ReportPage page(QString::fromStdString(texts.printListing()), texts.sensorSummary());
    // Measured with the page's own layout, as the notes box measures what it takes.
    if (!page.fitsOnOnePage(options.particulars)) {
        const QString problem = QCoreApplication::translate(
            "kovra-cli", "--notes does not fit the notes area of the page, which holds %1 printed lines");
        // Notes that overflow are wrong usage, exit code 2, and the message gives the page's notes
        // capacity in lines.
        return usageError(err, problem.arg(page.notesLineCapacity()).toStdString());
    }
#ifdef SIGXFSZ
    // Past a file size limit (ulimit -f) the write then fails and is reported as
    // on a full disk, instead of the signal ending the command half-way and
    // leaving its unfinished file behind.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    // A high-resolution PDF is written to the given path. If print returns false, the command
    // exits with code 1.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(options.pdf));
    if (!page.print(printer, options.particulars)) {
        err << "Print Error : cannot write " << options.pdf << '\n';
        return 1;
    }
    return 0;
}

} // namespace

const char *reportUsage() { return kReportUsage; }

bool isReportCommand(const std::string &command)
{
    return command == "listing" || command == "summary" || command == "report";
}

// Routes by args[0]. An empty or unknown command prints the report usage and returns 2.
int runReportCommand(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    if (args.empty())
        return usageError(err, "no command");
    if (args[0] == "listing")
        return listingCommand(args, out, err);
    if (args[0] == "summary")
        return summaryCommand(args, out, err);
    if (args[0] == "report")
        return reportCommand(args, out, err);
    return usageError(err, "unknown command " + args[0]);
}

} // namespace kovra
