// SPDX-License-Identifier: GPL-3.0-or-later
// The report in JavaScript: the words to translate (ReportWordList), the
// report's texts from the translated words, and the printed page's blocks
// with the page's measures (PrintedPage). Typed values both ways, so the
// page reads fields, never a text it has to parse.

#include "reportbindings.h"

#include <emscripten/bind.h>

#include "report/reportfieldlimits.h"
#include "report/reportwordlist.h"

using namespace emscripten;

namespace kovra {

namespace {

// A word to translate: Qt's context ("kovra::ReportText"), the English
// source and the translator's comment.
struct ReportWordEntry {
    // Each word's key is what the page sends back with the translated text, as a ReportWordText
    // {key, text}, so wordTextsOf can match the translation to the word.
    std::string key;
    std::string context;
    std::string source;
    std::string comment;
};

// The page's measures in cm (the font's size in points).
struct PageGeometry {
    double width;
    double height;
    double leftMargin;
    double rightMargin;
    double points;
    // This is the only measure here computed by PrintedPage::textHeight(); the others are
    // PrintedPage constants.
    double textHeight;
    double ruleWidth;
};

// The fonts asked for, first found taken, as an array of names.
val fontFamilies(const PageGeometry &)
{
    // The PageGeometry argument is ignored, so every geometry object reports the same list, built
    // anew on each read from PrintedPage::fontFamilies().
    val names = val::array();
    for (const std::string &family : PrintedPage::fontFamilies())
        names.call<void>("push", family);
    return names;
}
// The setter does nothing, so a fontFamilies value set on an object the page passes back is
// dropped; the field is given as a getter/setter pair only so it can appear on the value object.
void ignoreFontFamilies(PageGeometry &, val) {}

// Lists cross as plain JavaScript arrays of value objects: nothing of the
// core's is left for the page to free.
template <typename T>
val arrayOf(const std::vector<T> &items)
{
    // val(item) turns each element into a plain object only because T is registered with
    // value_object below.
    val out = val::array();
    for (const T &item : items)
        out.call<void>("push", val(item));
    return out;
}

val reportWordList()
{
    // Each source is copied field by field into ReportWordEntry, the type that is registered for
    // JavaScript.
    std::vector<ReportWordEntry> list;
    for (const ReportWordSource &word : ReportWordList::sources())
        list.push_back({word.key, word.context, word.source, word.comment});
    return arrayOf(list);
}

val printedPage(const val &words, const ReportTexts &texts, const PageParticulars &particulars)
{
    // The words go from a JavaScript array to ReportWordText values (wordTextsOf), then to
    // ReportWords, and finally to the page's blocks. Unlike programReport, no screenWidth measure
    // is set here.
    return arrayOf(CoreReport::pageOf(CoreReport::wordsFrom(wordTextsOf(words)), texts, particulars));
}

PageGeometry printedPageGeometry()
{
    // This is aggregate initialisation, so the order must follow PageGeometry's field order;
    // swapping two fields here would silently swap their values on the page.
    return {PrintedPage::kWidth,  PrintedPage::kHeight, PrintedPage::kLeftMargin, PrintedPage::kRightMargin,
            PrintedPage::kPoints, PrintedPage::textHeight(), PrintedPage::kRuleWidth};
}

// The line spacing is passed to PrintedPage::linePitch unchanged, with no range check here.
double printedLinePitch(int lineSpace) { return PrintedPage::linePitch(lineSpace); }

// What the report window's fields take (characters as seen).
struct FieldLimits {
    // The member initialisers carry every value, so reportFieldLimits can return an empty brace
    // and still be filled.
    int particularLength = ReportFieldLimits::kParticularLength;
    std::string particularCharacters{ReportFieldLimits::kParticularCharacters};
    int nameLength = ReportFieldLimits::kNameLength;
    int notesLength = ReportFieldLimits::kNotesLength;
};

FieldLimits reportFieldLimits() { return {}; }

} // namespace

std::vector<ReportWordText> wordTextsOf(const val &words)
{
    // Each element is converted with the value_object registered for ReportWordText, so every
    // element must be an object with key and text fields.
    return vecFromJSArray<ReportWordText>(words);
}

ReportTexts programReport(const CoreProgram &program, const val &words, const std::string &decimal,
                          const val &screenWidth)
{
    ReportWords translated = CoreReport::wordsFrom(wordTextsOf(words));
    // With null or undefined, translated.screenWidth stays as CoreReport::wordsFrom left it.
    if (!screenWidth.isNull() && !screenWidth.isUndefined()) {
        // The lambda holds screenWidth by reference, which is valid only during this call; textsOf
        // uses it before the function returns.
        translated.screenWidth = [&screenWidth](std::string_view text) {
            return screenWidth(std::string(text)).as<double>();
        };
    }
    // Only the first character of decimal is used, with '.' when it is empty. For example, ","
    // gives ',' and ".x" gives '.'.
    return CoreReport::textsOf(program.program(), translated, decimal.empty() ? '.' : decimal[0]);
}

} // namespace kovra

