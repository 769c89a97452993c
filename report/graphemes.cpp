// SPDX-License-Identifier: GPL-3.0-or-later
#include "graphemes.h"

#include <QRegularExpressionValidator>
#include <QTextBoundaryFinder>

namespace kovra {

QList<qsizetype> graphemeBoundaries(QStringView text)
{
    // Always starts with 0, so an empty text gives {0} and a count of 0.
    QList<qsizetype> boundaries{0};
    if (text.isEmpty())
        return boundaries;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    // Collects each boundary after the start until the finder reports none.
    while (finder.toNextBoundary() > 0)
        boundaries.append(finder.position());
    // Makes sure the text's end is the last boundary.
    if (boundaries.constLast() != text.size())
        boundaries.append(text.size());
    return boundaries;
}

// There is one boundary more than there are characters.
qsizetype graphemeCount(QStringView text) { return graphemeBoundaries(text).size() - 1; }

GraphemeLimitValidator::GraphemeLimitValidator(int maxLength, QObject *parent)
    : QValidator(parent), m_maxLength(maxLength)
{
}

GraphemeLimitValidator::GraphemeLimitValidator(int maxLength, const QRegularExpression &pattern, QObject *parent)
    : QValidator(parent), m_maxLength(maxLength), m_pattern(new QRegularExpressionValidator(pattern, this))
{
}

GraphemeLimitValidator::~GraphemeLimitValidator() = default;

QValidator::State GraphemeLimitValidator::validate(QString &input, int &pos) const
{
    const QList<qsizetype> boundaries = graphemeBoundaries(input);
    // For example a limit of 3 and five characters give an excess of 2.
    const qsizetype excess = boundaries.size() - 1 - m_maxLength;
    if (excess > 0) {
        // The characters that end at or before the cursor were typed or pasted last.
        qsizetype atCursor = 0;
        // atCursor ends as the number of characters that end at or before the cursor.
        while (atCursor + 1 < boundaries.size() && boundaries[atCursor + 1] <= pos)
            ++atCursor;
        if (atCursor >= excess) {
            // For example limit 3, "abcXY" with the cursor at 5: atCursor is 5, so "XY"
            // (boundaries 3 to 5) is removed and the cursor moves to 3.
            const qsizetype from = boundaries[atCursor - excess];
            input.remove(from, boundaries[atCursor] - from);
            pos = static_cast<int>(from);
        } else {
            // Fewer characters before the cursor than the excess: keep only the first m_maxLength
            // characters and pull the cursor back inside the text.
            input.truncate(boundaries[m_maxLength]);
            pos = qMin(pos, static_cast<int>(input.size()));
        }
    }
    // The pattern judges the text only after the length cut; without a pattern any text is
    // Acceptable.
    return m_pattern ? m_pattern->validate(input, pos) : Acceptable;
}

} // namespace kovra
