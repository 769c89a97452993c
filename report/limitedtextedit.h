// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A several-line text box that holds at most a given number of characters, as
// the notes box does: a key typed beyond the limit is dropped, and a paste
// (or drop) that does not fit whole is refused whole, with pasteRefused, so
// the window can say so rather than keep a part without a word.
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

    // Room left: characters up to the length, and line ends that still fit.
    int charactersLeft() const;
    int linesLeft() const;

signals:
    void pasteRefused();

protected:
    void insertFromMimeData(const QMimeData *source) override;

private:
    bool accepts(const QString &text) const;
    void trimInsertion(int position, int charsRemoved, int charsAdded);

    int m_maxLength;
    FitCheck m_fits;
    bool m_trimming = false;
};

} // namespace kovra
