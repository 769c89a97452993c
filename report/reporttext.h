#pragma once
// The report's plain texts, built from a program without changing it: the
// program listing for the screen and for paper, and the sensor summary.
// Every line, the last one too, ends with CR LF.
//
// The paper listing and the sensor texts are kept from the last build, so the
// printed page shows what the window showed when it was opened.

#include <string>

#include "report/sensorsummary.h"

namespace kovra {

class LightProgram;
struct SensorSettings;

class ReportText final {
public:
    static constexpr const char *kLineEnd = "\r\n";

    // decimal is the separator the time texts are written with.
    explicit ReportText(const LightProgram &program, char decimal = '.');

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
    static SensorSummary summaryOf(const SensorSettings &sensors);
    static std::string timeText(int timeCode, char decimal = '.');
    static std::string screenLine(int index, const std::string &repeat, const std::string &colorName,
                                  const std::string &time);
    static std::string paperLine(int index, const std::string &repeat, const std::string &colorName,
                                 const std::string &time);

private:
    const LightProgram &m_program;
    char m_decimal;
    std::string m_printListing;
    SensorSummary m_summary;
};

} // namespace kovra
