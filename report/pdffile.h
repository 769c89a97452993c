// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A PDF that a printer writes to a file, made safe against a full disk: the
// printer writes a fresh file beside the target, which is checked (whole,
// ending where a PDF ends, on the disk) and only then takes the target's place.
// On any failure the fresh file is removed, so the target is as it was before,
// or absent; never empty or cut short.

#include <QString>

class QPrinter;

namespace kovra {

class PdfFile final {
public:
    // Points printer, set to print a PDF to a file, at a fresh file beside it.
    explicit PdfFile(QPrinter &printer);
    // Removes the fresh file unless it was committed; gives the printer its own
    // file name back.
    ~PdfFile();
    PdfFile(const PdfFile &) = delete;
    PdfFile &operator=(const PdfFile &) = delete;

    // False when no fresh file could be made (a folder that does not exist or
    // cannot be written, a target that cannot be replaced).
    bool isOpen() const { return !m_fresh.isEmpty(); }
    // After the printer has finished: checks the fresh file and puts it in the
    // target's place. False when it was not written whole or cannot be moved.
    bool commit();

    // Whether the file at path is a complete PDF: ends with its end-of-file
    // mark after a cross-reference table that starts where the file says it does.
    static bool isWholePdf(const QString &path);

private:
    QPrinter &m_printer;
    QString m_outputName;   // as the printer had it
    QString m_target;       // the file to replace, past any symbolic link
    QString m_fresh;
};

} // namespace kovra
