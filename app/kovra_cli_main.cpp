// SPDX-License-Identifier: GPL-3.0-or-later
#include <iostream>
#include <string>
#include <vector>

#include "cli.h"

int main(int argc, char **argv)
{
    // Skips argv[0], the program's own name, so runCli sees only the command and its arguments.
    std::vector<std::string> args(argv + 1, argv + argc);
    return kovra::runCli(args, std::cout, std::cerr);
}
