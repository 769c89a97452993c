#include "textwrap.h"

#include <QRegularExpression>

namespace kovra {

QStringList splitLineEnds(const QString &text)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    return text.split(lineEnd);
}

namespace {

// Never split a surrogate pair: step over both halves.
qsizetype nextCharEnd(const QString &line, qsizetype pos)
{
    if (pos + 1 < line.size() && line.at(pos).isHighSurrogate() && line.at(pos + 1).isLowSurrogate())
        return pos + 2;
    return pos + 1;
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
    while (pos < n) {
        // Longest piece from pos that fits, and the last place after a space in it.
        qsizetype end = pos;
        qsizetype lastBreak = -1;
        while (end < n) {
            const qsizetype next = nextCharEnd(line, end);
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
            cut = end > pos ? end : nextCharEnd(line, pos);
        QString piece = line.mid(pos, cut - pos);
        while (piece.endsWith(QLatin1Char(' ')))
            piece.chop(1);
        pos = skipSpaces(line, cut);
        out.append({piece, pos < n});
    }
    return out;
}

} // namespace kovra
