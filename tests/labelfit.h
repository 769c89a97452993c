#pragma once
// Whether labels show their whole text. The windows are laid out for the
// designed fonts' widths; a wider stand-in cuts the ends of words off, which
// nothing but a look at the screen would otherwise catch.

#include <QFontMetrics>
#include <QLabel>
#include <QStringList>
#include <QWidget>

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

// The single-line text labels under window whose text does not fit, as
// "objectName: text" (word-wrapped labels and pictures are left out).
inline QStringList cutOffLabels(const QWidget &window)
{
    QStringList cut;
    for (const QLabel *label : window.findChildren<QLabel *>()) {
        if (label->wordWrap() || label->text().isEmpty() || label->textFormat() == Qt::RichText)
            continue;
        if (!labelFits(*label, label->text()))
            cut << label->objectName() + QStringLiteral(": ") + label->text();
    }
    return cut;
}

} // namespace kovra::test
