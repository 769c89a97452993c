#pragma once
// The one-page printed report: the pupil's particulars, the paper listing, the
// sensor texts and the notes, laid out in centimetres on A4.

#include <QString>

#include "report/sensorsummary.h"

class QPrinter;

namespace kovra {

class PageLayout;

struct ReportParticulars {
    QString classText;
    QString group;
    QString number;
    QString name;
    QString notes;
};

class ReportPage final {
public:
    // The texts as they were when the report was opened.
    ReportPage(const QString &printListing, const SensorSummary &summary);

    // Draws the page on printer. False when the printer could not be started or
    // the document not finished (a PDF file that cannot be written, say).
    bool print(QPrinter &printer, const ReportParticulars &particulars) const;

private:
    void drawParticulars(PageLayout &page, const ReportParticulars &particulars) const;
    void drawListing(PageLayout &page) const;
    void drawSensors(PageLayout &page) const;
    void drawNotes(PageLayout &page, const QString &notes) const;

    QString m_printListing;
    SensorSummary m_summary;
};

} // namespace kovra
