// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one-page printed report: the pupil's particulars, the paper listing, the
// sensor texts and the notes, drawn where PrintedPage puts them. Its own words
// are those of the installed translation (English without one, as in kovra-cli).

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
    // the document not finished (a PDF file that cannot be written, say). A PDF
    // file is replaced only by a whole new one: after a failure the file is as
    // it was, or absent.
    bool print(QPrinter &printer, const ReportParticulars &particulars) const;

    // Whether everything stays on the one page. Notes too long for the page's
    // notes area would go on overleaf; the boxes and kovra-cli accept only
    // notes for which this holds. Measured as printed to a PDF file.
    bool fitsOnOnePage(const ReportParticulars &particulars) const;
    // How many lines of notes the page holds.
    int notesLineCapacity() const;

private:
    void layOut(PageLayout &page, const ReportParticulars &particulars) const;
    bool printPage(QPrinter &printer, const ReportParticulars &particulars) const;

    QString m_printListing;
    SensorSummary m_summary;
};

} // namespace kovra
