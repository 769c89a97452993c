// SPDX-License-Identifier: GPL-3.0-or-later
#include "reportdialog.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QRegularExpression>
#include <QShortcut>

#include "controls/controlfont.h"
#include "model/lightprogram.h"
#include "controls/decimalseparator.h"
#include "report/graphemes.h"
#include "report/limitedtextedit.h"
#include <QKeyEvent>

#include "controls/twips.h"
#include "controls/windowtitles.h"
#include "report/printbutton.h"
#include "report/reporttext.h"
#include "report/translatedwords.h"

namespace kovra {

namespace {


const QColor kBackground(192, 255, 192);

QFont screenFont(qreal points)
{
    QFont font = namedFont(QStringLiteral("MS PGothic"), points);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QPlainTextEdit *readOnlyBox(QWidget *parent, const QString &name, const QRect &place, const QFont &font)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setGeometry(place);
    box->setFont(font);
    box->setReadOnly(true);
    return box;
}

} // namespace

ReportDialog::ReportDialog(const LightProgram &program, QWidget *parent, DesktopHooks &hooks)
    : QDialog(parent), m_hooks(hooks)
{
    // The words of the installed translation, padded to the English columns
    // as the listing box's font measures them.
    ReportText texts(program, systemDecimalSeparator(), translatedReportWords(screenFont(9)));
    const QString listing = QString::fromStdString(texts.buildProgramListing());
    m_printListing = QString::fromStdString(texts.printListing());
    const QString summary = QString::fromStdString(texts.buildSensorSummary());
    m_summary = texts.sensorSummary();

    buildWindow();
    m_listingBox->setPlainText(listing);
    m_sensorBox->setPlainText(summary);
    showNotesRoom(false);
}

ReportDialog::~ReportDialog() = default;

void ReportDialog::showReport(const LightProgram &program, QWidget *parent, DesktopHooks &hooks)
{
    ReportDialog window(program, parent, hooks);
    window.exec();
}

QLabel *ReportDialog::addLabel(const QString &text, int xTwips, int yTwips, const QFont &font)
{
    auto *label = new QLabel(text, this);
    label->setFont(font);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->adjustSize();
    label->move(Twips::point(xTwips, yTwips, this));
    return label;
}

void ReportDialog::buildWindow()
{
    setObjectName(QStringLiteral("frmPrint"));
    setWindowTitle(titles::caption());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(Twips::size(8805, 7035, this));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kBackground);
    setPalette(pal);
    setAutoFillBackground(true);

