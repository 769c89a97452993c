// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline.h"

#include <QRegularExpression>

#include <ostream>

namespace kovra {

// KOVRA_VERSION is appended to the fixed prefix "kovra-cli ".
std::string cliVersionLine()
{
    return std::string("kovra-cli ") + KOVRA_VERSION;
}

// Every command gets --help and --version. The command word is kept for the help's usage line and
// for error messages.
CommandLine::CommandLine(const std::string &command, const QString &description)
    : m_command(command)
{
    m_parser.setApplicationDescription(description);
    m_parser.addHelpOption();
    m_parser.addVersionOption();
}

QString CommandLine::helpText() const
{
    // The parser names the running program (or nothing, without an
    // application object); the help names the command as it is typed.
    QString text = m_parser.helpText();
    // Without the multiline option, ^ anchors only at the start of the text, so only the first
    // "Usage:" word is replaced. For "listing", "Usage: kovra-cli [options] FILE" becomes "Usage:
    // kovra-cli listing [options] FILE".
    static const QRegularExpression usageLine(QStringLiteral("^Usage: \\S+"));
    text.replace(usageLine, QStringLiteral("Usage: kovra-cli ") + QString::fromStdString(m_command));
    return text;
}

std::optional<int> CommandLine::parse(const std::vector<std::string> &args, int positionalCount, std::ostream &out,
                                      std::ostream &err)
{
    // QCommandLineParser::parse skips the first list entry as the program name, so a fixed name
    // takes that place and args[0], the command word, is left out.
    QStringList arguments{QStringLiteral("kovra-cli")};
    for (std::size_t i = 1; i < args.size(); ++i)
        arguments << QString::fromStdString(args[i]);
    if (!m_parser.parse(arguments))
        return usageError(err, m_parser.errorText().toStdString());
    if (m_parser.isSet(QStringLiteral("help")) || m_parser.isSet(QStringLiteral("help-all"))) {
        out << helpText().toStdString();
        return 0;
    }
    if (m_parser.isSet(QStringLiteral("version"))) {
        out << cliVersionLine() << '\n';
        return 0;
    }
    const qsizetype given = m_parser.positionalArguments().size();
    // The number of positional arguments must match exactly; the message says whether one is
    // missing or there are too many.
    if (given != positionalCount) {
        return usageError(err, m_command + (given < positionalCount ? ": an argument is missing"
                                                                     : ": too many arguments"));
    }
    return std::nullopt;
}

// Prints the message, then this command's help, and returns exit code 2.
int CommandLine::usageError(std::ostream &err, const std::string &message) const
{
    err << "kovra-cli: " << message << '\n' << helpText().toStdString();
    return 2;
}

} // namespace kovra
