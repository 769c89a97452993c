#include "reportpage.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QPrinter>
#include <QStringList>

#include "report/pagelayout.h"
#include "report/pdffile.h"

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
    // Each value in bold just left of its label.
    textAt(page, 2.5, 3.0, true, p.classText);
    textAt(page, 4.5, 3.0, true, p.group);
    textAt(page, 6.5, 3.0, true, p.number);
    textAt(page, 3, 3.0, false, QStringLiteral("Class"));
    textAt(page, 5, 3.0, false, QStringLiteral("Group"));
    textAt(page, 7, 3.0, false, QStringLiteral("Number"));
    textAt(page, 8.5, 3.0, false, QStringLiteral("Name"));
    textAt(page, 9.8, 3.0, true, p.name);
}

void ReportPage::drawListing(PageLayout &page) const
{
    textAt(page, 2, 5.5, false, QStringLiteral("Program control"));
    textAt(page, 11.2, 5.5, false, QStringLiteral("Sensor control"));
    textAt(page, 2.0, 7.0, false, QStringLiteral("Order    Repeat    Light color    Time"));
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
    textAt(page, 11.2, 7.0, false, QStringLiteral("Light sensor control"));
    page.drawLine(11, 7.45, 18, 7.45);
    textAt(page, 11.2, 7.6, false, QStringLiteral(" - Condition 1: ") + fromUtf8(s.condition1Text));
    textAt(page, 11.2, 8.2, false, QStringLiteral(" - Condition 2: ") + fromUtf8(s.condition2Text));
    textAt(page, 11.2, 8.8, false, QStringLiteral(" - Sensitivity: ") + fromUtf8(s.lightThresholdText));
    textAt(page, 11.2, 9.4, false, QStringLiteral("Sound sensor"));
    page.drawLine(11, 9.85, 18, 9.85);
    textAt(page, 11.2, 10, false, QStringLiteral(" - ") + fromUtf8(s.soundText));
    textAt(page, 11.2, 10.6, false, QStringLiteral(" - Sensitivity: ") + fromUtf8(s.soundThresholdText));
    textAt(page, 11.2, 11.2, false, QStringLiteral("Infrared sensor"));
    page.drawLine(11, 11.65, 18, 11.65);
    textAt(page, 11.2, 11.8, false, QStringLiteral(" - ") + fromUtf8(s.infraredText));
}

void ReportPage::drawNotes(PageLayout &page, const QString &notes) const
{
    textAt(page, 2, 22, false, QStringLiteral("Notes"));
    page.paragraph(QString());
    page.paragraph(notes);
}

} // namespace kovra
