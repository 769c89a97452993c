#pragma once
// A several-line text box that holds at most a given number of characters, as
// the notes box does: what is typed or pasted beyond the limit is dropped.

#include <QPlainTextEdit>

namespace kovra {

class LimitedTextEdit final : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit LimitedTextEdit(int maxLength, QWidget *parent = nullptr);

    int maxLength() const { return m_maxLength; }
    // Length as the limit counts it: characters, a line end counting as one.
    int textLength() const;

private:
    void trimInsertion(int position, int charsRemoved, int charsAdded);

    int m_maxLength;
    bool m_trimming = false;
};

} // namespace kovra
