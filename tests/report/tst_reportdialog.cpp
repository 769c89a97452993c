// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QScopeGuard>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPlainTextEdit>
#include <QPrinter>

#include <signal.h>
#include <sys/resource.h>

#include "model/lightprogram.h"
#include "pdfwords.h"
#include "controls/twips.h"
#include "report/reportdialog.h"
#include "report/printbutton.h"
#include "report/reporttext.h"
#include "reportfixtures.h"
#include "../labelfit.h"

using namespace kovra;

namespace {

// The text a plain-text box shows for a text with CR LF line ends.
QString shown(const std::string &text)
{
    // ReportText writes CR LF line ends, but a plain-text box returns its lines joined by "\n", so
    // expected texts are converted before comparing.
    QString s = QString::fromStdString(text);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s;
}

// Types text key by key, letters beyond Latin-1 too (as an input method sends them).
void typeText(QWidget *widget, const QString &text)
{
    // Loops over UTF-16 units. ASCII goes through keyClick with a matching key code. Anything else
    // goes as a Key_unknown event carrying only its text, so a character of two units would arrive
    // in halves; typeKeys exists for that case.
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Types each entry as one key press, so that a character of several UTF-16
// units (an emoji, say) arrives whole, as an input method sends it.
void typeKeys(QWidget *widget, const QStringList &keys)
{
    // Sends one event per entry, carrying the whole entry as its text.
    for (const QString &key : keys)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, key, Qt::NoModifier);
}

const QString kEmoji = QString::fromUtf8("\xF0\x9F\x98\x80");      // two UTF-16 units
const QString kAccent = QString::fromUtf8("\xCC\x81");               // combining acute accent
const QString kFlag = QString::fromUtf8("\xF0\x9F\x87\xAF\xF0\x9F\x87\xB5");  // two regional indicators

// Repeats the same key count times, for typeKeys.
QStringList repeated(const QString &key, int count)
{
    QStringList keys;
    for (int i = 0; i < count; ++i)
        keys << key;
    return keys;
}

// Lowercase letters cycling a to z, so letters(19) is "a" to "s" and letters(20) ends at "t".
QStringList letters(int count)
{
    QStringList keys;
    for (int i = 0; i < count; ++i)
        keys << QString(QLatin1Char(char('a' + i % 26)));
    return keys;
}

// Gives row1 to rowN, one per notes line.
QStringList notesRows(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("row%1").arg(i);
    return lines;
}

// The environment variable that makes a run of this test the child that prints on a full disk.
constexpr char kFullDiskChild[] = "KOVRA_TEST_FULL_DISK_PDF";
// And, when set, what the report of that name held before the print.
constexpr char kFullDiskChildOld[] = "KOVRA_TEST_FULL_DISK_OLD";

} // namespace

// The print dialog answered with a PDF file, as "Print to File" does.
// The print dialog's answer, given by the test.
struct ChosenPrinter final : DesktopHooks {
    // When unset, choosePrinter answers false, as a cancelled dialog would; init clears it before
    // each test.
    std::function<bool(QPrinter &, QWidget *)> choose;
    // The printer passed in is the one the window then prints on, so an answer can set its output
    // as well as accept or refuse.
    bool choosePrinter(QPrinter &printer, QWidget *parent) override { return choose && choose(printer, parent); }
};

// Answers as a user who picks a PDF file would: the printer writes to pdf, and true lets the print
// go on.
std::function<bool(QPrinter &, QWidget *)> choosePdf(const QString &pdf)
{
    return [pdf](QPrinter &printer, QWidget *) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
}

class tst_ReportDialog final : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Every window here prints through it; each test that prints says how.
    ChosenPrinter m_printer;

    // Prints to pdf through the print button and answers the message box it
    // must show: a failed save's words, warning icon, title "Error:".
    bool printShowsTheFailure(ReportDialog &window, const QString &pdf)
    {
        m_printer.choose = choosePdf(pdf);
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // A zero timer fires inside the modal message box's own event loop, entered by the click
        // below, so it can read the box and close it. If no message box is up, the fields stay
        // empty and the check fails.
        QTimer::singleShot(0, this, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                title = box->windowTitle();
                text = box->text();
                icon = box->icon();
                box->accept();
            }
        });
        // The click lands inside the button's picture, so the release over it prints.
        QTest::mouseClick(window.printButton(), Qt::LeftButton, {}, QPoint(10, 10));
        // The expected path goes through toNativeSeparators, so the check holds on platforms that
        // use backslashes.
        return title == QStringLiteral("Error:")
            && text == QStringLiteral("Print Error : cannot write ") + QDir::toNativeSeparators(pdf)
            && icon == QMessageBox::Warning;
    }

