// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A several-line text box that holds at most a given number of characters, as
// the notes box does: what is typed or pasted beyond the limit is dropped.
// Characters are counted as a person sees them, so nothing is ever cut in
// half. A further check can refuse texts that are short enough but still do
// not fit where they go (the notes area of the printed page).

#include <functional>

#include <QPlainTextEdit>

namespace kovra {

class LimitedTextEdit final : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit LimitedTextEdit(int maxLength, QWidget *parent = nullptr);

    int maxLength() const { return m_maxLength; }
    // Length as the limit counts it: characters as seen, a line end counting as one.
    int textLength() const;

    // Whether a whole text, within the length, may stay; what would make it
    // false is dropped as the surplus over the length is.
    using FitCheck = std::function<bool(const QString &text)>;
    void setFitCheck(FitCheck fits) { m_fits = std::move(fits); }

private:
    bool accepts(const QString &text) const;
    void trimInsertion(int position, int charsRemoved, int charsAdded);

    int m_maxLength;
    FitCheck m_fits;
    bool m_trimming = false;
};

} // namespace kovra
