// SPDX-License-Identifier: GPL-3.0-or-later
// The cycle dialog and the About window, alone and opened from the window.

#include <QLineEdit>
#include <QMenu>
#include <QDir>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "controls/dialogbutton.h"
#include "controls/markerpanel.h"
#include "controls/spinbutton.h"
#include "controls/twips.h"
#include "editor/regions/repeatcountspinner.h"
#include "editor/dialogs/aboutdialog.h"
#include "editor/dialogs/repeatcountdialog.h"
#include "editor/regions/picturebox.h"
#include "editor/regions/pressicon.h"
#include "editor/regions/reportstrip.h"
#include "editor/regions/stepstrip.h"
#include "windowfixture.h"
#include "labelfit.h"

#include "report/reportdialog.h"

using namespace kovra;

namespace {

// Runs action on the modal dialog once it is open.
template <typename Dialog>
void whenOpen(std::function<void(Dialog *)> action)
{
    // The zero-delay timer fires only when the event loop next runs, which is the nested loop of
    // the modal dialog that the caller opens next; so whenOpen must come before that call. A
    // QVERIFY failure inside this lambda only leaves the lambda, so the call that opened the
    // dialog must still end on its own.
    QTimer::singleShot(0, [action] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        action(dialog);
    });
}

} // namespace

// Each private slot is run as one test; a slot ending in _data fills the rows its namesake reads
// with QFETCH.
class tst_EditorDialogs : public QObject {
    Q_OBJECT

private slots:
    void cycleDialogLoads_data();
    void cycleDialogLoads();
    void cycleDialogLooks();
    void cycleDialogOk();
    void cycleDialogCancel();
    void cycleDialogCloseBoxAndEscape();
    void cycleDialogKeysFromTheSpinner_data();
    void cycleDialogKeysFromTheSpinner();
    void cycleDialogShowsItsFocus();
    void cycleDialogFromTheWindow();
    void aboutWindow();
    void dialogsInEveryLanguage_data();
    void dialogsInEveryLanguage();
    void openDialogSettings();
    void saveDialogSettings();
    void tooLongANameIsSaidWhy();
    void saveQuestionBox_data();
    void saveQuestionBox();
    void fileErrorBox();
    void popupOpensOnItsFirstItem();
    void reportWindowFromTheIcon();
};

// The rows map the starting text to the item shown and its spinner index: empty text and an
// unlisted "25" fall back to "1" at 0, "7" sits at 6, "20" at 19 and "Continuous" at 20.
void tst_EditorDialogs::cycleDialogLoads_data()
{
    QTest::addColumn<QString>("cycleText");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("position");
    QTest::newRow("none") << "" << "1" << 0;
    QTest::newRow("new end") << "1" << "1" << 0;
    QTest::newRow("seven") << "7" << "7" << 6;
    QTest::newRow("twenty") << "20" << "20" << 19;
    QTest::newRow("continuous") << "Continuous" << "Continuous" << 20;
    QTest::newRow("not in the list") << "25" << "1" << 0;
}

void tst_EditorDialogs::cycleDialogLoads()
{
    QFETCH(QString, cycleText);
    QFETCH(QString, shown);
    QFETCH(int, position);
    // Until a button is pressed, cycleText echoes the constructor's text, even where the spinner
    // shows a fallback: with "25" the spinner shows "1" yet cycleText is still "25".
    RepeatCountDialog dialog(cycleText);
    QCOMPARE(dialog.countSpinner()->text(), shown);
    QCOMPARE(dialog.countSpinner()->value(), position);
    QCOMPARE(dialog.cycleText(), cycleText);
}