using namespace kovra;

EMSCRIPTEN_BINDINGS(kovra_report)
{
    value_object<ReportWordEntry>("ReportWordEntry")
        .field("key", &ReportWordEntry::key)
        .field("context", &ReportWordEntry::context)
        .field("source", &ReportWordEntry::source)
        .field("comment", &ReportWordEntry::comment);

    value_object<ReportWordText>("ReportWordText")
        .field("key", &ReportWordText::key)
        .field("text", &ReportWordText::text);

    // The JavaScript names drop the Text suffix, so condition1 reads
    // SensorSummary::condition1Text.
    value_object<SensorSummary>("SensorTexts")
        .field("condition1", &SensorSummary::condition1Text)
        .field("condition2", &SensorSummary::condition2Text)
        .field("lightThreshold", &SensorSummary::lightThresholdText)
        .field("sound", &SensorSummary::soundText)
        .field("soundThreshold", &SensorSummary::soundThresholdText)
        .field("infrared", &SensorSummary::infraredText);

    value_object<ReportTexts>("ReportTexts")
        .field("listing", &ReportTexts::listing)
        .field("summary", &ReportTexts::summary)
        .field("printListing", &ReportTexts::printListing)
        .field("paperHeading", &ReportTexts::paperHeading)
        .field("sensors", &ReportTexts::sensors);

    value_object<PageParticulars>("PageParticulars")
        .field("classText", &PageParticulars::classText)
        .field("group", &PageParticulars::group)
        .field("number", &PageParticulars::number)
        .field("name", &PageParticulars::name)
        .field("notes", &PageParticulars::notes);

    // A block's kind crosses as a PageBlockKind enum value, not as a string.
    enum_<PageBlock::Kind>("PageBlockKind")
        .value("text", PageBlock::Kind::Text)
        .value("paragraph", PageBlock::Kind::Paragraph)
        .value("rule", PageBlock::Kind::Rule);

    value_object<PageBlock>("PageBlock")
        .field("kind", &PageBlock::kind)
        .field("name", &PageBlock::name)
        .field("x", &PageBlock::x)
        .field("y", &PageBlock::y)
        .field("right", &PageBlock::right)
        .field("bold", &PageBlock::bold)
        .field("lineSpace", &PageBlock::lineSpace)
        .field("text", &PageBlock::text);

    // The page sees fontFamilies as an ordinary field, although it is computed on each read.
    value_object<PageGeometry>("PageGeometry")
        .field("width", &PageGeometry::width)
        .field("height", &PageGeometry::height)
        .field("leftMargin", &PageGeometry::leftMargin)
        .field("rightMargin", &PageGeometry::rightMargin)
        .field("points", &PageGeometry::points)
        .field("textHeight", &PageGeometry::textHeight)
        .field("ruleWidth", &PageGeometry::ruleWidth)
        .field("fontFamilies", &fontFamilies, &ignoreFontFamilies);

    function("reportWordList", &reportWordList);
    function("printedPage", &printedPage);
    function("printedPageGeometry", &printedPageGeometry);
    function("printedLinePitch", &printedLinePitch);
    // PrintedPage::letterScale is bound as it stands, with no wrapper.
    function("printedLetterScale", &PrintedPage::letterScale);

    // The JavaScript name is ReportFieldLimits, not the struct's own name FieldLimits.
    value_object<FieldLimits>("ReportFieldLimits")
        .field("particularLength", &FieldLimits::particularLength)
        .field("particularCharacters", &FieldLimits::particularCharacters)
        .field("nameLength", &FieldLimits::nameLength)
        .field("notesLength", &FieldLimits::notesLength);
    function("reportFieldLimits", &reportFieldLimits);
}
