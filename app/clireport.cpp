#include "clireport.h"

namespace kovra {

const char *reportUsage() { return ""; }
bool isReportCommand(const std::string &) { return false; }
int runReportCommand(const std::vector<std::string> &, std::ostream &, std::ostream &) { return 2; }

} // namespace kovra