void tst_EditorDialogs::cycleDialogLooks()
{
    RepeatCountDialog dialog(QStringLiteral("3"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Cycle setting"));
    QCOMPARE(dialog.okButton()->caption(), QStringLiteral("OK"));
    QCOMPARE(dialog.cancelButton()->caption(), QStringLiteral("Cancel"));
    // 21 items from "1" to "Continuous" agree with the rows above, where "20" is at index 19 and
    // "Continuous" at 20.
    QCOMPARE(dialog.countSpinner()->count(), 21);
    QCOMPARE(dialog.countSpinner()->items().constFirst(), QStringLiteral("1"));
    QCOMPARE(dialog.countSpinner()->items().constLast(), QStringLiteral("Continuous"));
    QCOMPARE(dialog.countSpinner()->alignment(), int(TimeSpinner::AlignCenter));
    QVERIFY(dialog.isModal());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // An empty list is required: any entry names a label or caption that is drawn cut off.
    QCOMPARE(test::cutOffLabels(dialog), QStringList{});
    // The widest item must fit the count box's text area in that box's own font; on failure the
    // message gives the width that was available.
    const QLineEdit *countBox = dialog.countSpinner()->textBox();
    QVERIFY2(countBox->fontMetrics().horizontalAdvance(QStringLiteral("Continuous")) <= countBox->contentsRect().width(),
             qPrintable(QString::number(countBox->contentsRect().width())));
    // The colour is sampled from a grab taken after exposure and compared exactly, so a change to
    // the dialog's background must be matched here.
    QCOMPARE(dialog.grab().toImage().pixelColor(3, 3), QColor(246, 219, 229));
    // The buttons lie wholly inside the dialog.
    QVERIFY(dialog.rect().contains(dialog.okButton()->geometry()));
    QVERIFY(dialog.rect().contains(dialog.cancelButton()->geometry()));
}

void tst_EditorDialogs::cycleDialogOk()
{
    RepeatCountDialog dialog(QStringLiteral("1"));
    dialog.show();
    QTest::keyClick(dialog.countSpinner()->spinButton(), Qt::Key_End);
    QCOMPARE(dialog.countSpinner()->text(), QStringLiteral("Continuous"));
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.cycleText(), QStringLiteral("Continuous"));
}

void tst_EditorDialogs::cycleDialogCancel()
{
    RepeatCountDialog dialog(QStringLiteral("4"));
    dialog.show();
    // Up moves the spinner from "4" to "5"; Cancel drops it and cycleText becomes empty rather
    // than the starting "4".
    QTest::keyClick(dialog.countSpinner()->spinButton(), Qt::Key_Up);
    QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.cycleText(), QString());
}

void tst_EditorDialogs::cycleDialogCloseBoxAndEscape()
{
    RepeatCountDialog closed(QStringLiteral("4"));
    closed.show();
    QTest::keyClick(closed.countSpinner()->spinButton(), Qt::Key_Up);
    // close() returns true when the close is taken; the close box keeps the starting "4" although
    // the spinner moved, unlike Cancel's empty text.
    QVERIFY(closed.close());
    QCOMPARE(closed.cycleText(), QStringLiteral("4"));

    RepeatCountDialog escaped(QStringLiteral("Continuous"));
    escaped.show();
    QTest::keyClick(&escaped, Qt::Key_Escape);
    QVERIFY(!escaped.isVisible());
    QCOMPARE(escaped.cycleText(), QStringLiteral("Continuous"));
}

// The dialog opens with the focus on the spinner: Enter there is OK and Esc
// closes it keeping the count, as from anywhere else in it.
void tst_EditorDialogs::cycleDialogKeysFromTheSpinner_data()
{
    // Each row gives the key pressed after Up has moved the spinner from "4" to "5", whether the
    // dialog ends accepted, and the cycleText expected: Enter and Return keep "5", Escape keeps
    // the starting "4".
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("text");
    QTest::newRow("Enter") << int(Qt::Key_Enter) << true << "5";
    QTest::newRow("Return") << int(Qt::Key_Return) << true << "5";
    QTest::newRow("Esc") << int(Qt::Key_Escape) << false << "4";
}

void tst_EditorDialogs::cycleDialogKeysFromTheSpinner()
{
    QFETCH(int, key);
    QFETCH(bool, accepted);
    QFETCH(QString, text);
    RepeatCountDialog dialog(QStringLiteral("4"));
    dialog.show();
    // The focus widget is set only once the dialog is the active window, so the test activates it
    // and waits; without that, focusWidget could be null or belong to another window.
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QWidget *focused = QApplication::focusWidget();
    QVERIFY(focused);
    // The focus may sit on the spinner or on one of its children, such as its text box or spin
    // button.
    QVERIFY(focused == dialog.countSpinner() || dialog.countSpinner()->isAncestorOf(focused));
    QTest::keyClick(focused, Qt::Key_Up);
    QCOMPARE(dialog.countSpinner()->text(), QStringLiteral("5"));
    // The key is sent to the widget that holds the focus, so the result depends on the spinner
    // passing Enter, Return and Escape on to the dialog.
    QTest::keyClick(focused, Qt::Key(key));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), accepted ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(dialog.cycleText(), text);
}

