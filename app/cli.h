// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// kovra-cli: the editor's model (and later its link) without a window, for
// teachers, scripts and tests.

#include <iosfwd>
#include <string>
#include <vector>

namespace kovra {

class LightProgram;

// Reads FILE into program; on failure prints "Open Error : " and the reason to err.
bool openProgramFile(const std::string &path, LightProgram &program, std::ostream &err);

// Runs one command line; returns the process exit code
// (0 success, 1 the command failed, 2 wrong usage).
int runCli(const std::vector<std::string> &args, std::ostream &out, std::ostream &err);

} // namespace kovra
