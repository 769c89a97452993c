// SPDX-License-Identifier: GPL-3.0-or-later
#include "reportwordlist.h"

namespace kovra {

namespace {

// One row of the word table: the key a shell hands texts back by, the word as the translation
// tools read it, and a function that gives the ReportWords field its translation is written into.
// Row i of this table is item i of sources(), and translated() counts on that match.
struct Entry {
    const char *key;
    ReportWordSource word;
    // A plain function pointer, made from one of the templates below, so each row names its own
    // field at compile time and the table can stay a constant array.
    std::string &(*field)(ReportWords &);
};

// The translation tools read the words out of this file: lupdate is told to
// take reportWord(context, source, comment) as it takes QT_TRANSLATE_NOOP3.
constexpr ReportWordSource reportWord(const char *context, const char *source, const char *comment = "")
{
    // The key is left null because reportWord takes only the three arguments the translation tools
    // read; sources() copies each row's key in.
    return {nullptr, context, source, comment};
}

// For word<&W::order>, returns a reference to that member of w, so assigning through the row's
// field writes straight into the ReportWords being filled.
template <auto Member>
std::string &word(ReportWords &w)
{
    return w.*Member;
}

// The same for the nested PageWords, which hold the printed page's labels.
template <auto Member>
std::string &pageWord(ReportWords &w)
{
    return w.page.*Member;
}

// Indexes the colours array, which is in palette order; the table uses Index 0 through 7, and the
// array holds eight.
template <std::size_t Index>
std::string &color(ReportWords &w)
{
    return w.colors[Index];
}

using W = ReportWords;
using P = ReportWords::PageWords;

// The listing's columns keep the English words' widths on paper: a longer
// word is cut at the column's end, so the listing's words want to be short.
const Entry kEntries[] = {
    {"order", reportWord("kovra::ReportText", "Order", "column head of the program listing"), &word<&W::order>},
    {"repeat", reportWord("kovra::ReportText", "Repeat", "column head of the program listing"), &word<&W::repeat>},
    {"lightColor", reportWord("kovra::ReportText", "Light color", "column head of the program listing"),
     &word<&W::lightColor>},
    {"time", reportWord("kovra::ReportText", "Time", "column head of the program listing"), &word<&W::time>},
    {"led", reportWord("kovra::ReportText", "LED", "title above the program listing"), &word<&W::led>},
    {"repeatStart",
     reportWord("kovra::ReportText", "Repeat start", "program listing: a repeated part begins (at most 16 columns)"),
     &word<&W::repeatStart>},
    {"repeatCycles",
     reportWord("kovra::ReportText", "Repeat %1 cycles",
                "program listing: a repeated part ends; %1 is the count in two digits (at most 16 columns)"),
     &word<&W::repeatCycles>},
    {"continuous",
     reportWord("kovra::ReportText", "Continuous",
                "program listing: a repeated part that repeats for ever (at most 16 columns)"),
     &word<&W::continuous>},
    {"color0", reportWord("kovra::ReportText", "White"), &color<0>},
    {"color1", reportWord("kovra::ReportText", "Red"), &color<1>},
    {"color2", reportWord("kovra::ReportText", "Yellow"), &color<2>},
    {"color3", reportWord("kovra::ReportText", "Green"), &color<3>},
    {"color4", reportWord("kovra::ReportText", "Light Blue"), &color<4>},
    {"color5", reportWord("kovra::ReportText", "Blue"), &color<5>},
    {"color6", reportWord("kovra::ReportText", "Purple"), &color<6>},
    {"color7", reportWord("kovra::ReportText", "Lights off", "a step that shows no light"), &color<7>},
    {"seconds",
     reportWord("kovra::ReportText", "%1Sec", "a step's time: %1 is the number of seconds, such as 1.5"),
     &word<&W::seconds>},
    {"on", reportWord("kovra::ReportText", "on", "a step's time: the step lasts until the light is stopped"),
     &word<&W::on>},
    {"lightSensor", reportWord("kovra::ReportText", "Light sensor"), &word<&W::lightSensor>},
    {"soundSensor", reportWord("kovra::ReportText", "Sound sensor"), &word<&W::soundSensor>},
    {"infraredSensor", reportWord("kovra::ReportText", "Infrared sensor"), &word<&W::infraredSensor>},
    {"condition1", reportWord("kovra::ReportText", " - Condition 1: ", "keep the spaces at both ends"),
     &word<&W::condition1>},
    {"condition2", reportWord("kovra::ReportText", " - Condition 2: ", "keep the spaces at both ends"),
     &word<&W::condition2>},
    {"threshold", reportWord("kovra::ReportText", " - Threshold: ", "keep the spaces at both ends"),
     &word<&W::threshold>},
    {"bright", reportWord("kovra::ReportText", "Bright", "light sensor condition: when it is bright"),
     &word<&W::bright>},
    {"dark", reportWord("kovra::ReportText", "Dark", "light sensor condition: when it is dark"), &word<&W::dark>},
    {"flash", reportWord("kovra::ReportText", "Flash", "the light's response: it flashes"), &word<&W::flash>},
    {"lightsOut", reportWord("kovra::ReportText", "Lights-out", "the light's response: it goes out"),
     &word<&W::lightsOut>},
    {"sensorOn", reportWord("kovra::ReportText", "ON", "a sensor is switched on"), &word<&W::sensorOn>},
    {"sensorOff", reportWord("kovra::ReportText", "OFF", "a sensor is switched off"), &word<&W::sensorOff>},

    // The page's labels: each value's label has the room up to the next
    // value on its line (PrintedPage), seven letters of the page font.
    {"page.class",
     reportWord("kovra::ReportPage", "Class", "printed after the class's value, as in 3 Class (at most 7 letters)"),
     &pageWord<&P::classLabel>},
    {"page.group",
     reportWord("kovra::ReportPage", "Group", "printed after the group's value, as in 2 Group (at most 7 letters)"),
     &pageWord<&P::groupLabel>},
    {"page.number",
     reportWord("kovra::ReportPage", "Number",
                "printed after the pupil's number in class, as in 15 Number (at most 7 letters)"),
     &pageWord<&P::numberLabel>},
    {"page.name", reportWord("kovra::ReportPage", "Name", "printed before the pupil's name (at most 6 letters)"),
     &pageWord<&P::nameLabel>},
    {"page.programControl", reportWord("kovra::ReportPage", "Program control"), &pageWord<&P::programControl>},
    {"page.sensorControl", reportWord("kovra::ReportPage", "Sensor control"), &pageWord<&P::sensorControl>},
    {"page.lightSensorControl", reportWord("kovra::ReportPage", "Light sensor control"),
     &pageWord<&P::lightSensorControl>},
    {"page.condition1", reportWord("kovra::ReportPage", " - Condition 1: ", "keep the spaces at both ends"),
     &pageWord<&P::condition1>},
    {"page.condition2", reportWord("kovra::ReportPage", " - Condition 2: ", "keep the spaces at both ends"),
     &pageWord<&P::condition2>},
    {"page.sensitivity", reportWord("kovra::ReportPage", " - Sensitivity: ", "keep the spaces at both ends"),
     &pageWord<&P::sensitivity>},
    {"page.soundSensor", reportWord("kovra::ReportPage", "Sound sensor"), &pageWord<&P::soundSensor>},
    {"page.infraredSensor", reportWord("kovra::ReportPage", "Infrared sensor"), &pageWord<&P::infraredSensor>},
    {"page.notes", reportWord("kovra::ReportPage", "Notes"), &pageWord<&P::notes>},
};

// Whether the listing's words are other than the English ones.
bool listingTranslated(const ReportWords &w)
{
    // Only these five fields are compared. A translation that changes only lightColor, time or
    // repeatCycles leaves this false, and the screen listing keeps the English rooms.
    const ReportWords &english = ReportWords::english();
    return w.order != english.order || w.repeat != english.repeat || w.colors != english.colors
           || w.repeatStart != english.repeatStart || w.continuous != english.continuous;
}

} // namespace

// Built once, on the first call, as a function-local static, and kept for the rest of the program.
// That is why find() can hand back pointers into it.
const std::vector<ReportWordSource> &ReportWordList::sources()
{
    static const std::vector<ReportWordSource> list = [] {
        std::vector<ReportWordSource> words;
        // Walks the table in order, so item i of the list comes from kEntries[i].
        for (const Entry &entry : kEntries) {
            ReportWordSource word = entry.word;
            word.key = entry.key;
            words.push_back(word);
        }
        return words;
    }();
    return list;
}

const ReportWordSource *ReportWordList::find(std::string_view key)
{
    for (const ReportWordSource &word : sources()) {
        // The key is a string_view and word.key a C string, so this compares the characters, not
        // the pointers. The first matching row is returned.
        if (key == word.key)
            return &word;
    }
    return nullptr;
}

// Starts from default ReportWords, so fields outside the table, such as screenWidth and
// paperWidth, keep their column-counting defaults. If translate gives back each source unchanged,
// the result is the English words, and straightScreenColumns stays false.
ReportWords ReportWordList::translated(const Translate &translate)
{
    ReportWords words;
    const std::vector<ReportWordSource> &list = sources();
    // Indexes kEntries with the list's positions; this holds only because sources() keeps the
    // table's order.
    for (std::size_t i = 0; i < list.size(); ++i)
        kEntries[i].field(words) = translate(list[i]);
    // Set last, after every word has been written, because it compares the finished listing words
    // with the English ones.
    words.straightScreenColumns = listingTranslated(words);
    return words;
}

} // namespace kovra
