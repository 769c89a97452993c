// SPDX-License-Identifier: GPL-3.0-or-later
#include "textwrap.h"

#include <algorithm>

#include <QRegularExpression>

#include "report/graphemes.h"

namespace kovra {

QStringList splitLineEnds(const QString &text)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    return text.split(lineEnd);
}

namespace {

// Never split a character as a person sees it (a surrogate pair, a letter and
// its accents, a flag): step from one boundary to the next.
qsizetype nextCharEnd(const QList<qsizetype> &boundaries, qsizetype pos)
{
    return *std::upper_bound(boundaries.begin(), boundaries.end() - 1, pos);
}

qsizetype skipSpaces(const QString &line, qsizetype pos)
{
    while (pos < line.size() && line.at(pos) == QLatin1Char(' '))
        ++pos;
    return pos;
}

} // namespace

QList<WrappedLine> wrapLine(const QString &line, qreal width, const std::function<qreal(const QString &)> &measure)
{
    QList<WrappedLine> out;
    qsizetype pos = 0;
    const qsizetype n = line.size();
    if (n == 0)
        return {WrappedLine{}};
    const QList<qsizetype> boundaries = graphemeBoundaries(line);
    while (pos < n) {
        // Longest piece from pos that fits, and the last place after a space in it.
        qsizetype end = pos;
        qsizetype lastBreak = -1;
        while (end < n) {
            const qsizetype next = nextCharEnd(boundaries, end);
            if (measure(line.mid(pos, next - pos)) > width)
                break;
            if (line.at(end) == QLatin1Char(' '))
                lastBreak = next;
            end = next;
        }
        if (end == n) {
            out.append({line.mid(pos), false});
            break;
        }
        qsizetype cut;
        if (line.at(end) == QLatin1Char(' '))
            cut = end;
        else if (lastBreak > pos && !line.left(lastBreak).mid(pos).trimmed().isEmpty())
            cut = lastBreak;
        else
            cut = end > pos ? end : nextCharEnd(boundaries, pos);
        QString piece = line.mid(pos, cut - pos);
        while (piece.endsWith(QLatin1Char(' ')))
            piece.chop(1);
        pos = skipSpaces(line, cut);
        out.append({piece, pos < n});
    }
    return out;
}

} // namespace kovra
