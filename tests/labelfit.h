// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether labels show their whole text. The windows are laid out for the
// designed fonts' widths; a wider stand-in, or a longer word in another
// language, cuts the ends of words off, which nothing but a look at the
// screen would otherwise catch. So every window is checked in every language
// it speaks, with the translators installed as the program installs them.

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QLocale>
#include <QStringList>
#include <QStyle>
#include <QTest>
#include <QWidget>

#include "app/uilanguage.h"

namespace kovra::test {

// True when every line of text fits the label's width in the label's font.
inline bool labelFits(const QLabel &label, const QString &text)
{
    const int room = label.contentsRect().width() - 2 * label.margin() - qMax(label.indent(), 0);
    const QFontMetrics metrics(label.font());
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (metrics.horizontalAdvance(line) > room)
            return false;
    }
    return true;
}

// True when a button's caption (its & marks aside) fits inside the edge and
// the focus frame the dialog buttons draw 3 to 4 pixels in.
inline bool captionFits(const QAbstractButton &button)
{
    const QString plain = QString(button.text()).remove(QLatin1Char('&'));
    return QFontMetrics(button.font()).horizontalAdvance(plain) <= button.width() - 8;
}

// Where the label's text lies in its parent: a label that sizes itself to
// its text fits by itself, yet a longer word can run under the box next to
// it or off the window's edge.
inline QRect labelTextRect(const QLabel &label)
{
    const QFontMetrics metrics(label.font());
    const QStringList lines = label.text().split(QLatin1Char('\n'));
    int width = 0;
    for (const QString &line : lines)
        width = qMax(width, metrics.horizontalAdvance(line));
    const QSize size(width, metrics.height() * int(lines.size()));
    const QRect inside = label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(), -label.margin());
    return QStyle::alignedRect(label.layoutDirection(), QStyle::visualAlignment(label.layoutDirection(), label.alignment()),
                               size, inside)
        .translated(label.pos());
}

// How far a label's text may reach into its neighbour: the stand-in fonts
// run the designed English labels up to 3 pixels on (mostly the letters' own
// side bearings); more than that shows as a word under or over a box.
inline constexpr int kOverlapAllowance = 3;

// The shown widget beside label in its parent that its text runs into, or the
// parent itself when the text runs over its edge; null when the text lies
// free. A neighbouring label counts with its text only; a widget below the
// label that holds all of its text is its background.
inline const QWidget *labelCoveredBy(const QLabel &label)
{
    const QWidget *parent = label.parentWidget();
    if (!parent || label.isHidden())
        return nullptr;
    const QRect text = labelTextRect(label);
    if (!parent->rect().adjusted(-kOverlapAllowance, 0, kOverlapAllowance, 0).contains(text))
        return parent;
    const QObjectList &siblings = parent->children();
    const qsizetype own = siblings.indexOf(&label);
    for (qsizetype i = 0; i < siblings.size(); ++i) {
        const auto *sibling = qobject_cast<const QWidget *>(siblings.at(i));
        if (!sibling || i == own || sibling->isHidden() || sibling->isWindow())
            continue;
        const auto *other = qobject_cast<const QLabel *>(sibling);
        const QRect area = other && !other->text().isEmpty() ? labelTextRect(*other) : sibling->geometry();
        if (i < own && !other && area.contains(text))
            continue;
        const QRect overlap = area.intersected(text);
        if (overlap.width() > kOverlapAllowance && overlap.height() > kOverlapAllowance)
            return sibling;
    }
    return nullptr;
}

// The single-line text labels under window whose text does not fit or runs
// under a neighbour, and the buttons whose caption does not fit, as
// "objectName: text" (word-wrapped labels and pictures are left out).
inline QStringList cutOffLabels(const QWidget &window)
{
    QStringList cut;
    for (const QLabel *label : window.findChildren<QLabel *>()) {
        if (label->wordWrap() || label->text().isEmpty() || label->textFormat() == Qt::RichText)
            continue;
        if (!labelFits(*label, label->text()))
            cut << label->objectName() + QStringLiteral(": ") + label->text();
        else if (const QWidget *cover = labelCoveredBy(*label))
            cut << label->objectName() + QStringLiteral(": ") + label->text() + QStringLiteral(" (into ")
                       + (cover->objectName().isEmpty() ? QString::fromLatin1(cover->metaObject()->className())
                                                        : cover->objectName())
                       + QLatin1Char(')');
    }
    for (const QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
        if (!button->text().isEmpty() && !captionFits(*button))
            cut << button->objectName() + QStringLiteral(": ") + button->text();
    }
    return cut;
}

// The languages the windows speak, as rows of a data-driven test: a column
// "language" with "en", "ja" and "de".
inline void addLanguageRows()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << QStringLiteral("en");
    QTest::newRow("Japanese") << QStringLiteral("ja");
    QTest::newRow("German") << QStringLiteral("de");
}

// A row's language, installed as the program installs it (the program's own
// translation and Qt's), for the life of this object. Make it before the
// window: windows take their texts when they are made.
class InLanguage final {
public:
    explicit InLanguage(const QString &code) : m_translators(uiLanguageFor(QLocale(code))) {}
    // Whether the program's translation of a language other than English was found.
    bool loaded() const
    {
        return m_translators.language() == UiLanguage::English || m_translators.programLoaded();
    }

private:
    UiTranslators m_translators;
};

} // namespace kovra::test
