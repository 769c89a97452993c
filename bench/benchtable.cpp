// SPDX-License-Identifier: GPL-3.0-or-later
#include "benchtable.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace kovra::bench {

namespace {

// Fail is the only verdict in capitals. The return after the switch covers a value outside the
// enum.
const char *verdictText(BenchTable::Verdict verdict)
{
    switch (verdict) {
    case BenchTable::Verdict::Pass:
        return "pass";
    case BenchTable::Verdict::Fail:
        return "FAIL";
    case BenchTable::Verdict::Info:
        return "-";
    }
    return "-";
}

// Display width: the table holds ASCII but for a few UTF-8 signs of one column each.
std::size_t width(const std::string &text)
{
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx). "×" takes two bytes but
    // counts as one column, so "1.5×" has width 4.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(),
                                                  [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

} // namespace

bool BenchTable::anyFailed() const
{
    return std::any_of(m_rows.begin(), m_rows.end(), [](const Row &row) { return row.verdict == Verdict::Fail; });
}

std::string BenchTable::number(double value, int decimals)
{
    char text[64];
    // snprintf cuts off text that would not fit in the 64 bytes and still ends it with a null.
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string BenchTable::ratio(double value, double reference)
{
    // A zero reference gives "-" rather than a division by zero.
    if (reference == 0.0)
        return "-";
    // For example, 150 against 100 gives "1.50x".
    return number(value / reference, 2) + "x";
}

void BenchTable::print(std::ostream &out) const
{
    using Cells = std::array<std::string, 6>;
    // The header is the first of the lines, so its cells count towards the column widths as well.
    std::vector<Cells> lines{{"Figure", "Kovra", "Reference", "Ratio", "Target", "Result"}};
    for (const Row &row : m_rows)
        lines.push_back({row.figure, row.kovra, row.reference, row.ratio, row.target, verdictText(row.verdict)});
    std::array<std::size_t, 6> widths{};
    for (const Cells &cells : lines) {
        for (std::size_t i = 0; i < cells.size(); ++i)
            widths[i] = std::max(widths[i], width(cells[i]));
    }
    auto printLine = [&](const Cells &cells) {
        out << '|';
        for (std::size_t i = 0; i < cells.size(); ++i)
            out << ' ' << cells[i] << std::string(widths[i] - width(cells[i]), ' ') << " |";
        out << '\n';
    };
    printLine(lines.front());
    out << '|';
    for (std::size_t w : widths)
        out << std::string(w + 2, '-') << '|';
    out << '\n';
    for (std::size_t i = 1; i < lines.size(); ++i)
        printLine(lines[i]);
}

} // namespace kovra::bench
