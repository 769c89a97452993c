// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/translatedwords.h"

#include <QCoreApplication>
#include <QFontMetricsF>

#include "report/reportwordlist.h"

namespace kovra {

// Looks each word up under its context and comment. When no translation is installed, Qt returns
// the source text, so the result is the English words.
ReportWords translatedReportWords()
{
    return ReportWordList::translated([](const ReportWordSource &word) {
        return QCoreApplication::translate(word.context, word.source, word.comment).toStdString();
    });
}

ReportWords translatedReportWords(const QFont &screenFont)
{
    ReportWords w = translatedReportWords();
    const QFontMetricsF metrics(screenFont);
    // Screen padding is measured in the font's horizontal advance instead of columns. The metrics
    // are captured by value, so the function still works after this call returns.
    w.screenWidth = [metrics](std::string_view text) {
        return metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    };
    return w;
}

} // namespace kovra
