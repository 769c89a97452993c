// SPDX-License-Identifier: GPL-3.0-or-later
#include "corereport.h"

#include "report/reporttext.h"
#include "report/reportwordlist.h"

namespace kovra {

ReportWords CoreReport::wordsFrom(const std::vector<ReportWordText> &texts)
{
    // translated asks the lambda once per word it knows; the scan returns the first entry with
    // that key, so with duplicates the earlier one wins, and a key the page did not send keeps the
    // English source.
    return ReportWordList::translated([&texts](const ReportWordSource &word) {
        for (const ReportWordText &text : texts) {
            if (text.key == word.key)
                return text.text;
        }
        return std::string(word.source);
    });
}

ReportTexts CoreReport::textsOf(const LightProgram &program, const ReportWords &words, char decimal)
{
    // Every text comes from one ReportText built with the same words and decimal separator, so
    // screen and paper read alike.
    ReportText report(program, decimal, words);
    ReportTexts texts;
    texts.listing = report.buildProgramListing();
    texts.summary = report.buildSensorSummary();
    texts.printListing = report.printListing();
    // The paper heading depends only on the words, not on the program.
    texts.paperHeading = ReportText::paperHeading(words);
    texts.sensors = report.sensorSummary();
    return texts;
}

std::vector<PageBlock> CoreReport::pageOf(const ReportWords &words, const ReportTexts &texts,
                                          const PageParticulars &particulars)
{
    // Of texts only the paper listing and the sensor summary are used, the ones kept from when the
    // window opened.
    return PrintedPage::blocks(words, particulars, texts.printListing, texts.sensors);
}

} // namespace kovra
