#pragma once
// kovra-cli: the editor's model (and later its link) without a window, for
// teachers, scripts and tests.

#include <iosfwd>
#include <string>
#include <vector>

namespace kovra {

// Runs one command line; returns the process exit code
// (0 success, 1 the command failed, 2 wrong usage).
int runCli(const std::vector<std::string> &args, std::ostream &out, std::ostream &err);

} // namespace kovra
