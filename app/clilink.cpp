#include "clilink.h"

namespace kovra {

const char *linkUsage() { return ""; }
bool isLinkCommand(const std::string &) { return false; }
int runLinkCommand(const std::vector<std::string> &, std::ostream &, std::ostream &) { return 2; }

} // namespace kovra
