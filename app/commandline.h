// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One kovra-cli command's arguments, read by QCommandLineParser: options may
// stand anywhere among the other arguments, --help prints the command's own
// help and --version the version. Results go to the streams the command was
// given, so the command line also runs inside a test.

#include <QCommandLineParser>
#include <QStringList>

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace kovra {

class CommandLine final {
public:
    CommandLine(const std::string &command, const QString &description);

    void addPositional(const QString &name, const QString &description) { m_parser.addPositionalArgument(name, description); }
    void addOption(const QCommandLineOption &option) { m_parser.addOption(option); }

    // nullopt when the command should go on; otherwise the exit code: 0 after
    // --help or --version, 2 after a usage error (said on err).
    std::optional<int> parse(const std::vector<std::string> &args, int positionalCount, std::ostream &out,
                             std::ostream &err);

    bool isSet(const QString &option) const { return m_parser.isSet(option); }
    QString value(const QString &option) const { return m_parser.value(option); }
    QStringList values(const QString &option) const { return m_parser.values(option); }
    QStringList positional() const { return m_parser.positionalArguments(); }
    std::string positionalAt(int i) const { return m_parser.positionalArguments().value(i).toStdString(); }

    // A usage error in the command's own words, with its help.
    int usageError(std::ostream &err, const std::string &message) const;

private:
    QString helpText() const;

    std::string m_command;
    QCommandLineParser m_parser;
};

// "kovra-cli 1.0"
std::string cliVersionLine();

} // namespace kovra