void tst_EditorDialogs::cycleDialogShowsItsFocus()
{
    RepeatCountDialog dialog(QStringLiteral("4"));
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // Grabs the same area, the spinner's rectangle grown by 4 pixels on each side, once with the
    // focus on the spin button and once on OK; the two images must differ, so the focus must show
    // somewhere within that area.
    dialog.countSpinner()->spinButton()->setFocus();
    const QRect around = dialog.countSpinner()->geometry().adjusted(-4, -4, 4, 4);
    const QImage focused = dialog.grab(around).toImage();
    dialog.okButton()->setFocus();
    const QImage elsewhere = dialog.grab(around).toImage();
    QVERIFY(focused != elsewhere);
}

void tst_EditorDialogs::cycleDialogFromTheWindow()
{
    // A repeat start goes on step 1 and an end on step 4; each double-click below lands on the
    // centre of the end panel's picture.
    WindowFixture f;
    MarkerPanel *panel = f.window->stepStrip()->markerPanel(4);
    dropTile(f.window->stepStrip()->markerPanel(1), PaletteTile::repeatStart());
    dropTile(panel, PaletteTile::repeatEnd());
    const QPoint inside = panel->pictureRect().center().toPoint();

    QString shown;
    // Queued before the double-click, because the double-click does not return until the modal
    // dialog it opens has closed.
    whenOpen<RepeatCountDialog>([&shown](RepeatCountDialog *dialog) {
        shown = dialog->countSpinner()->text();
        QTest::keyClick(dialog->countSpinner()->spinButton(), Qt::Key_End);
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    });
    QTest::mouseDClick(panel, Qt::LeftButton, {}, inside);
    // A new end marker opens at "1"; End and OK store "Continuous" in the panel's tag and in step
    // 4's marker in the program.
    QCOMPARE(shown, QStringLiteral("1"));
    QCOMPARE(panel->tag(), QStringLiteral("Continuous"));
    QCOMPARE(f.program().step(4).marker.text(), std::string("Continuous"));

    whenOpen<RepeatCountDialog>([&shown](RepeatCountDialog *dialog) {
        shown = dialog->countSpinner()->text();
        QTest::keyClick(dialog->countSpinner()->spinButton(), Qt::Key_Home);
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    });
    // The second opening starts on "Continuous"; Home and Cancel leave the tag unchanged.
    QTest::mouseDClick(panel, Qt::LeftButton, {}, inside);
    QCOMPARE(shown, QStringLiteral("Continuous"));
    QCOMPARE(panel->tag(), QStringLiteral("Continuous"));

    whenOpen<RepeatCountDialog>([](RepeatCountDialog *dialog) {
        QTest::keyClick(dialog->countSpinner()->spinButton(), Qt::Key_Home);
        dialog->close();
    });
    // Clearing the flag first makes the check afterwards meaningful: a dialog closed without a
    // choice still marks the program modified, keeps "Continuous" and keeps the end-icon look.
    f.document().setModified(false);
    QTest::mouseDClick(panel, Qt::LeftButton, {}, inside);
    QCOMPARE(panel->tag(), QStringLiteral("Continuous"));
    QVERIFY(f.program().modified());
    QCOMPARE(f.window->stepStrip()->panelLook(4), RepeatMarker::Look::EndIcon);
}

