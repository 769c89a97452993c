// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdfwords.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>

namespace kovra::pdfwords {

namespace {

// A point is 1/72 inch and an inch is 2.54 cm, so one point is about 0.0353 cm; a page 595.28 pt
// wide comes out as 21.0 cm.
constexpr double kCmPerPoint = 2.54 / 72.0;

// Waits up to 60 seconds and returns whatever reached standard output, even when the run failed.
// Standard error is never read. When ok is given, it is true only for a run that finished, was not
// killed, and exited with code 0.
QString run(const QString &program, const QStringList &args, bool *ok = nullptr)
{
    QProcess process;
    process.start(program, args);
    const bool finished = process.waitForFinished(60000);
    if (ok)
        *ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString unescape(QString text)
{
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    // &amp; is replaced last so that "&amp;lt;" ends as the literal text "&lt;" and not as "<".
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

} // namespace

bool toolsAvailable()
{
    // Checks only that the pdftotext path given at build time is an executable file; the pdftoppm
    // path used by renderPng is not looked at.
    return QFileInfo(QStringLiteral(KOVRA_PDFTOTEXT)).isExecutable();
}

qsizetype Document::find(const QString &text, qsizetype from) const
{
    // A negative from starts at 0, and a from past the end returns -1 at once.
    for (qsizetype i = std::max<qsizetype>(from, 0); i < words.size(); ++i) {
        if (words[i].text == text)
            return i;
    }
    return -1;
}

qsizetype Document::nearest(const QString &text, double xCm, double yCm, int page) const
{
    qsizetype best = -1;
    double bestDistance = 0;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const Word &w = words[i];
        if (w.page != page || w.text != text)
            continue;
        // A negative coordinate drops that axis, so nearest(t, -1, 5) picks the matching word
        // whose top is nearest 5 cm, whatever its x.
        const double dx = xCm < 0 ? 0 : w.xMin - xCm;
        const double dy = yCm < 0 ? 0 : w.yMin - yCm;
        const double distance = dx * dx + dy * dy;
        // The first match is taken unconditionally, and the strict < keeps the earliest word when
        // two are equally near.
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

QString Document::lineAt(double yCm, int page, double fromX, double toX) const
{
    QList<Word> line;
    for (const Word &w : words) {
        // A word counts as on the line when its top is within 0.1 cm of yCm. Only its left edge is
        // tested against the half-open range [fromX, toX).
        if (w.page == page && std::abs(w.yMin - yCm) < 0.1 && w.xMin >= fromX && w.xMin < toX)
            line.append(w);
    }
    // Sorting by left edge gives left-to-right order whatever order pdftotext listed the words in.
    std::sort(line.begin(), line.end(), [](const Word &a, const Word &b) { return a.xMin < b.xMin; });
    QStringList texts;
    for (const Word &w : line)
        texts.append(w.text);
    return texts.join(QLatin1Char(' '));
}

Document read(const QString &pdfPath)
{
    Document doc;
    bool ok = false;
    // With -bbox, pdftotext writes HTML to standard output ("-"), with each page tag and each word
    // tag on a line of its own.
    const QString html =
        run(QStringLiteral(KOVRA_PDFTOTEXT), {QStringLiteral("-bbox"), pdfPath, QStringLiteral("-")}, &ok);
    // A failed run returns ok false, zero pages and no words.
    if (!ok)
        return doc;
    static const QRegularExpression pageRe(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">"));
    static const QRegularExpression wordRe(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">(.*)</word>"));
    // Starts at -1 so that the first page tag makes it 0.
    int page = -1;
    for (const QString &line : html.split(QLatin1Char('\n'))) {
        if (auto m = pageRe.match(line); m.hasMatch()) {
            ++page;
            // Only the first page's size is kept.
            if (page == 0) {
                doc.pageWidth = m.captured(1).toDouble() * kCmPerPoint;
                doc.pageHeight = m.captured(2).toDouble() * kCmPerPoint;
            }
        } else if (auto w = wordRe.match(line); w.hasMatch()) {
            doc.words.append({unescape(w.captured(5)), page, w.captured(1).toDouble() * kCmPerPoint,
                              w.captured(2).toDouble() * kCmPerPoint, w.captured(3).toDouble() * kCmPerPoint,
                              w.captured(4).toDouble() * kCmPerPoint});
        }
    }
    // If no page tag was seen, pageCount is 0 while ok is still true.
    doc.pageCount = page + 1;
    doc.ok = true;
    return doc;
}

QString layoutText(const QString &pdfPath)
{
    return run(QStringLiteral(KOVRA_PDFTOTEXT), {QStringLiteral("-layout"), pdfPath, QStringLiteral("-")});
}

QString readingText(const QString &pdfPath)
{
    return run(QStringLiteral(KOVRA_PDFTOTEXT), {pdfPath, QStringLiteral("-")});
}

QString renderPng(const QString &pdfPath, const QString &pngBase, int dpi)
{
    bool ok = false;
    // -f 1 -l 1 limits rendering to page one, and -singlefile drops the page-number suffix, which
    // is why the returned path is pngBase plus ".png".
    run(QStringLiteral(KOVRA_PDFTOPPM),
        {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
         QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"), pdfPath,
         pngBase},
        &ok);
    return ok ? pngBase + QStringLiteral(".png") : QString();
}

Document printAndRead(const ReportPage &page, const ReportParticulars &particulars, const QString &pdfPath)
{
    // The folder is created first, so a path inside a new directory can still be written.
    QDir().mkpath(QFileInfo(pdfPath).absolutePath());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath);
    // The PDF is read only after print reports success; otherwise the default Document, not ok, is
    // returned.
    if (!page.print(printer, particulars))
        return {};
    return read(pdfPath);
}

} // namespace kovra::pdfwords
