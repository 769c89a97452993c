// SPDX-License-Identifier: GPL-3.0-or-later
#include "reportpage.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QPrinter>
#include <QStringList>

#include "report/pagelayout.h"
#include "report/pdffile.h"
#include "report/reporttext.h"
#include "report/translatedwords.h"

namespace kovra {

namespace {

constexpr qreal kPagePoints = 12;

void textAt(PageLayout &page, qreal x, qreal y, bool bold, const QString &text)
{
    page.setFontSize(kPagePoints);
    page.setFontBold(bold);
    page.setCurrentX(x);
    page.setCurrentY(y);
    page.text(text);
}

QString fromUtf8(const std::string &text) { return QString::fromStdString(text); }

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
    PdfFile file(printer);
    if (!file.isOpen())
        return false;
    if (!printPage(printer, particulars))
        return false;
    return file.commit();
}

bool ReportPage::printPage(QPrinter &printer, const ReportParticulars &particulars) const
{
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
    return page.pageCount() == 1;
}

int ReportPage::notesLineCapacity() const
{
    constexpr qsizetype kMostLines = 200;
    QStringList lines;
    do
        lines.append(QStringLiteral("x"));
    while (lines.size() <= kMostLines && fitsOnOnePage({{}, {}, {}, {}, lines.join(QLatin1Char('\n'))}));
    return static_cast<int>(lines.size() - 1);
}

void ReportPage::layOut(PageLayout &page, const ReportParticulars &particulars) const
{
    page.setTextAlign(PageLayout::TextAlign::Justify);
    drawParticulars(page, particulars);
    drawListing(page);
    drawSensors(page);
    drawNotes(page, particulars.notes);
}

void ReportPage::drawParticulars(PageLayout &page, const ReportParticulars &p) const
{
    // Each value in bold just left of its label. A label has 1.5 cm up to the
    // next value (1.3 cm for Name): seven letters of the page font.
    textAt(page, 2.5, 3.0, true, p.classText);
    textAt(page, 4.5, 3.0, true, p.group);
    textAt(page, 6.5, 3.0, true, p.number);
    textAt(page, 3, 3.0, false, tr("Class", "printed after the class's value, as in 3 Class (at most 7 letters)"));
    textAt(page, 5, 3.0, false, tr("Group", "printed after the group's value, as in 2 Group (at most 7 letters)"));
    textAt(page, 7, 3.0, false,
           tr("Number", "printed after the pupil's number in class, as in 15 Number (at most 7 letters)"));
    textAt(page, 8.5, 3.0, false, tr("Name", "printed before the pupil's name (at most 6 letters)"));
    textAt(page, 9.8, 3.0, true, p.name);
}

void ReportPage::drawListing(PageLayout &page) const
{
    textAt(page, 2, 5.5, false, tr("Program control"));
    textAt(page, 11.2, 5.5, false, tr("Sensor control"));
    // The column heads in the listing's words, each as wide as its English one.
    textAt(page, 2.0, 7.0, false, QString::fromStdString(ReportText::paperHeading(translatedReportWords())));
    page.drawLine(1.8, 7.45, 10.4, 7.45);
    page.setCurrentY(7.5);
    page.setLineSpace(1);
    // The listing ends with a line end, which would add a blank line.
    QString listing = m_printListing;
    if (listing.endsWith(QLatin1String("\r\n")))
        listing.chop(2);
    page.paragraph(listing);
}

void ReportPage::drawSensors(PageLayout &page) const
{
    const SensorSummary &s = m_summary;
    // The sensor column runs from 11.2 cm to the right margin at 19 cm (36
    // letters of the page font); a longer line would wrap under the listing.
    const QString condition1 = tr(" - Condition 1: ", "keep the spaces at both ends");
    const QString condition2 = tr(" - Condition 2: ", "keep the spaces at both ends");
    const QString sensitivity = tr(" - Sensitivity: ", "keep the spaces at both ends");
    textAt(page, 11.2, 7.0, false, tr("Light sensor control"));
    page.drawLine(11, 7.45, 18, 7.45);
    textAt(page, 11.2, 7.6, false, condition1 + fromUtf8(s.condition1Text));
    textAt(page, 11.2, 8.2, false, condition2 + fromUtf8(s.condition2Text));
    textAt(page, 11.2, 8.8, false, sensitivity + fromUtf8(s.lightThresholdText));
    textAt(page, 11.2, 9.4, false, tr("Sound sensor"));
    page.drawLine(11, 9.85, 18, 9.85);
    textAt(page, 11.2, 10, false, QStringLiteral(" - ") + fromUtf8(s.soundText));
    textAt(page, 11.2, 10.6, false, sensitivity + fromUtf8(s.soundThresholdText));
    textAt(page, 11.2, 11.2, false, tr("Infrared sensor"));
    page.drawLine(11, 11.65, 18, 11.65);
    textAt(page, 11.2, 11.8, false, QStringLiteral(" - ") + fromUtf8(s.infraredText));
}

void ReportPage::drawNotes(PageLayout &page, const QString &notes) const
{
    textAt(page, 2, 22, false, tr("Notes"));
    page.paragraph(QString());
    page.paragraph(notes);
}

} // namespace kovra
