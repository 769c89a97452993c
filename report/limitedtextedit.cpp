// SPDX-License-Identifier: GPL-3.0-or-later
#include "limitedtextedit.h"

#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>

#include "report/graphemes.h"

namespace kovra {

LimitedTextEdit::LimitedTextEdit(int maxLength, QWidget *parent) : QPlainTextEdit(parent), m_maxLength(maxLength)
{
    connect(document(), &QTextDocument::contentsChange, this, &LimitedTextEdit::trimInsertion);
}

int LimitedTextEdit::textLength() const { return static_cast<int>(graphemeCount(toPlainText())); }

int LimitedTextEdit::charactersLeft() const { return qMax(0, m_maxLength - textLength()); }

int LimitedTextEdit::linesLeft() const
{
    // More line ends only take more room, so the most that still fit is
    // searched for; a page holds a few dozen lines at most.
    const QString text = toPlainText();
    const auto fits = [&](int lines) { return accepts(text + QString(lines, QLatin1Char('\n'))); };
    int low = 0;
    int high = qMin(charactersLeft(), 64);
    while (low < high) {
        const int mid = (low + high + 1) / 2;
        if (fits(mid))
            low = mid;
        else
            high = mid - 1;
    }
    return low;
}

void LimitedTextEdit::insertFromMimeData(const QMimeData *source)
{
    if (source && source->hasText() && !isReadOnly()) {
        // What the box would hold with the selection replaced by the paste.
        QString pasted = source->text();
        pasted.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        const QTextCursor cursor = textCursor();
        const QString text = toPlainText();
        const QString after = text.left(cursor.selectionStart()) + pasted + text.mid(cursor.selectionEnd());
        if (!accepts(after)) {
            emit pasteRefused();
            return;
        }
    }
    QPlainTextEdit::insertFromMimeData(source);
}

bool LimitedTextEdit::accepts(const QString &text) const
{
    return graphemeCount(text) <= m_maxLength && (!m_fits || m_fits(text));
}

void LimitedTextEdit::trimInsertion(int position, int, int charsAdded)
{
    if (m_trimming || charsAdded <= 0)
        return;
    // The plain text has one character for each of the document's positions
    // (a paragraph end is a line end).
    const QString text = toPlainText();
    if (accepts(text))
        return;
    // Keep the longest start of what was just inserted that is accepted; the
    // text as it was before the insertion always is.
    const qsizetype start = qMin<qsizetype>(position, text.size());
    const qsizetype insertedEnd = qMin<qsizetype>(position + charsAdded, text.size());
    QList<qsizetype> cuts{start};
    for (const qsizetype boundary : graphemeBoundaries(text)) {
        if (boundary > start && boundary < insertedEnd)
            cuts.append(boundary);
    }
    const auto keeps = [&](qsizetype cut) { return accepts(text.left(cut) + text.mid(insertedEnd)); };
    // Longer insertions only add lines and characters, so the longest start
    // that is accepted can be searched for; it is checked all the same.
    qsizetype low = 0;
    qsizetype high = cuts.size() - 1;
    while (low < high) {
        const qsizetype mid = (low + high + 1) / 2;
        if (keeps(cuts[mid]))
            low = mid;
        else
            high = mid - 1;
    }
    while (low > 0 && !keeps(cuts[low]))
        --low;
    m_trimming = true;
    QTextCursor cursor(document());
    cursor.setPosition(static_cast<int>(cuts[low]));
    cursor.setPosition(static_cast<int>(insertedEnd), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    m_trimming = false;
}

} // namespace kovra