    // Class, group and number: digits, space and full stop, two characters.
    // Every limit counts characters as seen, so no box keeps half of one.
    static const QRegularExpression particularChars(QStringLiteral("[%1]*").arg(QRegularExpression::escape(
        QString::fromLatin1(ReportFieldLimits::kParticularCharacters.data(),
                            qsizetype(ReportFieldLimits::kParticularCharacters.size())))));
    const int particularX[] = {225, 1365, 2565};
    for (int i = 0; i < 3; ++i) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txt%1").arg(i));
        box->setGeometry(Twips::rect(particularX[i], 495, 645, 360, this));
        box->setAlignment(Qt::AlignCenter);
        box->setFont(screenFont(12));
        box->setValidator(new GraphemeLimitValidator(kParticularLength, particularChars, box));
        m_particularBoxes[static_cast<std::size_t>(i)] = box;
    }
    auto *name = new QLineEdit(this);
    name->setObjectName(QStringLiteral("txt3"));
    name->setGeometry(Twips::rect(4425, 495, 2970, 360, this));
    name->setValidator(new GraphemeLimitValidator(kNameLength, name));
    name->setFont(screenFont(11.25));
    m_particularBoxes[3] = name;

    // Each label has the room up to the next box: about 31, 35, 46 and 33 pixels.
    const QFont labelFont = screenFont(9.75);
    const QString particularWords[] = {
        tr("Class", "after the box for the class's value (very short)"),
        tr("Group", "after the box for the group's value (very short)"),
        tr("Number", "after the box for the pupil's number in class (short)"),
        tr("Name", "before the box for the pupil's name (very short)"),
    };
    const int labelX[] = {900, 2040, 3240, 3930};
    const int labelY[] = {600, 600, 585, 600};
    for (int i = 0; i < 4; ++i) {
        QLabel *label = addLabel(particularWords[i], labelX[i], labelY[i], labelFont);
        label->setObjectName(QStringLiteral("lbl%1").arg(i));
        // The labels stand beside the boxes, not as their buddies: a screen
        // reader is told each box's name directly.
        m_particularBoxes[static_cast<std::size_t>(i)]->setAccessibleName(particularWords[i]);
    }

    m_printButton = new PrintButton(this);
    m_printButton->move(Twips::point(7545, 435, this));
    // Ctrl+P prints from wherever the focus is, as in any program that prints.
    auto *printKey = new QShortcut(QKeySequence::Print, this);
    connect(printKey, &QShortcut::activated, m_printButton, &QAbstractButton::click);
    connect(m_printButton, &PrintButton::clicked, this, [this] {
        // A page that could not be made is said so, never passed over in silence.
        if (printReport() == PrintResult::Failed)
            QMessageBox::warning(this, tr("Error:"), tr("Print Error : %1").arg(m_printError));
    });

    const QFont titleFont = screenFont(11.25);
    addLabel(tr("Program control"), 465, 1050, titleFont)->setObjectName(QStringLiteral("Label1"));
    m_listingBox = readOnlyBox(this, QStringLiteral("Text2"), Twips::rect(360, 1335, 8055, 3435, this), screenFont(9));
    m_listingBox->setAccessibleName(tr("Program control"));
    m_listingBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    addLabel(tr("Sensor control"), 4350, 1050, titleFont)->setObjectName(QStringLiteral("Label2"));
    // The summary lies over the right-hand part of the listing.
    m_sensorBox = readOnlyBox(this, QStringLiteral("Text3"), Twips::rect(4275, 1335, 3900, 3435, this), screenFont(9));
    m_sensorBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_sensorBox->setAccessibleName(tr("Sensor control"));
    m_sensorBox->raise();

    addLabel(tr("Notes"), 465, 4860, titleFont)->setObjectName(QStringLiteral("lblMsg"));
    m_notesBox = new LimitedTextEdit(kNotesLength, this);
    m_notesBox->setObjectName(QStringLiteral("Text1"));
    m_notesBox->setAccessibleName(tr("Notes"));
    // Tab leaves the notes rather than typing a tab, so the keyboard can get
    // back to the particulars and the print button.
    m_notesBox->setTabChangesFocus(true);
    m_notesBox->setGeometry(Twips::rect(360, 5160, 8055, 1680, this));
    m_notesBox->setFont(screenFont(9.75));
    m_notesBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The box takes only what the page's notes area holds, measured with the
    // page's own layout, so the report always stays on one sheet.
    m_notesBox->setFitCheck([this](const QString &notes) {
        ReportParticulars withNotes = particulars();
        withNotes.notes = notes;
        return ReportPage(m_printListing, m_summary).fitsOnOnePage(withNotes);
    });

    // Room left, beside the "Notes" title, so a pupil knows before the box stops.
    m_notesRoom = new QLabel(this);
    m_notesRoom->setObjectName(QStringLiteral("lblNotesRoom"));
    m_notesRoom->setFont(screenFont(9));
    m_notesRoom->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_notesRoom->setAttribute(Qt::WA_TranslucentBackground);
    m_notesRoom->setGeometry(Twips::rect(1500, 4880, 6915, 255, this));
    connect(m_notesBox, &QPlainTextEdit::textChanged, this, [this] { showNotesRoom(false); });
    connect(m_notesBox, &LimitedTextEdit::pasteRefused, this, [this] { showNotesRoom(true); });

    for (auto *box : {m_listingBox, m_sensorBox, static_cast<QPlainTextEdit *>(m_notesBox)}) {
        QPalette boxPalette = box->palette();
        boxPalette.setColor(QPalette::Base, Qt::white);
        box->setPalette(boxPalette);
    }
    m_particularBoxes[0]->setFocus();
}

QPlainTextEdit *ReportDialog::notesBox() const { return m_notesBox; }

void ReportDialog::showNotesRoom(bool pasteRefused)
{
    const QString room = tr("Room left: %1 characters, %2 lines")
                             .arg(m_notesBox->charactersLeft())
                             .arg(m_notesBox->linesLeft());
    const QString shown = pasteRefused ? tr("The pasted text does not fit. %1").arg(room) : room;
    m_notesRoom->setText(shown);
    // Read with the box, so a screen reader's user hears it too.
    m_notesBox->setAccessibleDescription(shown);
    if (pasteRefused) {
        QApplication::beep();
        QAccessibleEvent refused(m_notesRoom, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&refused);
    }
}

QString ReportDialog::listingText() const { return m_listingBox->toPlainText(); }

QString ReportDialog::summaryText() const { return m_sensorBox->toPlainText(); }

ReportParticulars ReportDialog::particulars() const
{
    return {m_particularBoxes[0]->text(), m_particularBoxes[1]->text(), m_particularBoxes[2]->text(), m_particularBoxes[3]->text(), m_notesBox->toPlainText()};
}

ReportDialog::PrintResult ReportDialog::printReport()
{
    m_printError.clear();
    QPrinter printer(QPrinter::HighResolution);
    if (!m_hooks.choosePrinter(printer, this))
        return PrintResult::Cancelled;
    const ReportPage page(m_printListing, m_summary);
    if (page.print(printer, particulars()))
        return PrintResult::Printed;
    if (printer.outputFormat() == QPrinter::PdfFormat)
        m_printError = tr("cannot write %1").arg(QDir::toNativeSeparators(printer.outputFileName()));
    else
        m_printError = tr("the printer %1 cannot be used").arg(printer.printerName());
    return PrintResult::Failed;
}

void ReportDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace kovra
