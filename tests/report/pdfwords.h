// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads a PDF back with pdftotext: its words with their boxes in centimetres
// from the top-left corner of their page, and its text as laid out.

#include <QList>
#include <QString>

#include "report/reportpage.h"

namespace kovra::pdfwords {

struct Word {
    QString text;
    int page = 0;   // 0-based
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

struct Document {
    bool ok = false;
    int pageCount = 0;
    double pageWidth = 0, pageHeight = 0;   // of the first page, in cm
    QList<Word> words;

    // Index of the first word at or after from whose text is text, or -1.
    qsizetype find(const QString &text, qsizetype from = 0) const;
    // Index of the word with this text nearest to (x, y); a negative coordinate
    // is not compared. -1 when there is no such word.
    qsizetype nearest(const QString &text, double xCm, double yCm, int page = 0) const;
    // Words on one line (their tops within a millimetre) between two x positions,
    // left to right, joined by spaces.
    QString lineAt(double yCm, int page = 0, double fromX = 0, double toX = 100) const;
};

bool toolsAvailable();
Document read(const QString &pdfPath);

// The page printed to a PDF file at pdfPath (kept for a look) and read back;
// not ok when printing failed.
Document printAndRead(const ReportPage &page, const ReportParticulars &particulars, const QString &pdfPath);
QString layoutText(const QString &pdfPath);
// The text in reading order, as pdftotext reads it without options (right-to-left
// lines come out in their logical order).
QString readingText(const QString &pdfPath);
// Renders page 1 to a PNG at the given resolution; returns the PNG's path or "".
QString renderPng(const QString &pdfPath, const QString &pngBase, int dpi = 80);

} // namespace kovra::pdfwords
