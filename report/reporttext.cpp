// SPDX-License-Identifier: GPL-3.0-or-later
#include "reporttext.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "model/lightprogram.h"
#include "model/timelist.h"

namespace kovra {

namespace {

std::string spaces(std::size_t n) { return std::string(n, ' '); }

// At least two digits, as a "00" number format writes them.
std::string twoDigits(int n)
{
    // Writes the magnitude, pads it to two digits and puts the sign back: 7 gives "07", 12 gives
    // "12", 123 gives "123", -3 gives "-03".
    std::string digits = std::to_string(n < 0 ? -n : n);
    if (digits.size() < 2)
        digits.insert(0, 2 - digits.size(), '0');
    return n < 0 ? "-" + digits : digits;
}

std::string_view trimmed(std::string_view text)
{
    // Only spaces are trimmed; an empty or all-space text gives an empty view. "  ab " gives "ab".
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// pattern with its "%1" replaced by value.
std::string filledIn(const std::string &pattern, const std::string &value)
{
    // Only the first "%1" is replaced; a pattern without one comes back unchanged.
    std::string text = pattern;
    if (const auto at = text.find("%1"); at != std::string::npos)
        text.replace(at, 2, value);
    return text;
}

// The English colour name, and the pad handed to ReportWords::fitted for that colour on screen and
// on paper.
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
// Both screen and paper use this width for a step with no colour, or with an English name not in
// the table.
constexpr std::size_t kEmptyColorField = 20;

// The English words fix the room each field has, and repeatField tells the kinds of repeat apart
// by comparing with them.
const ReportWords &kEnglish = ReportWords::english();

// text and spaces, so that what follows begins as near x as whole spaces allow
// (one space at least).
std::string paddedTo(const std::string &text, double x, const ReportWords::Width &width)
{
    const double space = width(" ");
    // The gap is counted in spaces and rounded to the nearest whole one. With a space 4 wide, text
    // 30 wide and x at 50, the gap is 5 spaces. Text already past x, or a zero-width space, gives
    // one space.
    const double gap = space > 0 ? (x - width(text)) / space : 1;
    return text + spaces(static_cast<std::size_t>(std::max<long>(1, std::lround(gap))));
}

// Where the repeat, colour and time columns of straight screen columns begin:
// each after the widest word that can stand before it, and two spaces.
struct StraightColumns {
    double repeat = 0;
    double color = 0;
    double time = 0;
};

StraightColumns straightColumns(const ReportWords &w)
{
    const ReportWords::Width &width = w.screenWidth;
    const double gap = 2 * width(" ");
    StraightColumns at;
    // The repeat column starts after the wider of the index part ("  00     ") and the order
    // heading with its gap.
    at.repeat = std::max(width(spaces(2) + "00" + spaces(5)), width(" " + w.order) + gap);
    double widest = width(w.repeat);
    // The count is measured with two sample numbers, since in a proportional font the digits need
    // not all be the same width.
    for (const std::string &word : {w.repeatStart, filledIn(w.repeatCycles, "00"), filledIn(w.repeatCycles, "20"),
                                    w.continuous})
        widest = std::max(widest, width(word));
    at.color = at.repeat + widest + gap;
    widest = width(w.lightColor);
    for (const std::string &word : w.colors)
        widest = std::max(widest, width(word));
    at.time = at.color + widest + gap;
    return at;
}

std::string straightScreenLine(int index, const std::string &repeat, const std::string &color,
                               const std::string &time, const ReportWords &w)
{
    const StraightColumns at = straightColumns(w);
    std::string line = spaces(2) + twoDigits(index + 1) + spaces(5);
    // A blank repeat adds nothing, so the colour column is reached by padding alone.
    if (!trimmed(repeat).empty())
        line = paddedTo(line, at.repeat, w.screenWidth) + std::string(trimmed(repeat));
    line = paddedTo(line, at.color, w.screenWidth) + color;
    return paddedTo(line, at.time, w.screenWidth) + time + ReportText::kLineEnd;
}

// A field shows a word (translated or not) in the room its English word has.
struct Shown {
    std::string word;
    std::string english;
};

// Each field is fitted into its English room; drift carries what the fields
// before it ran over or fell short by (see ReportWords::fitted).
std::string colorField(const Shown &color, bool paper, const ReportWords::Width &width, double &drift)
{
    // The row is found by the English name, so a translated word gets the room of its English one.
    for (const auto &row : kColorPadding) {
        if (row.name == color.english)
            return ReportWords::fitted(color.word, color.english, paper ? row.paper : row.screen, width, drift);
    }
    return spaces(kEmptyColorField);
}

std::string repeatField(const Shown &repeat, bool paper, const ReportWords::Width &width, double &drift)
{
    // A blank repeat is all spaces, 24 on screen or 17 on paper, and leaves the drift unchanged.
    if (trimmed(repeat.english).empty())
        return spaces(paper ? 17 : 24);
    // The pad depends on the English word: continuous takes 10 on screen or 7 on paper, the start
    // text 8 or 5, and a count of cycles 2 or 1.
    std::size_t pad = paper ? 1 : 2;
    if (repeat.english == kEnglish.continuous)
        pad = paper ? 7 : 10;
    else if (repeat.english == kEnglish.repeatStart)
        pad = paper ? 5 : 8;
    return ReportWords::fitted(repeat.word, repeat.english, pad, width, drift);
}

std::string screenLineOf(int index, const Shown &repeat, const Shown &color, const std::string &time,
                         const ReportWords::Width &width)
{
    // The drift starts at zero on every line, so nothing carries from one line to the next.
    double drift = 0;
    // The repeat field is made in its own statement because the order in which a + expression's
    // operands are evaluated is unspecified. This way its drift is always known before colorField
    // reads it.
    const std::string repeatPart = repeatField(repeat, false, width, drift);
    return spaces(2) + twoDigits(index + 1) + spaces(5) + repeatPart + colorField(color, false, width, drift) + time +
           ReportText::kLineEnd;
}

std::string paperLineOf(int index, const Shown &repeat, const Shown &color, const std::string &time,
                        const ReportWords::Width &width)
{
    double drift = 0;
    const std::string repeatPart = repeatField(repeat, true, width, drift);
    // On paper the index part is one space, the number and one space, where the screen uses two
    // and five spaces.
    return " " + twoDigits(index + 1) + " " + repeatPart + colorField(color, true, width, drift) + time +
           ReportText::kLineEnd;
}

std::string repeatTextOf(const RepeatMarker &marker, const ReportWords &words)
{
    // The checks run in this order: the start text, then a positive count, then any other
    // non-empty marker, which reads as continuous. An empty marker gives nine spaces. A count of 5
    // fills repeatCycles with "05".
    if (marker.isStartText())
        return words.repeatStart;
    if (const int count = marker.numericValue(); count > 0)
        return filledIn(words.repeatCycles, twoDigits(count));
    if (!marker.isEmpty())
        return words.continuous;
    return spaces(9);
}

std::string conditionText(const ReportWords &words, bool bright, bool flash)
{
    // For example, bright with flash gives the bright word, " + " and the flash word.
    return (bright ? words.bright : words.dark) + " + " + (flash ? words.flash : words.lightsOut);
}

std::string thresholdText(int value) { return std::to_string(value); }

} // namespace

ReportText::ReportText(const LightProgram &program, char decimal, const ReportWords &words)
    : m_program(program), m_decimal(decimal), m_words(words)
{
}

std::string ReportText::repeatText(int index) const
{
    return repeatTextOf(m_program.step(index).marker, m_words);
}

std::string ReportText::timeText(int timeCode, char decimal, const ReportWords &words)
{
    // An empty entry is passed on as it is, and "on" becomes the translated word; every other
    // entry is put into the seconds pattern.
    const std::string entry = TimeList::textAt(timeCode, decimal);
    if (entry.empty())
        return entry;
    if (entry == "on")
        return words.on;
    // The list's entries already carry exactly one decimal.
    return filledIn(words.seconds, entry);
}

std::string ReportText::screenLine(int index, const std::string &repeat, const std::string &colorName,
                                   const std::string &time)
{
    // The word and its English room are the same English text, measured with the English screen
    // width, so these lines are never translated.
    return screenLineOf(index, {repeat, repeat}, {colorName, colorName}, time, kEnglish.screenWidth);
}

std::string ReportText::paperLine(int index, const std::string &repeat, const std::string &colorName,
                                  const std::string &time)
{
    return paperLineOf(index, {repeat, repeat}, {colorName, colorName}, time, kEnglish.paperWidth);
}

std::string ReportText::screenHeading(const ReportWords &w)
{
    // Straight columns use the measured starts that straightScreenLine uses. Otherwise each
    // heading word is fitted into its English word's room with pads of 6, 9 and 7, and the time
    // heading ends the line.
    if (w.straightScreenColumns) {
        const StraightColumns at = straightColumns(w);
        std::string heading = paddedTo(" " + w.order, at.repeat, w.screenWidth) + w.repeat;
        heading = paddedTo(heading, at.color, w.screenWidth) + w.lightColor;
        return paddedTo(heading, at.time, w.screenWidth) + w.time;
    }
    const ReportWords::Width &width = w.screenWidth;
    double drift = 0;
    std::string heading = " " + ReportWords::fitted(w.order, kEnglish.order, 6, width, drift);
    heading += ReportWords::fitted(w.repeat, kEnglish.repeat, 9, width, drift);
    heading += ReportWords::fitted(w.lightColor, kEnglish.lightColor, 7, width, drift);
    return heading + w.time;
}

std::string ReportText::paperHeading(const ReportWords &w)
{
    const ReportWords::Width &width = w.paperWidth;
    double drift = 0;
    // Each paper heading is padded by 4, with no leading space, unlike the screen heading.
    std::string heading = ReportWords::fitted(w.order, kEnglish.order, 4, width, drift);
    heading += ReportWords::fitted(w.repeat, kEnglish.repeat, 4, width, drift);
    heading += ReportWords::fitted(w.lightColor, kEnglish.lightColor, 4, width, drift);
    return heading + w.time;
}

std::string ReportText::buildProgramListing()
{
    std::string screen;
    screen += kLineEnd;
    screen += spaces(30) + m_words.led + kLineEnd;
    screen += kLineEnd;
    screen += screenHeading(m_words) + kLineEnd;
    // Only the screen text gets the title, heading and rule; the paper listing holds just the step
    // lines.
    screen += std::string(62, '_') + kLineEnd;

    std::string paper;
    for (int i = 0; i < LightProgram::kStepCount; ++i) {
        const ProgramStep &step = m_program.step(i);
        // Each field carries both the translated word and the English one, so it is sized by the
        // English room.
        const Shown repeat{repeatTextOf(step.marker, m_words), repeatTextOf(step.marker, kEnglish)};
        Shown color;
        // A step without a colour leaves both texts empty, and colorField then gives 20 spaces.
        if (step.color) {
            const auto palette = static_cast<std::size_t>(paletteIndex(*step.color));
            color = {m_words.colors.at(palette), kEnglish.colors.at(palette)};
        }
        const std::string time = timeText(step.timeCode, m_decimal, m_words);
        screen += m_words.straightScreenColumns ? straightScreenLine(i, repeat.word, color.word, time, m_words)
                                                : screenLineOf(i, repeat, color, time, m_words.screenWidth);
        paper += paperLineOf(i, repeat, color, time, m_words.paperWidth);
    }
    // printListing() holds this paper text, so buildProgramListing must run before it is read, as
    // the dialog's constructor does.
    m_printListing = std::move(paper);
    return screen;
}

SensorSummary ReportText::summaryOf(const SensorSettings &sensors, const ReportWords &words)
{
    SensorSummary summary;
    // The first letter picks the level ('a' bright, anything else dark) and the second the
    // response ('c' flash, anything else lights out). For "ad", condition 1 is bright with lights
    // out and condition 2 is dark with flash. Any pair other than these four leaves both condition
    // texts as SensorSummary starts them.
    const std::string pair = sensors.conditionPair();
    // Condition 2 is always the opposite level with the opposite response.
    if (pair == "ac" || pair == "bd" || pair == "ad" || pair == "bc") {
        const bool bright = pair[0] == 'a';
        const bool flash = pair[1] == 'c';
        summary.condition1Text = conditionText(words, bright, flash);
        summary.condition2Text = conditionText(words, !bright, !flash);
    }
    summary.lightThresholdText = thresholdText(sensors.lightThreshold);
    // A sensor reads on only when its panel is shown and it is switched on; a switched-on sensor
    // with a hidden panel reads off.
    summary.soundText = sensors.soundPanelShown && sensors.soundOn ? words.sensorOn : words.sensorOff;
    summary.soundThresholdText = thresholdText(sensors.soundThreshold);
    summary.infraredText = sensors.infraredPanelShown && sensors.infraredOn ? words.sensorOn : words.sensorOff;
    return summary;
}

const SensorSummary &ReportText::getCondition()
{
    // The summary is worked out again from the program on every call and kept in m_summary.
    m_summary = summaryOf(m_program.sensors(), m_words);
    return m_summary;
}

std::string ReportText::buildSensorSummary()
{
    // Building the text also refreshes m_summary through getCondition.
    const SensorSummary &s = getCondition();
    const std::string rule(61, '_');
    // Three empty lines come first, and every line, the last included, ends in kLineEnd.
    const std::string lines[] = {
        "",
        "",
        "",
        " " + m_words.lightSensor,
        rule,
        m_words.condition1 + s.condition1Text,
        m_words.condition2 + s.condition2Text,
        m_words.threshold + s.lightThresholdText,
        "",
        " " + m_words.soundSensor,
        rule,
        " - " + s.soundText,
        m_words.threshold + s.soundThresholdText,
        "",
        " " + m_words.infraredSensor,
        rule,
        " - " + s.infraredText,
    };
    std::string text;
    for (const auto &line : lines)
        text += line + kLineEnd;
    return text;
}

} // namespace kovra
