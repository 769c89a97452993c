#include "reporttext.h"

#include <string_view>

#include "model/lightprogram.h"
#include "model/timelist.h"

namespace kovra {

namespace {

const std::string kStartText = "Repeat start";
const std::string kContinuousText = "Continuous";

std::string spaces(std::size_t n) { return std::string(n, ' '); }

// At least two digits, as a "00" number format writes them.
std::string twoDigits(int n)
{
    std::string digits = std::to_string(n < 0 ? -n : n);
    if (digits.size() < 2)
        digits.insert(0, 2 - digits.size(), '0');
    return n < 0 ? "-" + digits : digits;
}

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

struct ColorPadding {
    std::string_view name;
    std::size_t screen;
    std::size_t paper;
};

// The screen numbers suit the proportional screen font; on paper every named
// colour field is 12 characters of the fixed-pitch page font.
constexpr ColorPadding kColorPadding[] = {
    {"White", 11, 7},     {"Red", 13, 9},     {"Yellow", 10, 6},     {"Green", 11, 7},
    {"Light Blue", 5, 2}, {"Blue", 13, 8},    {"Purple", 11, 6},     {"Lights off", 6, 2},
};
constexpr std::size_t kEmptyColorField = 20;

std::string colorField(const std::string &name, bool paper)
{
    for (const auto &row : kColorPadding) {
        if (row.name == name)
            return name + spaces(paper ? row.paper : row.screen);
    }
    return spaces(kEmptyColorField);
}

std::string repeatField(const std::string &repeat, bool paper)
{
    if (trimmed(repeat).empty())
        return spaces(paper ? 17 : 24);
    if (repeat == kContinuousText)
        return repeat + spaces(paper ? 7 : 10);
    if (repeat == kStartText)
        return repeat + spaces(paper ? 5 : 8);
    return repeat + spaces(paper ? 1 : 2);
}

std::string thresholdText(int value) { return std::to_string(value); }

} // namespace

ReportText::ReportText(const LightProgram &program, char decimal) : m_program(program), m_decimal(decimal) {}

std::string ReportText::repeatText(int index) const
{
    const RepeatMarker &marker = m_program.step(index).marker;
    if (marker.isStartText())
        return kStartText;
    if (const int count = marker.numericValue(); count > 0)
        return "Repeat " + twoDigits(count) + " cycles";
    if (!marker.isEmpty())
        return kContinuousText;
    return spaces(9);
}

std::string ReportText::timeText(int timeCode, char decimal)
{
    const std::string entry = TimeList::textAt(timeCode, decimal);
    if (entry.empty() || entry == "on")
        return entry;
    // The list's entries already carry exactly one decimal.
    return entry + "Sec";
}

std::string ReportText::screenLine(int index, const std::string &repeat, const std::string &colorName,
                                   const std::string &time)
{
    return spaces(2) + twoDigits(index + 1) + spaces(5) + repeatField(repeat, false) +
           colorField(colorName, false) + time + kLineEnd;
}

std::string ReportText::paperLine(int index, const std::string &repeat, const std::string &colorName,
                                  const std::string &time)
{
    return " " + twoDigits(index + 1) + " " + repeatField(repeat, true) + colorField(colorName, true) + time +
           kLineEnd;
}

std::string ReportText::buildProgramListing()
{
    std::string screen;
    screen += kLineEnd;
    screen += spaces(30) + "LED" + kLineEnd;
    screen += kLineEnd;
    screen += std::string(" Order      Repeat         Light color       Time") + kLineEnd;
    screen += std::string(62, '_') + kLineEnd;

    std::string paper;
    for (int i = 0; i < LightProgram::kStepCount; ++i) {
        const ProgramStep &step = m_program.step(i);
        const std::string repeat = repeatText(i);
        const std::string name = step.color ? std::string(colorName(*step.color)) : std::string();
        const std::string time = timeText(step.timeCode, m_decimal);
        screen += screenLine(i, repeat, name, time);
        paper += paperLine(i, repeat, name, time);
    }
    m_printListing = std::move(paper);
    return screen;
}

SensorSummary ReportText::summaryOf(const SensorSettings &sensors)
{
    SensorSummary summary;
    const std::string pair = sensors.conditionPair();
    if (pair == "ac") {
        summary.condition1Text = "Bright + Flash";
        summary.condition2Text = "Dark + Lights-out";
    } else if (pair == "bd") {
        summary.condition1Text = "Dark + Lights-out";
        summary.condition2Text = "Bright + Flash";
    } else if (pair == "ad") {
        summary.condition1Text = "Bright + Lights-out";
        summary.condition2Text = "Dark + Flash";
    } else if (pair == "bc") {
        summary.condition1Text = "Dark + Flash";
        summary.condition2Text = "Bright + Lights-out";
    }
    summary.lightThresholdText = thresholdText(sensors.lightThreshold);
    summary.soundText = sensors.soundPanelShown && sensors.soundOn ? "ON" : "OFF";
    summary.soundThresholdText = thresholdText(sensors.soundThreshold);
    summary.infraredText = sensors.infraredPanelShown && sensors.infraredOn ? "ON" : "OFF";
    return summary;
}

const SensorSummary &ReportText::getCondition()
{
    m_summary = summaryOf(m_program.sensors());
    return m_summary;
}

std::string ReportText::buildSensorSummary()
{
    const SensorSummary &s = getCondition();
    const std::string rule(61, '_');
    const std::string lines[] = {
        "",
        "",
        "",
        " Light sensor",
        rule,
        " - Condition 1: " + s.condition1Text,
        " - Condition 2: " + s.condition2Text,
        " - Threshold: " + s.lightThresholdText,
        "",
        " Sound sensor",
        rule,
        " - " + s.soundText,
        " - Threshold: " + s.soundThresholdText,
        "",
        " Infrared sensor",
        rule,
        " - " + s.infraredText,
    };
    std::string text;
    for (const auto &line : lines)
        text += line + kLineEnd;
    return text;
}

} // namespace kovra
