// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Lengths as a person counts them: characters as they appear on screen and on
// paper (grapheme clusters), so that a limit never keeps half an emoji, a flag
// without its second half or a letter without its accent.

#include <QList>
#include <QString>
#include <QValidator>

class QRegularExpression;
class QRegularExpressionValidator;

namespace kovra {

// The places between the characters of text, 0 and text.size() included.
QList<qsizetype> graphemeBoundaries(QStringView text);
qsizetype graphemeCount(QStringView text);

// A line edit's length limit counted in characters as seen, and optionally the
// characters it takes. What goes past the limit is cut from what was just
// typed or pasted (the characters before the cursor), as a plain maximum
// length would cut it, but only between characters.
class GraphemeLimitValidator final : public QValidator {
    Q_OBJECT
public:
    explicit GraphemeLimitValidator(int maxLength, QObject *parent = nullptr);
    // Every text must also be accepted by pattern, as by a QRegularExpressionValidator.
    GraphemeLimitValidator(int maxLength, const QRegularExpression &pattern, QObject *parent = nullptr);
    ~GraphemeLimitValidator() override;

    int maxLength() const { return m_maxLength; }
    State validate(QString &input, int &pos) const override;

private:
    int m_maxLength;
    QRegularExpressionValidator *m_pattern = nullptr;
};

} // namespace kovra