void tst_EditorDialogs::aboutWindow()
{
    // The About window is checked for its title, background picture, OK button and layout before
    // it is shown, then closed with OK.
    AboutDialog about;
    QCOMPARE(about.windowTitle(), QStringLiteral("Lumora"));
    QCOMPARE(about.picBg()->picture(), QStringLiteral("about"));
    QCOMPARE(about.cmdOK()->caption(), QStringLiteral("OK"));
    QCOMPARE(about.cmdOK()->buttonStyle(), 13);
    // The background picture covers exactly the whole window.
    QCOMPARE(about.picBg()->geometry(), about.rect());
    QVERIFY(about.rect().contains(about.cmdOK()->geometry()));
    QCOMPARE(test::cutOffLabels(about), QStringList{});
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    // The screenshot folder is made first; save's result is not checked, so a screenshot that
    // cannot be written does not fail the test.
    QDir().mkpath(QStringLiteral(KOVRA_SHOTS_DIR));
    about.grab().save(QStringLiteral(KOVRA_SHOTS_DIR "/about.png"));
    QTest::mouseClick(about.cmdOK(), Qt::LeftButton);
    QVERIFY(!about.isVisible());
    QCOMPARE(about.result(), int(QDialog::Accepted));

    RepeatCountDialog cycle(QStringLiteral("5"));
    cycle.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cycle));
    cycle.grab().save(QStringLiteral(KOVRA_SHOTS_DIR "/cycle.png"));
}

void tst_EditorDialogs::dialogsInEveryLanguage_data()
{
    // One row for each language, read below as the "language" column.
    test::addLanguageRows();
}

// The cycle dialog and the About window keep their designed sizes in every
// language, with every label and caption whole; the count box shows the word
// for "Continuous" in the language, yet the marker keeps the program's word.
void tst_EditorDialogs::dialogsInEveryLanguage()
{
    QFETCH(QString, language);
    // loaded() is checked first, so a language whose translation is missing fails here instead of
    // passing on the untranslated text.
    test::InLanguage inLanguage(language);
    QVERIFY(inLanguage.loaded());
    QDir().mkpath(QStringLiteral(KOVRA_SHOTS_DIR));

    RepeatCountDialog cycle(QStringLiteral("Continuous"));
    // The size is the same designed size in every language, given in twips through Twips::size.
    QCOMPARE(cycle.size(), Twips::size(3825, 1980));
    QCOMPARE(cycle.countSpinner()->value(), 20);
    const QString continuous = cycle.countSpinner()->text();
    // The spinner shows the translated word at index 20, yet OK gives back "Continuous" in the
    // program's own word.
    QCOMPARE(continuous, RepeatCountDialog::tr("Continuous"));
    cycle.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cycle));
    QStringList cut = test::cutOffLabels(cycle);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
    const QLineEdit *countBox = cycle.countSpinner()->textBox();
    QVERIFY2(countBox->fontMetrics().horizontalAdvance(continuous) <= countBox->contentsRect().width(),
             qPrintable(continuous));
    cycle.grab().save(QStringLiteral(KOVRA_SHOTS_DIR "/cycle-%1.png").arg(language));
    QTest::mouseClick(cycle.okButton(), Qt::LeftButton);
    QCOMPARE(cycle.cycleText(), QStringLiteral("Continuous"));

    // This dialog is never shown; OK on it still accepts and sets cycleText to "7", so the count
    // text is not translated either.
    RepeatCountDialog seven(QStringLiteral("7"));
    QTest::mouseClick(seven.okButton(), Qt::LeftButton);
    QCOMPARE(seven.cycleText(), QStringLiteral("7"));

    AboutDialog about;
    // The About window's size is fixed in every language as well, again given in twips.
    QCOMPARE(about.size(), Twips::size(320 * 15, 240 * 15));
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    cut = test::cutOffLabels(about);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
}

void tst_EditorDialogs::openDialogSettings()
{
    // The hooks are used on their own, with no window and a null parent.
    EditorHooks hooks;
    QStringList filters;
    QString suffix;
    int fileMode = -1;
    int acceptMode = -1;
    QStringList shown;
    whenOpen<QFileDialog>([&](QFileDialog *dialog) {
        filters = dialog->nameFilters();
        suffix = dialog->defaultSuffix();
        fileMode = dialog->fileMode();
        acceptMode = dialog->acceptMode();
        // Read while the dialog is open, since the selected filter belongs to this dialog only.
        QCOMPARE(dialog->selectedNameFilter(), QStringLiteral("Dat(*.dat)"));
        // The file-type combo is looked up by its child name in Qt's own file dialog; if none is
        // found, shown stays empty and the comparison below fails.
        if (auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"))) {
            for (int i = 0; i < types->count(); ++i)
                shown << types->itemText(i);
        }
        dialog->reject();
    });
    // Rejecting the dialog gives an empty path, which stands for a cancelled open.
    QCOMPARE(hooks.openFileName(nullptr), QString());
    // Shown as "Dat(*.dat)" and "All(*.*)"; "All" matches every file.
    QCOMPARE(shown, (QStringList{"Dat(*.dat)", "All(*.*)"}));
    // nameFilters holds each caption followed by the pattern really matched; "All" uses "*" rather
    // than "*.*", so files with no dot in their name also match.
    QCOMPARE(filters, (QStringList{"Dat(*.dat) (*.dat)", "All(*.*) (*)"}));
    QCOMPARE(suffix, QStringLiteral("dat"));
    QCOMPARE(fileMode, int(QFileDialog::ExistingFile));
    QCOMPARE(acceptMode, int(QFileDialog::AcceptOpen));
}

