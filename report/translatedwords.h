// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The report's words in the language of the installed translation, for
// ReportText. Without a translation they are the English words themselves, so
// kovra-cli, which installs none, prints the English report.

#include "report/reportwords.h"

class QFont;

namespace kovra {

// The screen listing's padding is measured in screenFont, the paper listing's
// in columns of the fixed-pitch page font.
ReportWords translatedReportWords(const QFont &screenFont);
// Measured in columns throughout (for the printed page).
ReportWords translatedReportWords();

} // namespace kovra
