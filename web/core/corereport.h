// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The report for the page: the words handed back translated by key (see
// ReportWordList), the texts the report window shows and the printed page's
// blocks, all made by the desktop's report code.

#include <string>
#include <vector>

#include "model/lightprogram.h"
#include "report/printedpage.h"
#include "report/reportwords.h"
#include "report/sensorsummary.h"

namespace kovra {

// One word's text in the page's language, by ReportWordList's key.
struct ReportWordText {
    std::string key;
    std::string text;
};

// What the report window shows, and what its printed page keeps from the
// moment it was opened.
struct ReportTexts {
    std::string listing;        // the screen listing
    std::string summary;        // the screen sensor summary
    std::string printListing;   // the paper listing
    std::string paperHeading;   // the heads over the paper listing
    SensorSummary sensors;
};

class CoreReport final {
public:
    // The English words with those handed back put in; unknown keys are passed over.
    static ReportWords wordsFrom(const std::vector<ReportWordText> &texts);
    static ReportTexts textsOf(const LightProgram &program, const ReportWords &words, char decimal);
    static std::vector<PageBlock> pageOf(const ReportWords &words, const ReportTexts &texts,
                                         const PageParticulars &particulars);
};

} // namespace kovra
