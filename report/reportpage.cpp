// SPDX-License-Identifier: GPL-3.0-or-later
#include "reportpage.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QPrinter>
#include <QStringList>

#include "report/pagelayout.h"
#include "report/pdffile.h"
#include "report/printedpage.h"
#include "report/translatedwords.h"

namespace kovra {

namespace {

// Converts a QString to UTF-8, the encoding PageParticulars and the listing are kept in for
// PrintedPage.
std::string toUtf8(const QString &text) { return text.toStdString(); }

// The fields go across in the same order on both sides: class, group, number, name, notes.
PageParticulars particularsOf(const ReportParticulars &p)
{
    return {toUtf8(p.classText), toUtf8(p.group), toUtf8(p.number), toUtf8(p.name), toUtf8(p.notes)};
}

void draw(PageLayout &page, const PageBlock &block)
{
    // A rule is a straight horizontal line at the block's top, from its x to its right end; no
    // font setting applies to it.
    if (block.kind == PageBlock::Kind::Rule) {
        page.drawLine(block.x, block.y, block.right, block.y);
        return;
    }
    // Each text block sets its own size, weight, line space and top, so how it is drawn does not
    // depend on what the block before it left set in the layout.
    page.setFontSize(PrintedPage::kPoints);
    page.setFontBold(block.bold);
    page.setLineSpace(block.lineSpace);
    page.setCurrentY(block.y);
    const QString text = QString::fromStdString(block.text);
    // A paragraph is given only its top; its left edge and wrapping are left to
    // PageLayout::paragraph.
    if (block.kind == PageBlock::Kind::Paragraph) {
        page.paragraph(text);
        return;
    }
    page.setCurrentX(block.x);
    page.text(text);
}

} // namespace

ReportPage::ReportPage(const QString &printListing, const SensorSummary &summary)
    : m_printListing(printListing), m_summary(summary)
{
}

bool ReportPage::print(QPrinter &printer, const ReportParticulars &particulars) const
{
    // Neither QPainter::end() nor the printer tells whether a PDF file's bytes
    // reached the disk, so the page goes to a file of its own that replaces
    // the target only once it has been checked.
    if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty())
        return printPage(printer, particulars);
    // The file is opened before anything is drawn; if it cannot be, nothing is printed and the
    // target is untouched. It is committed only after the page has been drawn and finished.
    PdfFile file(printer);
    if (!file.isOpen())
        return false;
    if (!printPage(printer, particulars))
        return false;
    return file.commit();
}

bool ReportPage::printPage(QPrinter &printer, const ReportParticulars &particulars) const
{
    // The layout starts cleared and justified, and nothing is drawn when the printer cannot be
    // started.
    PageLayout page;
    page.clear();
    page.setTextAlign(PageLayout::TextAlign::Justify);
    if (!page.startDoc(printer))
        return false;
    layOut(page, particulars);
    return page.endDoc();
}

bool ReportPage::fitsOnOnePage(const ReportParticulars &particulars) const
{
    // A PDF writer that is never started measures as the printer's PDF does.
    QBuffer nowhere;
    QPdfWriter device(&nowhere);
    PageLayout page;
    page.startMeasure(device);
    layOut(page, particulars);
    page.endDoc();
    // Notes longer than the notes area push the layout onto a second page, so any count other than
    // one means the page does not fit.
    return page.pageCount() == 1;
}

int ReportPage::notesLineCapacity() const
{
    constexpr qsizetype kMostLines = 200;
    QStringList lines;
    // Adds one-character lines until the page no longer fits or more than 200 lines are tried. If
    // 14 lines fit and 15 do not, the loop stops at 15 and returns 14; if every try fits, it stops
    // at 201 and returns 200.
    do
        lines.append(QStringLiteral("x"));
    while (lines.size() <= kMostLines && fitsOnOnePage({{}, {}, {}, {}, lines.join(QLatin1Char('\n'))}));
    return static_cast<int>(lines.size() - 1);
}

void ReportPage::layOut(PageLayout &page, const ReportParticulars &particulars) const
{
    page.setTextAlign(PageLayout::TextAlign::Justify);
    // The blocks are made afresh on each call, with the installed translation's words.
    const std::vector<PageBlock> blocks =
        PrintedPage::blocks(translatedReportWords(), particularsOf(particulars), toUtf8(m_printListing), m_summary);
    for (const PageBlock &block : blocks)
        draw(page, block);
}

} // namespace kovra