private slots:
    // No test prints through another's answer.
    void init() { m_printer.choose = nullptr; }

    void showsTheTextsOfTheProgram()
    {
        LightProgram program = reportfixtures::sampleProgram();
        ReportText texts(program);
        const std::string listing = texts.buildProgramListing();
        const std::string summary = texts.buildSensorSummary();

        // Passing m_printer sends every choice of printer through the test's answer.
        ReportDialog window(program, nullptr, m_printer);
        QCOMPARE(window.listingText(), shown(listing));
        QCOMPARE(window.summaryText(), shown(summary));
        QCOMPARE(window.windowTitle(), QStringLiteral("Lumora"));
        QVERIFY(window.findChild<QPlainTextEdit *>(QStringLiteral("Text2"))->isReadOnly());
        QVERIFY(window.findChild<QPlainTextEdit *>(QStringLiteral("Text3"))->isReadOnly());
        // What the window shows is what it had when it was opened.
        program.resetProgram();
        QCOMPARE(window.listingText(), shown(listing));
    }

    // addLanguageRows adds one row per language; InLanguage switches the language for the row's
    // scope.
    void labelsFitInEveryLanguage_data() { test::addLanguageRows(); }
    void labelsFitInEveryLanguage()
    {
        // Every label shows whole and clear of the boxes beside it, in the
        // language's own words; the window is as designed in every language.
        QFETCH(QString, language);
        test::InLanguage inLanguage(language);
        QVERIFY(inLanguage.loaded());
        const LightProgram program = reportfixtures::sampleProgram();
        ReportDialog window(program, nullptr, m_printer);
        // Twips::size turns design units into pixels for this widget; at the 15 twips per pixel
        // that looksAsDesigned assumes, 8805 by 7035 is 587 by 469.
        QCOMPARE(window.size(), Twips::size(8805, 7035, &window));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QStringList cut = test::cutOffLabels(window);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
        QDir().mkpath(QStringLiteral(KOVRA_SHOTS_DIR));
        // A screenshot for each language, saved to be looked at.
        window.grab().save(QStringLiteral(KOVRA_SHOTS_DIR "/report-%1.png").arg(language));
    }

    void escapeKeepsWhatWasTyped()
    {
        const LightProgram program = reportfixtures::sampleProgram();
        ReportDialog window(program, nullptr, m_printer);
        window.show();
        QTest::keyClicks(window.particularBox(3), QStringLiteral("Hanako"));
        // Escape in a particulars box must neither close the window nor clear what was typed.
        QTest::keyClick(window.particularBox(3), Qt::Key_Escape);
        QVERIFY(window.isVisible());
        QCOMPARE(window.particulars().name, QStringLiteral("Hanako"));
    }

    void startsEmptyEveryTime()
    {
        const LightProgram program = reportfixtures::sampleProgram();
        {
            // The first window lives in an inner scope and is destroyed before the second opens,
            // so nothing typed in it may carry over.
            ReportDialog first(program, nullptr, m_printer);
            QTest::keyClicks(first.particularBox(0), QStringLiteral("3"));
            QTest::keyClicks(first.particularBox(3), QStringLiteral("Hanako"));
            QTest::keyClicks(first.notesBox(), QStringLiteral("notes"));
            QCOMPARE(first.particulars().name, QStringLiteral("Hanako"));
        }
        ReportDialog second(program, nullptr, m_printer);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(second.particularBox(i)->text(), QString());
        QCOMPARE(second.notesBox()->toPlainText(), QString());
    }

    void particularKeyFilter_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // Box 0 is the class, 1 the group, 2 the number and 3 the name. Each row gives what is
        // typed and what must stay: class and number keep only ASCII digits, the number at most
        // two, the group drops letters, and the name keeps anything up to twenty characters.
        QTest::newRow("class letters") << 0 << QStringLiteral("ab") << QString();
        QTest::newRow("class digits") << 0 << QStringLiteral("3a1") << QStringLiteral("31");
        QTest::newRow("group space and stop") << 1 << QStringLiteral("x. ") << QStringLiteral(". ");
        QTest::newRow("number two at most") << 2 << QStringLiteral("1234") << QStringLiteral("12");
        QTest::newRow("number signs") << 2 << QStringLiteral("-+,5") << QStringLiteral("5");
        QTest::newRow("full-width digit") << 0 << QString::fromUtf8("\xEF\xBC\x91" "1") << QStringLiteral("1");
        QTest::newRow("name takes anything") << 3 << QString::fromUtf8("Sato \xE8\x8A\xB1\xE5\xAD\x90 3-b")
                                             << QString::fromUtf8("Sato \xE8\x8A\xB1\xE5\xAD\x90 3-b");
        QTest::newRow("name twenty at most") << 3 << QStringLiteral("abcdefghijklmnopqrstuvwxyz")
                                             << QStringLiteral("abcdefghijklmnopqrst");
    }

    void particularKeyFilter()
    {
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        ReportDialog window{LightProgram(), nullptr, m_printer};
        // typeText sends key events, so this checks the filter on key presses;
        // pastedLettersAreRefused checks insert.
        typeText(window.particularBox(box), typed);
        QCOMPARE(window.particularBox(box)->text(), kept);
    }

    void backspaceWorksInTheParticulars()
    {
        ReportDialog window{LightProgram(), nullptr, m_printer};
        QTest::keyClicks(window.particularBox(1), QStringLiteral("12"));
        QTest::keyClick(window.particularBox(1), Qt::Key_Backspace);
        QCOMPARE(window.particularBox(1)->text(), QStringLiteral("1"));
    }

    void pastedLettersAreRefused()
    {
        ReportDialog window{LightProgram(), nullptr, m_printer};
        QLineEdit *box = window.particularBox(0);
        // insert bypasses key events, so a refusal here shows that the class box filters inserted
        // text too.
        box->insert(QStringLiteral("ab"));
        QCOMPARE(box->text(), QString());
    }

    void notesStopAt280Characters()
    {
        ReportDialog window{LightProgram(), nullptr, m_printer};
        QPlainTextEdit *notes = window.notesBox();
        QTest::keyClicks(notes, QString(270, QLatin1Char('a')));
        QTest::keyClick(notes, Qt::Key_Return);
        QTest::keyClicks(notes, QString(20, QLatin1Char('b')));
        // 270 a's and the line end use 271 characters, so only 9 of the 20 b's fit, making 280.
        QCOMPARE(notes->toPlainText(), QString(270, QLatin1Char('a')) + QLatin1Char('\n') + QString(9, QLatin1Char('b')));

        // A paste that overflows keeps what fits.
        notes->clear();
        notes->insertPlainText(QString(200, QLatin1Char('x')));
        notes->moveCursor(QTextCursor::Start);
        notes->insertPlainText(QString(100, QLatin1Char('y')));
        // Inserting 100 y's before 200 x's keeps the 80 that fit and leaves the x's whole.
        QCOMPARE(notes->toPlainText(), QString(80, QLatin1Char('y')) + QString(200, QLatin1Char('x')));
        // The particulars hold the same 280 characters the box shows.
        QCOMPARE(window.particulars().notes.size(), 280);
    }

    // The room left shows beside "Notes" and is read with the box.
    void notesSayWhatFits()
    {
        ReportDialog window(reportfixtures::sampleProgram(), nullptr, m_printer);
        window.show();
        QPlainTextEdit *notes = window.notesBox();
        // The room reads "Room left: N characters, M lines", so space-separated section 4 is M.
        const QString start = window.notesRoom()->text();
        QVERIFY2(start.startsWith(QStringLiteral("Room left: 280 characters, ")), qPrintable(start));
        QTest::keyClicks(notes, QStringLiteral("abc"));
        QTest::keyClick(notes, Qt::Key_Return);
        const QString now = window.notesRoom()->text();
        // "abc" and a line end use four characters, 280 to 276, and one line.
        QVERIFY2(now.startsWith(QStringLiteral("Room left: 276 characters, ")), qPrintable(now));
        const int linesBefore = start.section(QLatin1Char(' '), 4, 4).toInt();
        const int linesNow = now.section(QLatin1Char(' '), 4, 4).toInt();
        QVERIFY2(linesBefore > 1 && linesNow == linesBefore - 1, qPrintable(start + QLatin1Char('|') + now));
        // The notes box's accessible description carries the same room text, so a screen reader
        // reads it with the box.
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(notes);
        QCOMPARE(face->text(QAccessible::Description), now);

        // Line ends up to the last that fits: then none is left.
        for (int i = 0; i < linesNow; ++i)
            QTest::keyClick(notes, Qt::Key_Return);
        // linesNow more line ends bring the line count from linesNow down to 0.
        QVERIFY2(window.notesRoom()->text().endsWith(QStringLiteral(", 0 lines")), qPrintable(window.notesRoom()->text()));
    }

    // Ctrl+V of a text that does not fit whole keeps the notes as they were
    // and says why; one that fits goes in.
    void pasteThatDoesNotFitIsRefused_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<bool>("fits");
        QTest::newRow("too many characters") << QString(300, QLatin1Char('z')) << false;
        QTest::newRow("too many lines") << notesRows(12).join(QLatin1Char('\n')) << false;
        QTest::newRow("fits") << QStringLiteral("dark room\nbright room") << true;
    }
    void pasteThatDoesNotFitIsRefused()
    {
        QFETCH(QString, pasted);
        QFETCH(bool, fits);
        ReportDialog window(reportfixtures::sampleProgram(), nullptr, m_printer);
        window.show();
        // Ctrl+V reaches the notes only when the window is active and the box has focus.
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QPlainTextEdit *notes = window.notesBox();
        notes->setFocus();
        // "abc " uses four characters, which is why a refused paste reports 276 left.
        QTest::keyClicks(notes, QStringLiteral("abc "));
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(notes, Qt::Key_V, Qt::ControlModifier);
        if (fits) {
            QCOMPARE(notes->toPlainText(), QStringLiteral("abc ") + pasted);
            QVERIFY(window.notesRoom()->text().startsWith(QStringLiteral("Room left: ")));
        } else {
            QCOMPARE(notes->toPlainText(), QStringLiteral("abc "));
            // A refused paste leaves the box alone and puts the reason before the usual room text.
            QVERIFY2(window.notesRoom()->text().startsWith(QStringLiteral("The pasted text does not fit. Room left: 276 characters")),
                     qPrintable(window.notesRoom()->text()));
        }
    }

    void printButtonPressEffect()
    {
        ReportDialog window{LightProgram(), nullptr, m_printer};
        int chooserCalls = 0;
        // Counts calls and answers false, so each print stops at the chooser and nothing is
        // written.
        m_printer.choose = [&](QPrinter &, QWidget *) {
            ++chooserCalls;
            return false;
        };
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        PrintButton *button = window.printButton();
        const QPoint rest = button->pos();
        // At 15 twips per pixel the button rests at (503, 29).
        QCOMPARE(rest, QPoint(7545 / 15, 435 / 15));
        // Pressing moves the button down and right by pressOffset without printing; printing waits
        // for the release.
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(button->pos(), rest + QPoint(PrintButton::pressOffset(), PrintButton::pressOffset()));
        QCOMPARE(chooserCalls, 0);
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(button->pos(), rest);
        QCOMPARE(chooserCalls, 1);

        // Released away from the picture: it comes back up but does not print.
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(10, 10));
        // A release at x -40 is outside the button, so it springs back and the chooser is not
        // called.
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(-40, 10));
        QCOMPARE(button->pos(), rest);
        QCOMPARE(chooserCalls, 1);
    }

    // Tab reaches the print button from the name box; Enter and Space on it,
    // and Ctrl+P from any box, print.
    void printByKeyboard_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::newRow("Tab, Enter") << "enter";
        QTest::newRow("Tab, Return") << "return";
        QTest::newRow("Tab, Space") << "space";
        QTest::newRow("Ctrl+P in the notes") << "ctrl+p notes";
        QTest::newRow("Ctrl+P in the class box") << "ctrl+p class";
    }

    void printByKeyboard()
    {
        QFETCH(QString, keys);
        ReportDialog window{LightProgram(), nullptr, m_printer};
        int chooserCalls = 0;
        m_printer.choose = [&](QPrinter &, QWidget *) {
            ++chooserCalls;
            return false;
        };
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        PrintButton *button = window.printButton();
        if (keys.startsWith(QLatin1String("ctrl+p"))) {
            // The cast gives both branches of the conditional the common type QWidget*.
            QWidget *box = keys.endsWith(QLatin1String("notes")) ? static_cast<QWidget *>(window.notesBox())
                                                                   : window.particularBox(0);
            box->setFocus();
            QTest::keyClick(box, Qt::Key_P, Qt::ControlModifier);
            QCOMPARE(chooserCalls, 1);
            return;
        }
        window.particularBox(3)->setFocus();
        // One Tab from the name box must land on the print button, so the button follows the name
        // in the tab order.
        QTest::keyClick(window.particularBox(3), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(button));
        // Keypad Enter, Return and Space must each press the button.
        const Qt::Key key = keys == QLatin1String("enter") ? Qt::Key_Enter
            : keys == QLatin1String("return")              ? Qt::Key_Return
                                                           : Qt::Key_Space;
        QTest::keyClick(button, key);
        QCOMPARE(chooserCalls, 1);
        // After the key the button must be back at its rest position, with no press offset left.
        QCOMPARE(button->pos(), QPoint(7545 / 15, 435 / 15)); // back up after the key
    }

    // What a screen reader says: the button is a push button named "Print"
    // that can be pressed; each box is named by the words of its label.
    void namesForScreenReaders()
    {
        ReportDialog window{LightProgram(), nullptr, m_printer};
        int chooserCalls = 0;
        m_printer.choose = [&](QPrinter &, QWidget *) {
            ++chooserCalls;
            return false;
        };
        window.show();
        QAccessibleInterface *print = QAccessible::queryAccessibleInterface(window.printButton());
        QVERIFY(print);
        QCOMPARE(print->role(), QAccessible::Button);
        QCOMPARE(print->text(QAccessible::Name), QStringLiteral("Print"));
        QVERIFY(print->actionInterface());
        // A reader's press clicks as a button does, a moment later.
        print->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // The accessible press is handled a moment later, so QTRY_COMPARE runs the event loop
        // until the chooser has been called or the default time-out passes.
        QTRY_COMPARE(chooserCalls, 1);

        // Text2 and Text3 are the object names of the listing box and the summary box.
        const QList<std::pair<QWidget *, QString>> boxes = {
            {window.particularBox(0), QStringLiteral("Class")},
            {window.particularBox(1), QStringLiteral("Group")},
            {window.particularBox(2), QStringLiteral("Number")},
            {window.particularBox(3), QStringLiteral("Name")},
            {window.notesBox(), QStringLiteral("Notes")},
            {window.findChild<QWidget *>(QStringLiteral("Text2")), QStringLiteral("Program control")},
            {window.findChild<QWidget *>(QStringLiteral("Text3")), QStringLiteral("Sensor control")},
        };
        for (const auto &[box, name] : boxes) {
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(box);
            QVERIFY(face);
            QCOMPARE(face->text(QAccessible::Name), name);
        }
    }

    // The focus shows on the print button as on any other control.
    void printButtonShowsItsFocus()
    {
        ReportDialog window{LightProgram(), nullptr, m_printer};
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.particularBox(0)->setFocus();
        const QImage unfocused = window.printButton()->grab().toImage();
        window.printButton()->setFocus();
        QVERIFY(window.printButton()->hasFocus());
        // The grab with focus must differ from the one without, so the focus is drawn on the
        // button.
        QVERIFY(window.printButton()->grab().toImage() != unfocused);
    }

    void printsToPdfThroughTheChooser()
    {
        if (!pdfwords::toolsAvailable())
            QSKIP("pdftotext (poppler-utils) is not installed");
        LightProgram program = reportfixtures::sampleProgram();
        ReportDialog window(program, nullptr, m_printer);
        // Changes after opening do not reach the page.
        program.resetProgram();
        QTest::keyClicks(window.particularBox(0), QStringLiteral("4"));
        QTest::keyClicks(window.particularBox(1), QStringLiteral("1"));
        QTest::keyClicks(window.particularBox(2), QStringLiteral("22"));
        QTest::keyClicks(window.particularBox(3), QStringLiteral("Taro"));
        QTest::keyClicks(window.notesBox(), QStringLiteral("Dark room test"));
        const QString pdf = m_dir.filePath(QStringLiteral("window.pdf"));
        m_printer.choose = choosePdf(pdf);
        // printReport asks the chooser and prints directly, with no click.
        QCOMPARE(window.printReport(), ReportDialog::PrintResult::Printed);
        const auto doc = pdfwords::read(pdf);
        QCOMPARE(doc.pageCount, 1);
        const double top = doc.words[doc.find(QStringLiteral("Class"))].yMin;
        QCOMPARE(doc.lineAt(top), QStringLiteral("4 Class 1 Group 22 Number Name Taro"));
        QVERIFY(doc.find(QStringLiteral("Continuous")) >= 0);
        // The notes line is found by its middle word, and lineAt must return it whole.
        QCOMPARE(doc.lineAt(doc.words[doc.find(QStringLiteral("room"))].yMin), QStringLiteral("Dark room test"));

        // Printing again is allowed and the window stays.
        QVERIFY(QFile::remove(pdf));
        // A second print to the same path, after the file was deleted, must recreate it.
        QCOMPARE(window.printReport(), ReportDialog::PrintResult::Printed);
        QVERIFY(QFile::exists(pdf));
    }

    void printsToPdfThroughThePrintDialog()
    {
        if (!pdfwords::toolsAvailable())
            QSKIP("pdftotext (poppler-utils) is not installed");
        // The platform's own dialog, as a pupil without a printer uses it: choose
        // printing to a PDF file, name the file, press Print.
        ReportDialog window(reportfixtures::sampleProgram());
        QTest::keyClicks(window.particularBox(3), QStringLiteral("Ken"));
        const QString pdf = m_dir.filePath(QStringLiteral("dialog.pdf"));
        bool answered = false;
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            // A failed check must not leave the dialog waiting for ever.
            const auto closeAnyway = qScopeGuard([&] {
                if (!answered)
                    dialog->reject();
            });
            // "printers" and "filename" are the object names of the printer list and the file
            // field inside Qt's print dialog.
            auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
            auto *fileName = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
            QVERIFY(printers && fileName);
            const int toFile = printers->findText(QStringLiteral("Print to File (PDF)"));
            QVERIFY(toFile >= 0);
            printers->setCurrentIndex(toFile);
            fileName->setText(pdf);
            answered = true;
            dialog->accept();
        });
        QCOMPARE(window.printReport(), ReportDialog::PrintResult::Printed);
        QVERIFY(answered);
        const auto doc = pdfwords::read(pdf);
        QCOMPARE(doc.pageCount, 1);
        QVERIFY(doc.find(QStringLiteral("Ken")) >= 0);

        // Cancel in the same dialog: nothing is printed.
        QVERIFY(QFile::remove(pdf));
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->reject();
        });
        // A rejected dialog gives Cancelled, and no file is written.
        QCOMPARE(window.printReport(), ReportDialog::PrintResult::Cancelled);
        QVERIFY(!QFile::exists(pdf));
    }

    void cancellingTheDialogAbandonsThePrint()
    {
        ReportDialog window{LightProgram(), nullptr, m_printer};
        const QString pdf = m_dir.filePath(QStringLiteral("cancelled.pdf"));
        // The answer sets a PDF output yet returns false, so the window must not print even with
        // the printer set up.
        m_printer.choose = [&](QPrinter &printer, QWidget *) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return false;
        };
        QCOMPARE(window.printReport(), ReportDialog::PrintResult::Cancelled);
        QVERIFY(!QFile::exists(pdf));
    }

    void unwritableFileIsReported()
    {
        ReportDialog window{LightProgram(), nullptr, m_printer};
        const QString pdf = m_dir.filePath(QStringLiteral("missing/folder/report.pdf"));
        m_printer.choose = choosePdf(pdf);
        // Printing does not create the two missing folders, so the write fails, and the error must
        // name the file.
        QCOMPARE(window.printReport(), ReportDialog::PrintResult::Failed);
        QVERIFY(window.printError().contains(QStringLiteral("report.pdf")));
    }

    void failureShownInAMessageBox()
    {
        ReportDialog window{LightProgram(), nullptr, m_printer};
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QString pdf = m_dir.filePath(QStringLiteral("missing/folder/report.pdf"));
        QVERIFY(printShowsTheFailure(window, pdf));
    }

    void showReportIsModalAndFresh()
    {
        QWidget mainWindow;
        mainWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
        const LightProgram program = reportfixtures::sampleProgram();
        int shown = 0;
        // The answer checks the open window and closes it. The name it leaves behind must not
        // appear in the window the second call opens.
        std::function<void()> answer = [&] {
            auto *window = qobject_cast<ReportDialog *>(QApplication::activeModalWidget());
            if (!window)
                return;
            ++shown;
            QCOMPARE(window->parentWidget(), &mainWindow);
            QVERIFY(window->isModal());
            QCOMPARE(window->particularBox(3)->text(), QString());
            window->particularBox(3)->setText(QStringLiteral("left behind"));
            window->close();
        };
        QTimer::singleShot(0, this, answer);
        // showReport returns only after its window has closed, so each timer is set just before
        // its own call and shown counts one per call.
        ReportDialog::showReport(program, &mainWindow);
        QTimer::singleShot(0, this, answer);
        ReportDialog::showReport(program, &mainWindow);
        QCOMPARE(shown, 2);
    }

    void looksAsDesigned()
    {
        ReportDialog window(reportfixtures::sampleProgram(), nullptr, m_printer);
        QTest::keyClicks(window.particularBox(0), QStringLiteral("3"));
        QTest::keyClicks(window.particularBox(3), QStringLiteral("Hanako"));
        QTest::keyClicks(window.notesBox(), QStringLiteral("The light flashes when the room is dark."));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage image = window.grab().toImage();
        // Kept with the other windows' shots, to be looked at.
        QDir().mkpath(QStringLiteral(KOVRA_SHOTS_DIR));
        image.save(QStringLiteral(KOVRA_SHOTS_DIR "/report-window.png"));
        // 587 by 469 pixels, the window's twips at 15 per pixel.
        QCOMPARE(image.size(), QSize(8805 / 15, 7035 / 15));
        // Light-green background, the white boxes, and the orange print button.
        QCOMPARE(image.pixelColor(5, 5), QColor(192, 255, 192));
        QCOMPARE(image.pixelColor(30, 200), QColor(Qt::white));
        // A point 8 pixels right of and 20 below the button's rest corner (503, 29). It is checked
        // by ranges so that shading still passes.
        const QColor button = image.pixelColor(7545 / 15 + 8, 435 / 15 + 20);
        QVERIFY2(button.red() > 200 && button.green() > 90 && button.green() < 200 && button.blue() < 100,
                 qPrintable(button.name()));
        // The summary lies over the listing's right-hand part.
        auto *text2 = window.findChild<QPlainTextEdit *>(QStringLiteral("Text2"));
        auto *text3 = window.findChild<QPlainTextEdit *>(QStringLiteral("Text3"));
        // childAt at the summary's centre must return its viewport, so the summary is drawn on top
        // where the two boxes overlap.
        QCOMPARE(window.childAt(text3->geometry().center()), text3->viewport());
        QVERIFY(text2->geometry().contains(text3->geometry().topLeft()));
    }

    void limitsKeepCharactersWhole_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("kept");
        // The name holds twenty characters as seen. A twenty-first emoji is refused whole, an
        // emoji fits only as the twentieth character, an accent joins its e so a further e is
        // refused, and a flag of two regional indicators counts as one.
        QTest::newRow("twenty emoji") << repeated(kEmoji, 20) << kEmoji.repeated(20);
        QTest::newRow("twenty-one emoji") << repeated(kEmoji, 21) << kEmoji.repeated(20);
        QTest::newRow("emoji after nineteen letters") << letters(19) + QStringList{kEmoji}
                                                      << letters(19).join(QString()) + kEmoji;
        QTest::newRow("emoji after twenty letters") << letters(20) + QStringList{kEmoji}
                                                    << letters(20).join(QString());
        QStringList accented;
        for (int i = 0; i < 20; ++i)
            accented << QStringLiteral("e") << kAccent;
        QTest::newRow("accents join their letters") << accented + QStringList{QStringLiteral("e")}
                                                    << (QStringLiteral("e") + kAccent).repeated(20);
        QTest::newRow("flags") << repeated(kFlag, 21) << kFlag.repeated(20);
    }

    void limitsKeepCharactersWhole()
    {
        QFETCH(QStringList, keys);
        QFETCH(QString, kept);
        ReportDialog window{LightProgram(), nullptr, m_printer};
        QLineEdit *name = window.particularBox(3);
        typeKeys(name, keys);
        QCOMPARE(name->text(), kept);
        // isValidUtf16 fails on a lone surrogate, so it proves that no emoji was cut in half.
        QVERIFY(QStringView(name->text()).isValidUtf16());
    }

    void pastedNamesKeepCharactersWhole()
    {
        ReportDialog window{LightProgram(), nullptr, m_printer};
        QLineEdit *name = window.particularBox(3);
        name->insert(letters(19).join(QString()) + kEmoji.repeated(3));
        // Of three emoji inserted after nineteen letters, only the first fits.
        QCOMPARE(name->text(), letters(19).join(QString()) + kEmoji);
        // Typed in the middle of a full box: nothing is added, nothing is cut.
        name->setCursorPosition(3);
        typeKeys(name, {kEmoji, QStringLiteral("x")});
        QCOMPARE(name->text(), letters(19).join(QString()) + kEmoji);
        // The particulars' two-character boxes count the same way.
        QLineEdit *number = window.particularBox(2);
        typeKeys(number, {QStringLiteral("1"), kEmoji, QStringLiteral("2"), QStringLiteral("3")});
        // The number box refuses the emoji whole, and the "3" would be a third character.
        QCOMPARE(number->text(), QStringLiteral("12"));
    }

    void notesCountCharactersAsSeen()
    {
        ReportDialog window{LightProgram(), nullptr, m_printer};
        QPlainTextEdit *notes = window.notesBox();
        notes->insertPlainText(QString(279, QLatin1Char('a')));
        typeKeys(notes, {kEmoji, kEmoji});
        // 279 letters and one emoji make 280 characters as seen, though 281 UTF-16 units; the
        // second emoji is refused.
        QCOMPARE(notes->toPlainText(), QString(279, QLatin1Char('a')) + kEmoji);
        notes->clear();
        notes->insertPlainText(QString(278, QLatin1Char('a')));
        notes->insertPlainText(kEmoji.repeated(5));
        // Of five emoji inserted after 278 letters, two fit.
        QCOMPARE(notes->toPlainText(), QString(278, QLatin1Char('a')) + kEmoji.repeated(2));
        QVERIFY(QStringView(notes->toPlainText()).isValidUtf16());
    }

    void notesHoldWhatThePageHolds_data()
    {
        QTest::addColumn<bool>("typed");
        QTest::addColumn<QString>("kept");
        const QStringList rows = notesRows(10);
        // A line end that would start an eighth line is refused; what follows goes on the seventh.
        QTest::newRow("typed") << true << rows.mid(0, 6).join(QLatin1Char('\n')) + QLatin1Char('\n') +
                                              rows.mid(6).join(QString());
        // A paste is cut after the seventh line: rows 8 to 10 go, with their line ends.
        QTest::newRow("pasted") << false << rows.mid(0, 7).join(QLatin1Char('\n'));
    }

    void notesHoldWhatThePageHolds()
    {
        if (!pdfwords::toolsAvailable())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QFETCH(bool, typed);
        QFETCH(QString, kept);
        ReportDialog window(reportfixtures::sampleProgram(), nullptr, m_printer);
        QPlainTextEdit *notes = window.notesBox();
        const QStringList rows = notesRows(10);
        if (typed) {
            // Typed row by row with Return between the rows, as a user types.
            for (qsizetype i = 0; i < rows.size(); ++i) {
                if (i > 0)
                    QTest::keyClick(notes, Qt::Key_Return);
                QTest::keyClicks(notes, rows[i]);
            }
        } else {
            notes->insertPlainText(rows.join(QLatin1Char('\n')));
        }
        QCOMPARE(notes->toPlainText(), kept);

        const QString pdf = m_dir.filePath(QStringLiteral("notes-fit.pdf"));
        m_printer.choose = choosePdf(pdf);
        QCOMPARE(window.printReport(), ReportDialog::PrintResult::Printed);
        const auto doc = pdfwords::read(pdf);
        QCOMPARE(doc.pageCount, 1);
        // Each kept line, the seventh "row7row8row9row10" when typed, must be found as one word in
        // the PDF, so it printed on a single line.
        for (const QString &line : kept.split(QLatin1Char('\n')))
            QVERIFY2(doc.find(line) >= 0, qPrintable(line));
    }

    void fullDiskIsReported()
    {
        const QString childPdf = qEnvironmentVariable(kFullDiskChild);
        // When the variable is set, this process is the child started below; it does the print and
        // stops.
        if (!childPdf.isEmpty()) {
            printOnAFullDisk(childPdf);
            return;
        }
        // The print runs in a child, this test again, whose files hold at most
        // limit bytes; a report of that name from before stays as it was.
        for (const qint64 limit : {qint64(0), qint64(8192), qint64(-1), qint64(-8192)}) {
            const bool hadOne = limit < 0;
            QTemporaryDir folder(m_dir.filePath(QStringLiteral("full-XXXXXX")));
            QVERIFY(folder.isValid());
            const QString pdf = folder.filePath(QStringLiteral("report.pdf"));
            // The old bytes go to the child through the environment, so it can check them too.
            const QByteArray before = QByteArrayLiteral("%PDF-1.4 last week's report\n");
            if (hadOne) {
                QFile old(pdf);
                QVERIFY(old.open(QIODevice::WriteOnly));
                old.write(before);
            }
            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QString::fromLatin1(kFullDiskChild), pdf);
            if (hadOne)
                env.insert(QString::fromLatin1(kFullDiskChildOld), QString::fromLatin1(before));
            child.setProcessEnvironment(env);
            // Merged channels put all the child's output in one log for the failure message.
            child.setProcessChannelMode(QProcess::MergedChannels);
            child.setChildProcessModifier([limit] {
                ::signal(SIGXFSZ, SIG_IGN);
                // A negative limit marks a run with an earlier file and stands for its magnitude,
                // except that -1 stands for 0; -8192, for example, becomes 8192 bytes.
                const auto most = static_cast<rlim_t>(limit < 0 ? (limit == -1 ? 0 : -limit) : limit);
                const rlimit fileSize{most, most};
                ::setrlimit(RLIMIT_FSIZE, &fileSize);
            });
            // Reruns this test binary on this one slot, so the file limit is in force only in the
            // child.
            child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("fullDiskIsReported")});
            QVERIFY(child.waitForFinished(120000));
            const QByteArray log = child.readAll();
            // The child's own checks decide its exit code, and the log shows them when it fails.
            QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, log.constData());
            if (hadOne) {
                QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                         QStringList{QStringLiteral("report.pdf")});
                QFile old(pdf);
                QVERIFY(old.open(QIODevice::ReadOnly));
                QCOMPARE(old.readAll(), before);
            } else {
                QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{});
            }
        }
    }

private:
    // What the child does in fullDiskIsReported: the window says the print failed,
    // in the words of a failed save, and leaves no file behind.
    void printOnAFullDisk(const QString &pdf)
    {
        // The child prints through the button, so the failure goes through the message box.
        ReportDialog window(reportfixtures::sampleProgram(), nullptr, m_printer);
        QTest::keyClicks(window.particularBox(3), QStringLiteral("Hanako"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(printShowsTheFailure(window, pdf));
        // If the parent passed the old bytes, the file must still hold them; otherwise no file may
        // exist.
        if (qEnvironmentVariableIsSet(kFullDiskChildOld)) {
            QFile old(pdf);
            QVERIFY(old.open(QIODevice::ReadOnly));
            QCOMPARE(old.readAll(), qgetenv(kFullDiskChildOld));
        } else {
            QVERIFY(!QFile::exists(pdf));
        }
    }
};

// QTEST_MAIN builds the application object the windows need; a slot name on the command line, as
// the child gets, runs only that slot.
QTEST_MAIN(tst_ReportDialog)
#include "tst_reportdialog.moc"
