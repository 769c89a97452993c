// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one-page printed report as data: where each block goes on A4 portrait
// (the pupil's particulars and their labels, the headings, the listing with
// its column heads, the sensor texts, the rules under the headings, the
// notes), in centimetres from the paper's top-left corner, and the page
// font's size. The desktop's painter (ReportPage) and the browser's print
// page both draw these blocks, so they put everything in the same places.

#include <string>
#include <vector>

#include "report/reportwords.h"
#include "report/sensorsummary.h"

namespace kovra {

struct PageBlock {
    enum class Kind {
        Text,        // at (x, y); a line too long for the page goes on at the left margin
        Paragraph,   // from (x, y) down, wrapped at the right margin, onto a new page when full
        Rule,        // a line from (x, y) to (right, y)
    };
    Kind kind = Kind::Text;
    std::string name;     // what the block holds, such as "classLabel" or "listing"
    double x = 0;         // the text's left end
    double y = 0;         // the top of its first line
    double right = 0;     // where its room ends (the next block on its line, or the margin)
    bool bold = false;
    int lineSpace = 0;    // extra space between its lines, in thirds of the text height
    std::string text;     // lines end in LF

    bool operator==(const PageBlock &) const = default;
};

// The pupil's particulars as typed, in UTF-8.
struct PageParticulars {
    std::string classText;
    std::string group;
    std::string number;
    std::string name;
    std::string notes;
};

class PrintedPage final {
public:
    // A4 portrait and the margins the paragraphs keep, in cm.
    static constexpr double kWidth = 21.0;
    static constexpr double kHeight = 29.7;
    static constexpr double kLeftMargin = 2.0;
    static constexpr double kRightMargin = 2.0;
    static constexpr double kTopMargin = 2.2;
    static constexpr double kBottomMargin = 2.2;

    // One fixed-pitch font for every text, of this size in points. The page
    // was designed for letters half an em wide (a wide character is two of
    // them); a wider font is narrowed to that, so the listing stays left of
    // the sensor column.
    static constexpr double kPoints = 12.0;
    static constexpr double kLetterWidthEm = 0.5;
    // The fonts asked for, the first one found taken.
    static const std::vector<std::string> &fontFamilies();
    // A thin line that shows on any printer, in cm.
    static constexpr double kRuleWidth = 0.02;

    // One line's height (an em) and the distance from one line to the next, in cm.
    static constexpr double textHeight(double points = kPoints) { return points / 72.0 * 2.54; }
    static constexpr double linePitch(int lineSpace, double points = kPoints)
    {
        return textHeight(points) * (1.0 + lineSpace / 3.0);
    }
    // The stretch (1 for none) that narrows a font whose letter is letter
    // wide at em to the page's letter width.
    static double letterScale(double letter, double em);

    // The blocks in the order they are drawn; the listing and the sensor
    // texts are those of the report as it was opened.
    static std::vector<PageBlock> blocks(const ReportWords &words, const PageParticulars &particulars,
                                         const std::string &printListing, const SensorSummary &summary);
};

} // namespace kovra
