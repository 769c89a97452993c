// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// kovra-cli commands of the report side.

#include <iosfwd>
#include <string>
#include <vector>

namespace kovra {

// Usage lines for these commands, each starting with two spaces and ending in a newline.
const char *reportUsage();
bool isReportCommand(const std::string &command);
// args[0] is the command; returns the exit code (0 ok, 1 failed, 2 wrong usage).
int runReportCommand(const std::vector<std::string> &args, std::ostream &out, std::ostream &err);

} // namespace kovra
