// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The report's plain texts, built from a program without changing it: the
// program listing for the screen and for paper, and the sensor summary.
// Every line, the last one too, ends with CR LF.
//
// The paper listing and the sensor texts are kept from the last build, so the
// printed page shows what the window showed when it was opened.
//
// The words are English unless others are handed in (ReportWords); the
// columns stay as wide as the English words make them.

#include <string>

#include "report/reportwords.h"
#include "report/sensorsummary.h"

namespace kovra {

class LightProgram;
struct SensorSettings;

class ReportText final {
public:
    static constexpr const char *kLineEnd = "\r\n";

    // decimal is the separator the time texts are written with.
    explicit ReportText(const LightProgram &program, char decimal = '.',
                        const ReportWords &words = ReportWords::english());

    const ReportWords &words() const { return m_words; }

    // The repeat text of step index (0..23).
    std::string repeatText(int index) const;

    // Returns the screen listing and keeps the paper listing.
    std::string buildProgramListing();
    const std::string &printListing() const { return m_printListing; }

    // Computes and keeps the six sensor texts.
    const SensorSummary &getCondition();
    const SensorSummary &sensorSummary() const { return m_summary; }

    // Returns the screen sensor summary (after getCondition).
    std::string buildSensorSummary();

    // The pieces, for the page and the tests.
    static SensorSummary summaryOf(const SensorSettings &sensors,
                                   const ReportWords &words = ReportWords::english());
    static std::string timeText(int timeCode, char decimal = '.', const ReportWords &words = ReportWords::english());
    // The heads of the columns: the screen listing's fourth line and the line
    // the printed page puts over the paper listing.
    static std::string screenHeading(const ReportWords &words = ReportWords::english());
    static std::string paperHeading(const ReportWords &words = ReportWords::english());
    // Lines of English words, padded as the English report pads them.
    static std::string screenLine(int index, const std::string &repeat, const std::string &colorName,
                                  const std::string &time);
    static std::string paperLine(int index, const std::string &repeat, const std::string &colorName,
                                 const std::string &time);

private:
    const LightProgram &m_program;
    char m_decimal;
    ReportWords m_words;
    std::string m_printListing;
    SensorSummary m_summary;
};

} // namespace kovra
