#include "limitedtextedit.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace kovra {

LimitedTextEdit::LimitedTextEdit(int maxLength, QWidget *parent) : QPlainTextEdit(parent), m_maxLength(maxLength)
{
    connect(document(), &QTextDocument::contentsChange, this, &LimitedTextEdit::trimInsertion);
}

int LimitedTextEdit::textLength() const
{
    // The document counts one more character than its text: the final paragraph end.
    return document()->characterCount() - 1;
}

void LimitedTextEdit::trimInsertion(int position, int, int charsAdded)
{
    if (m_trimming)
        return;
    const int excess = textLength() - m_maxLength;
    if (excess <= 0 || charsAdded <= 0)
        return;
    // Drop the tail of what was just inserted, as much as overflows.
    const int insertedEnd = qMin(position + charsAdded, textLength());
    int cutStart = qMax(position, insertedEnd - excess);
    // Keep a surrogate pair whole.
    if (cutStart > position && document()->characterAt(cutStart).isLowSurrogate())
        --cutStart;
    m_trimming = true;
    QTextCursor cursor(document());
    cursor.setPosition(cutStart);
    cursor.setPosition(insertedEnd, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    m_trimming = false;
}

} // namespace kovra
