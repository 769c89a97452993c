// SPDX-License-Identifier: GPL-3.0-or-later
#include "printedpage.h"

#include "report/reporttext.h"

namespace kovra {

namespace {

struct Content {
    const ReportWords &words;
    const PageParticulars &particulars;
    const std::string &listing;
    const SensorSummary &sensors;
};

using TextOf = std::string (*)(const Content &);
using Kind = PageBlock::Kind;

struct Place {
    Kind kind;
    const char *name;
    double x, y, right;
    bool bold;
    int lineSpace;
    TextOf text;
};

// The sensor column runs from 11.2 cm to the right margin at 19 cm (36
// letters of the page font); a longer line would wrap under the listing,
// which keeps left of it.
constexpr double kSensorColumn = 11.2;
constexpr double kRightEdge = PrintedPage::kWidth - PrintedPage::kRightMargin;
// The listing's lines are a third of a line apart, and so are those of every
// block drawn after it (a sensor text that wraps, the notes).
constexpr int kListingSpace = 1;
// The notes' heading under the listing's 24 lines; the notes a blank line below it.
constexpr double kNotesTop = 22;

// Lines end in LF; the listing's last line end would add a blank line.
std::string listingLines(std::string listing)
{
    if (listing.ends_with(ReportText::kLineEnd))
        listing.resize(listing.size() - 2);
    std::erase(listing, '\r');
    return listing;
}

// Each value in bold just left of its label. A label has 1.5 cm up to the
// next value (1.3 cm for Name): seven letters of the page font. The heads
// over the listing are the listing's words, each as wide as its English one.
const Place kPlaces[] = {
    {Kind::Text, "classValue", 2.5, 3.0, 3.0, true, 0, [](const Content &c) { return c.particulars.classText; }},
    {Kind::Text, "groupValue", 4.5, 3.0, 5.0, true, 0, [](const Content &c) { return c.particulars.group; }},
    {Kind::Text, "numberValue", 6.5, 3.0, 7.0, true, 0, [](const Content &c) { return c.particulars.number; }},
    {Kind::Text, "classLabel", 3, 3.0, 4.5, false, 0, [](const Content &c) { return c.words.page.classLabel; }},
    {Kind::Text, "groupLabel", 5, 3.0, 6.5, false, 0, [](const Content &c) { return c.words.page.groupLabel; }},
    {Kind::Text, "numberLabel", 7, 3.0, 8.5, false, 0, [](const Content &c) { return c.words.page.numberLabel; }},
    {Kind::Text, "nameLabel", 8.5, 3.0, 9.8, false, 0, [](const Content &c) { return c.words.page.nameLabel; }},
    {Kind::Text, "nameValue", 9.8, 3.0, kRightEdge, true, 0, [](const Content &c) { return c.particulars.name; }},
    {Kind::Text, "programControl", 2, 5.5, kSensorColumn, false, 0,
     [](const Content &c) { return c.words.page.programControl; }},
    {Kind::Text, "sensorControl", kSensorColumn, 5.5, kRightEdge, false, 0,
     [](const Content &c) { return c.words.page.sensorControl; }},
    {Kind::Text, "listingHeading", 2.0, 7.0, kSensorColumn, false, 0,
     [](const Content &c) { return ReportText::paperHeading(c.words); }},
    {Kind::Rule, "listingRule", 1.8, 7.45, 10.4, false, 0, nullptr},
    {Kind::Paragraph, "listing", PrintedPage::kLeftMargin, 7.5, kSensorColumn, false, kListingSpace,
     [](const Content &c) { return listingLines(c.listing); }},
    {Kind::Text, "lightSensor", kSensorColumn, 7.0, kRightEdge, false, kListingSpace,
     [](const Content &c) { return c.words.page.lightSensorControl; }},
    {Kind::Rule, "lightSensorRule", 11, 7.45, 18, false, 0, nullptr},
    {Kind::Text, "condition1", kSensorColumn, 7.6, kRightEdge, false, kListingSpace,
     [](const Content &c) { return c.words.page.condition1 + c.sensors.condition1Text; }},
    {Kind::Text, "condition2", kSensorColumn, 8.2, kRightEdge, false, kListingSpace,
     [](const Content &c) { return c.words.page.condition2 + c.sensors.condition2Text; }},
    {Kind::Text, "lightSensitivity", kSensorColumn, 8.8, kRightEdge, false, kListingSpace,
     [](const Content &c) { return c.words.page.sensitivity + c.sensors.lightThresholdText; }},
    {Kind::Text, "soundSensor", kSensorColumn, 9.4, kRightEdge, false, kListingSpace,
     [](const Content &c) { return c.words.page.soundSensor; }},
    {Kind::Rule, "soundSensorRule", 11, 9.85, 18, false, 0, nullptr},
    {Kind::Text, "sound", kSensorColumn, 10, kRightEdge, false, kListingSpace,
     [](const Content &c) { return " - " + c.sensors.soundText; }},
    {Kind::Text, "soundSensitivity", kSensorColumn, 10.6, kRightEdge, false, kListingSpace,
     [](const Content &c) { return c.words.page.sensitivity + c.sensors.soundThresholdText; }},
    {Kind::Text, "infraredSensor", kSensorColumn, 11.2, kRightEdge, false, kListingSpace,
     [](const Content &c) { return c.words.page.infraredSensor; }},
    {Kind::Rule, "infraredSensorRule", 11, 11.65, 18, false, 0, nullptr},
    {Kind::Text, "infrared", kSensorColumn, 11.8, kRightEdge, false, kListingSpace,
     [](const Content &c) { return " - " + c.sensors.infraredText; }},
    {Kind::Text, "notesLabel", 2, kNotesTop, kRightEdge, false, kListingSpace,
     [](const Content &c) { return c.words.page.notes; }},
    // Added a line at a time, as the heading and the blank line below it are.
    {Kind::Paragraph, "notes", PrintedPage::kLeftMargin,
     kNotesTop + PrintedPage::linePitch(kListingSpace) + PrintedPage::linePitch(kListingSpace), kRightEdge, false,
     kListingSpace, [](const Content &c) { return c.particulars.notes; }},
};

} // namespace

const std::vector<std::string> &PrintedPage::fontFamilies()
{
    static const std::vector<std::string> families = {
        "SimSun", "NSimSun", "MS Gothic", "IPAGothic", "Noto Sans Mono CJK JP", "Noto Sans Mono CJK SC",
        "DejaVu Sans Mono", "Liberation Mono", "Noto Sans Mono", "monospace",
    };
    return families;
}

double PrintedPage::letterScale(double letter, double em)
{
    if (em > 0 && letter > em * kLetterWidthEm * 1.02)
        return em * kLetterWidthEm / letter;
    return 1.0;
}

std::vector<PageBlock> PrintedPage::blocks(const ReportWords &words, const PageParticulars &particulars,
                                           const std::string &printListing, const SensorSummary &summary)
{
    const Content content{words, particulars, printListing, summary};
    std::vector<PageBlock> blocks;
    for (const Place &place : kPlaces) {
        blocks.push_back({place.kind, place.name, place.x, place.y, place.right, place.bold, place.lineSpace,
                          place.text ? place.text(content) : std::string()});
    }
    return blocks;
}

} // namespace kovra
