// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The step-time spinner: one text out of a fixed list, shown read-only and
// moved through with a small spin button. The position in the list is the
// value the program keeps; positions at or beyond the end read "on". Where it
// rests is the program's rule (TimeList): -1 reads blank, and 0 is never kept
// (it moves on to 1). The spinner shows and reports; it decides neither.
//
// valueChanged(position) follows every change of the position that ends
// different from before, whoever made it (like QSpinBox); valueEdited only
// those made by the user's presses, keys and auto-repeat.

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QLineEdit;

namespace kovra {

class SpinButton;

class TimeSpinner : public QWidget {
    Q_OBJECT

public:
    // Smaller sizes grow back to these.
    static constexpr int MinimumWidthTwips = 660;
    static constexpr int MinimumHeightTwips = 265;

    enum Alignments { AlignLeft = 0, AlignRight = 1, AlignCenter = 2 };

    explicit TimeSpinner(QWidget *parent = nullptr);

    // Appends a text to the list; the position's upper bound becomes the count.
    void addItem(const QString &text);
    int count() const { return m_items.size(); }
    QStringList items() const { return m_items; }

    // The text shown.
    QString text() const;
    // Moves to the first list entry equal to text (stays put if none), then
    // shows the text of the position.
    void setText(const QString &text);
    int value() const;
    void setValue(int position);
    int alignment() const { return m_alignment; }
    void setAlignment(int alignment);

    SpinButton *spinButton() const { return m_spin; }  // udVertical
    QLineEdit *textBox() const;   // TxtInside, made on first use
    // An event filter for the text box, installed when it is made.
    void setTextBoxFilter(QObject *filter);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void valueChanged(int position);
    void valueEdited(int position);

protected:
    // Where the spinner rests after reaching a position, and whether a
    // position reads blank. Empty: every position is kept as reached.
    struct PositionRule {
        std::function<int(int)> settle;
        std::function<bool(int)> blank;
    };

    // The count spinner builds on the same pieces with its own spin button,
    // end word and rule.
    TimeSpinner(SpinButton *spin, const QString &endWord, PositionRule rule, QWidget *parent);

    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void build();
    void handleChange();
    void changeHandling();
    void reportPosition();
    void showPosition(int position);
    void showText(const QString &text);
    QRect textRect() const;
    void layoutInside();

    SpinButton *m_spin;
    QLineEdit *m_text = nullptr;
    QString m_shown;
    QObject *m_textBoxFilter = nullptr;
    QStringList m_items;  // List1, never shown
    QString m_endWord;
    PositionRule m_rule;
    int m_alignment = AlignLeft;
    int m_changeDepth = 0;
    int m_lastPosition = 0;  // the position last reported by valueChanged
    bool m_edited = false;   // a user gesture took part in the change under way
};

} // namespace kovra