void tst_EditorDialogs::saveDialogSettings()
{
    EditorHooks hooks;
    QTemporaryDir dir;
    const QString chosen = dir.filePath(QStringLiteral("pupil"));
    bool asksOverwrite = false;
    int acceptMode = -1;
    whenOpen<QFileDialog>([&](QFileDialog *dialog) {
        // The option must be off, so the dialog asks before overwriting an existing file.
        asksOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        acceptMode = dialog->acceptMode();
        dialog->selectFile(chosen);
        static_cast<QDialog *>(dialog)->accept();
    });
    const QString path = hooks.saveFileName(nullptr);
    QVERIFY(asksOverwrite);
    QCOMPARE(acceptMode, int(QFileDialog::AcceptSave));
    // A name typed without a suffix gets ".dat".
    QCOMPARE(path, chosen + QStringLiteral(".dat"));

    // The next dialog does not start in the folder the last one ended in.
    QString startedIn;
    // Reads the starting folder of a second dialog, opened after the first one chose a file in the
    // temporary folder.
    whenOpen<QFileDialog>([&startedIn](QFileDialog *dialog) {
        startedIn = dialog->directory().absolutePath();
        dialog->reject();
    });
    hooks.saveFileName(nullptr);
    // The second dialog starts in the process's current folder, not in the temporary folder used
    // before.
    QCOMPARE(startedIn, QDir::currentPath());
}

// A name longer than a folder entry may be: typed and saved with Enter, it
// reaches the save, which says why it failed and names the file.
void tst_EditorDialogs::tooLongANameIsSaidWhy()
{
    QTemporaryDir dir;
    // 300 characters, plus ".dat", exceeds the 255-byte limit for one name on common Linux file
    // systems.
    const QString name = QString(300, QLatin1Char('p'));
    bool saveUsable = false;
    whenOpen<QFileDialog>([&](QFileDialog *dialog) {
        dialog->setDirectory(dir.path());
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(edit);
        edit->setFocus();
        QTest::keyClicks(edit, name);
        auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        QVERIFY(buttons);
        saveUsable = buttons->button(QDialogButtonBox::Save)->isEnabled();
        // Return in the name box submits the name; a dialog still open afterwards is rejected, so
        // saveFileName returns and the checks below fail instead of the test hanging.
        QTest::keyClick(edit, Qt::Key_Return);
        if (dialog->isVisible())
            dialog->reject();
    });
    EditorHooks hooks;
    const QString path = hooks.saveFileName(nullptr);
    QVERIFY(saveUsable);
    // The dialog lets the long name through and adds ".dat" to it.
    QCOMPARE(path, QDir(dir.path()).filePath(name + QStringLiteral(".dat")));

    WindowFixture f;
    f.document().apply({.kind = EditKind::PlaceColor, .at = 0, .tile = PaletteTile::led(1)});
    // The window's save dialog is answered with that long path, so the failure comes from writing
    // the file itself.
    f.hooks->savePaths = {path};
    f.window->action(QStringLiteral("mnuFileSave"))->trigger();
    // The error is the description, a newline, then the path, and the program stays modified
    // because nothing was saved.
    QCOMPARE(f.hooks->errors, QStringList{QStringLiteral("Save Error : File name too long\n") + path});
    QVERIFY(f.program().modified());
}

