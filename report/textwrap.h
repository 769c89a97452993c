// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Line breaking for the printed page: a text split at its line ends, and each
// line wrapped to a width, after a space where it can, inside a word where it
// must (a name written without spaces still fits the page), but never inside a
// character as a person sees it. However narrow the width, each line takes at
// least one character or space of the text, so wrapping always comes to an end.

#include <functional>

#include <QList>
#include <QString>
#include <QStringList>

namespace kovra {

struct WrappedLine {
    QString text;
    bool wrapped = false;  // the line had to be broken: more of it follows

    bool operator==(const WrappedLine &) const = default;
};

// Splits at CR LF, LF or CR; a text without line ends is one line, "" is one empty line.
QStringList splitLineEnds(const QString &text);

// Greedy wrapping; measure gives the width of a piece of text. Leading spaces
// of the line are kept; the spaces at a break are dropped.
QList<WrappedLine> wrapLine(const QString &line, qreal width, const std::function<qreal(const QString &)> &measure);

} // namespace kovra