void tst_EditorDialogs::saveQuestionBox_data()
{
    QTest::addColumn<int>("button");
    // Each row clicks one of the three buttons, and askToSave must return that same button.
    QTest::newRow("yes") << int(QMessageBox::Yes);
    QTest::newRow("no") << int(QMessageBox::No);
    QTest::newRow("cancel") << int(QMessageBox::Cancel);
}

void tst_EditorDialogs::saveQuestionBox()
{
    QFETCH(int, button);
    EditorHooks hooks;
    QString text;
    QString title;
    int icon = -1;
    int buttons = 0;
    whenOpen<QMessageBox>([&](QMessageBox *box) {
        text = box->text();
        title = box->windowTitle();
        icon = box->icon();
        buttons = int(box->standardButtons());
        // Clicking the button closes the box, so askToSave returns with that answer.
        box->button(QMessageBox::StandardButton(button))->click();
    });
    QCOMPARE(int(hooks.askToSave(nullptr)), button);
    QCOMPARE(text, QStringLiteral("Do you want to save the program?"));
    QCOMPARE(title, QStringLiteral("Kovra"));
    QCOMPARE(icon, int(QMessageBox::Question));
    // The box must have exactly these three buttons.
    QCOMPARE(buttons, int(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel));
}

// A popup opens with its first item that can be chosen highlighted, so Enter
// (after Shift+F10 or the Menu key) chooses it at once.
void tst_EditorDialogs::popupOpensOnItsFirstItem()
{
    QMenu menu;
    // A hidden action, a disabled action and a separator come first, so the highlight must pass
    // over all three to land on "&Delete".
    QAction *hidden = menu.addAction(QStringLiteral("Hidden"));
    hidden->setVisible(false);
    QAction *disabled = menu.addAction(QStringLiteral("Disabled"));
    disabled->setEnabled(false);
    menu.addSeparator();
    QAction *first = menu.addAction(QStringLiteral("&Delete"));
    menu.addAction(QStringLiteral("Delete a column"));
    QAction *active = nullptr;
    // Looked at once the popup has shown itself, then Enter.
    QTimer::singleShot(0, &menu, [&] {
        QTimer::singleShot(0, &menu, [&] {
            active = menu.activeAction();
            QTest::keyClick(&menu, Qt::Key_Return);
        });
    });
    EditorHooks hooks;
    // The popup shows the menu at (20, 20) and returns the action chosen; Return picks the
    // highlighted one.
    QAction *chosen = hooks.popup(&menu, QPoint(20, 20));
    QCOMPARE(active, first);
    QCOMPARE(chosen, first);
}

void tst_EditorDialogs::fileErrorBox()
{
    EditorHooks hooks;
    QString text;
    QString title;
    int icon = -1;
    // Reads the box while it is open, then presses OK so showFileError can return.
    whenOpen<QMessageBox>([&](QMessageBox *box) {
        text = box->text();
        title = box->windowTitle();
        icon = box->icon();
        box->button(QMessageBox::Ok)->click();
    });
    // The message text is shown exactly as passed, under the title "Error:" and with a warning
    // icon.
    hooks.showFileError(nullptr, QStringLiteral("Open Error : No such file or directory"));
    QCOMPARE(text, QStringLiteral("Open Error : No such file or directory"));
    QCOMPARE(title, QStringLiteral("Error:"));
    QCOMPARE(icon, int(QMessageBox::Warning));
}

void tst_EditorDialogs::reportWindowFromTheIcon()
{
    QTemporaryDir dir;
    // The window gets null hooks and its own lock file in a temporary folder; startUp must succeed
    // before the window can be used.
    MainWindow window(nullptr, dir.filePath(QStringLiteral("Kovra.lock")));
    window.setStartupDeviceCheck([] {});
    QVERIFY(window.startUp());
    window.show();
    bool opened = false;
    // The report dialog must open modally; rejecting it ends its loop so the click below returns.
    whenOpen<ReportDialog>([&opened](ReportDialog *report) {
        opened = report->isModal();
        report->reject();
    });
    QTest::mouseClick(window.reportStrip()->reportIcon(), Qt::LeftButton);
    QVERIFY(opened);
}

QTEST_MAIN(tst_EditorDialogs)
#include "tst_editordialogs.moc"
