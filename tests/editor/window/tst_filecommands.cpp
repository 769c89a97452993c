// SPDX-License-Identifier: GPL-3.0-or-later
// Open, Save As and Exit through the window, with the dialogs answered by
// TestHooks: every cancel, a refused file, a folder that cannot be written,
// and the question on every way out.

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "controls/markerpanel.h"
#include "editor/regions/picturebox.h"
#include "editor/regions/stepstrip.h"
#include "editor/regions/timespinner.h"
#include "controls/slider.h"
#include "controls/spinbutton.h"
#include "editor/regions/lightsensorpanel.h"
#include "model/programfile.h"
#include "windowfixture.h"

using namespace kovra;

namespace {

// The same program is built each time: colours on steps 0 and 1, a time code on step 1, a repeat
// start at 0 and an end at 1 with count "3", and a sensor tile on each of steps 0 and 1. The
// window later shows these as "step-red", "Blue", "2.0" and "3".
void makeProgram(LightProgram &program)
{
    program.placeColor(0, PaletteTile::led(1));
    program.placeColor(1, PaletteTile::led(5));
    program.setTimeCode(1, 4);
    program.placeMarker(0, PaletteTile::repeatStart());
    program.placeMarker(1, PaletteTile::repeatEnd());
    program.setMarkerText(1, "3");
    program.placeSensorTile(0, PaletteTile::ledA(0));
    program.placeSensorTile(1, PaletteTile::ledA(3));
}

// The same program on the window, as if the pupil had built it.
void makeProgram(WindowFixture &f)
{
    // The program goes to the window as a single replace; the window then counts it as modified,
    // so commands that would drop it ask first, as openCancelled shows.
    LightProgram program;
    makeProgram(program);
    f.document().replace(program);
}

// An empty array comes back when the file cannot be opened, so a missing file differs from any
// non-empty image.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Gives the bytes that saving must write, as saveAsWritesTheFile checks, for byte-for-byte
// comparisons with files on disk.
QByteArray imageBytes(const LightProgram &program)
{
    const ProgramFileImage image = buildProgramFileImage(program);
    return QByteArray(reinterpret_cast<const char *>(image.data()), static_cast<qsizetype>(image.size()));
}

// Somewhere no file can be made, whoever runs the tests.
QString unwritablePath()
{
    // The folder does not exist, and /proc is a kernel file system where no files can be made,
    // whatever the user's rights.
    return QStringLiteral("/proc/kovra-cannot-write-here/program.dat");
}

} // namespace

// Each private slot is run as one test; slots ending in _data give rows to their namesakes. The
// hooks' lists answer dialogs in turn, one entry for each dialog, while errors and saveQuestions
// record what the window showed.
class tst_FileCommands : public QObject {
    Q_OBJECT

private slots:
    void openCancelled();
    void openAsksAboutUnsavedChanges_data();
    void openAsksAboutUnsavedChanges();
    void openValidFileReplacesProgram();
    void openBadFileChangesNothing();
    void openMissingFile();
    void openShowsMarkersThatDoNotPair();
    void saveAsCancelled();
    void saveAsWritesTheFile();
    void saveAsIntoUnwritableFolder();
    void exitWithoutChangesClosesAtOnce();
    void exitAnswers_data();
    void exitAnswers();
    void exitSaveFailureKeepsWindow();
    void closeBoxAsks();
    void closeBoxAnswers_data();
    void closeBoxAnswers();
    void resetAloneAsksNothing();
    void exitSaveMatchesSaveAs();
    void fileFromOutside_data();
    void fileFromOutside();
    void exitAfterTuningAsks_data();
    void exitAfterTuningAsks();
    void titleNamesTheFileAndMarksChanges();
};

void tst_FileCommands::openCancelled()
{
    WindowFixture f;
    makeProgram(f);
    const LightProgram before = f.program();
    // "No" lets the open go on without saving; the empty open path then stands for a cancelled
    // file dialog, so the program is unchanged, still modified and no error is shown.
    f.hooks->saveAnswers = {QMessageBox::No};
    f.hooks->openPaths = {QString()};
    f.window->action(QStringLiteral("mnuFileOpen"))->trigger();
    QVERIFY(f.program().steps() == before.steps());
    QVERIFY(f.program().modified());
    QVERIFY(f.hooks->errors.isEmpty());
    QCOMPARE(f.hooks->saveQuestions, 1);
}

void tst_FileCommands::openAsksAboutUnsavedChanges_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("savePath"); // "" cancels the save dialog, "unwritable" fails
    QTest::addColumn<bool>("opens");
    QTest::addColumn<bool>("written");
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << QString() << false << false;
    QTest::newRow("no") << int(QMessageBox::No) << QString() << true << false;
    QTest::newRow("yes, saved") << int(QMessageBox::Yes) << QStringLiteral("kept.dat") << true << true;
    QTest::newRow("yes, save dialog cancelled") << int(QMessageBox::Yes) << QString() << false << false;
    QTest::newRow("yes, save failed") << int(QMessageBox::Yes) << QStringLiteral("unwritable") << false << false;
}

// The target file is written first and the unsaved program is built after it, so the save question
// is always asked once; the row decides whether the open happens at all.
void tst_FileCommands::openAsksAboutUnsavedChanges()
{
    QFETCH(int, answer);
    QFETCH(QString, savePath);
    QFETCH(bool, opens);
    QFETCH(bool, written);
    WindowFixture f;
    LightProgram other;
    other.placeColor(5, PaletteTile::led(2));
    const QString otherPath = f.dir.filePath(QStringLiteral("other.dat"));
    // writeProgramFile returns a false value on success, hence the negation.
    QVERIFY(!writeProgramFile(other, QFile::encodeName(otherPath).toStdString()));
    makeProgram(f);
    const LightProgram before = f.program();
    // Turns the row's savePath into a path: "unwritable" becomes the /proc path, empty stays empty
    // (a cancelled save dialog), and anything else becomes a file in the fixture's folder.
    const QString keptPath = savePath == QLatin1String("unwritable") ? unwritablePath()
                             : savePath.isEmpty()                    ? QString()
                                                                     : f.dir.filePath(savePath);
    f.hooks->saveAnswers = {QMessageBox::StandardButton(answer)};
    f.hooks->savePaths = {keptPath};
    f.hooks->openPaths = {otherPath};

    f.window->action(QStringLiteral("mnuFileOpen"))->trigger();

    QCOMPARE(f.hooks->saveQuestions, 1);
    // The file dialog comes only after the question has been settled.
    QCOMPARE(f.hooks->openPaths.empty(), opens);
    // The open either replaces the program with other, and the program is then unmodified, or
    // leaves it exactly as before and still modified.
    QCOMPARE(f.program().steps() == other.steps(), opens);
    QCOMPARE(f.program().steps() == before.steps(), !opens);
    QCOMPARE(f.program().modified(), !opens);
    // After a successful save, the file holds the program as it was before the open; after a
    // failed or cancelled save, no file exists at the given path.
    if (written)
        QCOMPARE(fileBytes(keptPath), imageBytes(before));
    else if (!keptPath.isEmpty())
        QVERIFY(!QFile::exists(keptPath));
}

void tst_FileCommands::openValidFileReplacesProgram()
{
    WindowFixture f;
    LightProgram saved;
    makeProgram(saved);
    const QString path = f.dir.filePath(QStringLiteral("saved.dat"));
    QVERIFY(!writeProgramFile(saved, QFile::encodeName(path).toStdString()));

    // The edit at step 10 makes the save question come; "No" drops it, so step 10 is blank again
    // after the open.
    f.document().apply({.kind = EditKind::PlaceColor, .at = 10, .tile = PaletteTile::led(3)});   // unsaved work, let go
    // The strip is scrolled far along, so the last check can show that opening a file scrolls back
    // to the start.
    f.window->stepStrip()->scrollBar()->setValue(5000);
    f.hooks->saveAnswers = {QMessageBox::No};
    f.hooks->openPaths = {path};
    QSignalSpy replaced(&f.document(), &ProgramDocument::replaced);
    QSignalSpy steps(&f.document(), &ProgramDocument::stepsChanged);
    f.window->action(QStringLiteral("mnuFileOpen"))->trigger();
    // Replayed aside, shown in one step: the window redraws the whole program
    // on replaced, once, and on nothing else.
    QCOMPARE(replaced.count(), 1);
    QCOMPARE(steps.count(), 0);
    QCOMPARE(f.hooks->saveQuestions, 1);
    QVERIFY(f.hooks->errors.isEmpty());
    QVERIFY(!f.program().modified());
    QVERIFY(f.program().steps() == saved.steps());
    StepStrip *strip = f.window->stepStrip();
    // The loaded steps show as the saved ones: red on step 0, "Blue" on step 1, time code 4 shown
    // as "2.0", the count "3" on the end marker, and nothing on step 10.
    QCOMPARE(strip->stepTile(0)->picture(), QStringLiteral("step-red"));
    QCOMPARE(strip->stepTile(1)->tag(), QStringLiteral("Blue"));
    QCOMPARE(strip->timeSpinner(1)->text(), QStringLiteral("2.0"));
    QCOMPARE(strip->markerPanel(1)->tag(), QStringLiteral("3"));
    QCOMPARE(strip->stepTile(10)->picture(), QStringLiteral("step-blank"));
    QCOMPARE(strip->scrollBar()->value(), 0);
}

void tst_FileCommands::openBadFileChangesNothing()
{
    WindowFixture f;
    makeProgram(f);
    const LightProgram before = f.program();
    const QString path = f.dir.filePath(QStringLiteral("short.dat"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Ten bytes make a file too short to read as a program, so the open must fail.
        file.write(QByteArray(10, '\x01'));
    }
    f.hooks->saveAnswers = {QMessageBox::No};
    f.hooks->openPaths = {path};
    // The window must be active before Ctrl+O is sent, or the shortcut would not reach it.
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QTest::keyClick(f.window.get(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(f.hooks->errors.size(), 1);
    QVERIFY(f.hooks->errors.constFirst().startsWith(QStringLiteral("Open Error : ")));
    // The message must carry text after its prefix, not the prefix alone.
    QVERIFY(f.hooks->errors.constFirst().size() > QStringLiteral("Open Error : ").size());
    QVERIFY(f.program().steps() == before.steps());
    QVERIFY(f.program().sensors() == before.sensors());
    QVERIFY(f.program().modified());
    QCOMPARE(f.window->stepStrip()->stepTile(0)->picture(), QStringLiteral("step-red"));
    QCOMPARE(f.window->stepStrip()->markerPanel(1)->tag(), QStringLiteral("3"));
}

void tst_FileCommands::openMissingFile()
{
    WindowFixture f;
    f.hooks->openPaths = {f.dir.filePath(QStringLiteral("nowhere.dat"))};
    f.window->action(QStringLiteral("mnuFileOpen"))->trigger();
    QCOMPARE(f.hooks->errors.size(), 1);
    // The description, then which file it was about.
    QCOMPARE(f.hooks->errors.constFirst(), QStringLiteral("Open Error : No such file or directory\n")
                                               + QDir::toNativeSeparators(f.dir.filePath(QStringLiteral("nowhere.dat"))));
}

void tst_FileCommands::openShowsMarkersThatDoNotPair()
{
    WindowFixture f;
    LightProgram paired;
    makeProgram(paired);
    // The bytes start as a paired program's image and are then altered so the markers no longer
    // pair.
    QByteArray bytes = imageBytes(paired);
    // The repeat end moves to step 1, where no end may stand; the start goes.
    bytes[49] = bytes[50];
    bytes[50] = 0;
    const QString path = f.dir.filePath(QStringLiteral("unpaired.dat"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    f.hooks->openPaths = {path};
    f.window->action(QStringLiteral("mnuFileOpen"))->trigger();
    QVERIFY(f.hooks->errors.isEmpty());
    // The light gets the marker, so the screen shows it, faded.
    StepStrip *strip = f.window->stepStrip();
    // The open raises no error, and the unpaired end marker shows faded with a tooltip that says
    // it is not paired.
    QCOMPARE(strip->markerPanel(0)->tag(), QStringLiteral("3"));
    QVERIFY(strip->markerPanel(0)->picture().has_value());
    QCOMPARE(strip->panelLook(0), RepeatMarker::Look::EndIcon);
    QVERIFY(strip->panelFaded(0));
    QCOMPARE(strip->markerPanel(0)->toolTip(), QStringLiteral("Repeat: 3 times (not paired)"));
    QVERIFY(!strip->markerPanel(1)->picture().has_value());
    // Rebuilding the image from the loaded program gives the altered bytes back, so the unpaired
    // marker is kept as it was read.
    QCOMPARE(imageBytes(f.program()), bytes);

    // A paired marker shows whole, and one time is "1 time".
    f.document().apply({.kind = EditKind::PlaceMarker, .at = 2, .tile = PaletteTile::repeatStart()});
    f.document().apply({.kind = EditKind::PlaceMarker, .at = 4, .tile = PaletteTile::repeatEnd()});
    QVERIFY(!strip->panelFaded(4));
    // A count of 1 reads "1 time", where the unpaired "3" reads "3 times".
    QCOMPARE(strip->markerPanel(4)->toolTip(), QStringLiteral("Repeat: 1 time"));
}

void tst_FileCommands::saveAsCancelled()
{
    WindowFixture f;
    makeProgram(f);
    // An empty save path stands for a cancelled save dialog: no error is shown and the program
    // stays modified.
    f.hooks->savePaths = {QString()};
    f.window->action(QStringLiteral("mnuFileSave"))->trigger();
    QVERIFY(f.program().modified());
    QVERIFY(f.hooks->errors.isEmpty());
}

void tst_FileCommands::saveAsWritesTheFile()
{
    WindowFixture f;
    makeProgram(f);
    const QString path = f.dir.filePath(QStringLiteral("out.dat"));
    f.hooks->savePaths = {path};
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    // Ctrl+S runs the same save as the menu's save item, which asks for a path through the hooks.
    QTest::keyClick(f.window.get(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!f.program().modified());
    QCOMPARE(fileBytes(path), imageBytes(f.program()));
    // The length is checked as well as the match, so the file's length for this program is pinned
    // to 76 bytes.
    QCOMPARE(fileBytes(path).size(), 76);
}

void tst_FileCommands::saveAsIntoUnwritableFolder()
{
    WindowFixture f;
    makeProgram(f);
    f.hooks->savePaths = {unwritablePath()};
    f.window->action(QStringLiteral("mnuFileSave"))->trigger();
    QCOMPARE(f.hooks->errors.size(), 1);
    QVERIFY(f.hooks->errors.constFirst().startsWith(QStringLiteral("Save Error : ")));
    // The message ends with a newline and the path that could not be written.
    QVERIFY(f.hooks->errors.constFirst().endsWith(QStringLiteral("\n") + unwritablePath()));
    QVERIFY(f.program().modified());
}

void tst_FileCommands::exitWithoutChangesClosesAtOnce()
{
    WindowFixture f;
    // An unchanged program closes at once, with no question, and the instance lock is let go.
    f.window->action(QStringLiteral("mnuFileClose"))->trigger();
    QCOMPARE(f.hooks->saveQuestions, 0);
    QVERIFY(!f.window->isVisible());
    QVERIFY(!f.window->holdsInstanceLock());
}

void tst_FileCommands::exitAnswers_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("giveSavePath");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("written");
    // Cancel, or Yes followed by a cancelled save dialog, keeps the window; Yes with a path saves
    // and closes; No closes without writing.
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << false << false << false;
    QTest::newRow("yes, save dialog cancelled") << int(QMessageBox::Yes) << false << false << false;
    QTest::newRow("yes, saved") << int(QMessageBox::Yes) << true << true << true;
    QTest::newRow("no") << int(QMessageBox::No) << false << true << false;
}

void tst_FileCommands::exitAnswers()
{
    QFETCH(int, answer);
    QFETCH(bool, giveSavePath);
    QFETCH(bool, closes);
    QFETCH(bool, written);
    WindowFixture f;
    makeProgram(f);
    const QString path = f.dir.filePath(QStringLiteral("exit.dat"));
    f.hooks->saveAnswers = {QMessageBox::StandardButton(answer)};
    f.hooks->savePaths = {giveSavePath ? path : QString()};
    f.window->action(QStringLiteral("mnuFileClose"))->trigger();
    // Asked once: Exit clears the flag before closing, so closing asks no more.
    QCOMPARE(f.hooks->saveQuestions, 1);
    QCOMPARE(!f.window->isVisible(), closes);
    // The instance lock is held for exactly as long as the window stays open.
    QCOMPARE(!f.window->holdsInstanceLock(), closes);
    QCOMPARE(QFile::exists(path), written);
    QCOMPARE(f.program().modified(), !closes);
}

void tst_FileCommands::exitSaveFailureKeepsWindow()
{
    WindowFixture f;
    makeProgram(f);
    f.hooks->saveAnswers = {QMessageBox::Yes};
    f.hooks->savePaths = {unwritablePath()};
    // Yes with a path that cannot be written shows one save error and keeps the window open with
    // its work modified.
    f.window->action(QStringLiteral("mnuFileClose"))->trigger();
    QVERIFY(f.window->isVisible());
    QCOMPARE(f.hooks->errors.size(), 1);
    QVERIFY(f.hooks->errors.constFirst().startsWith(QStringLiteral("Save Error : ")));
    QVERIFY(f.program().modified());

    // The close box keeps the window too, rather than losing the work.
    f.hooks->saveAnswers = {QMessageBox::Yes};
    f.hooks->savePaths = {unwritablePath()};
    // false means the close event was refused; the failed save adds a second error.
    QVERIFY(!f.window->close());
    QVERIFY(f.window->isVisible());
    QCOMPARE(f.hooks->errors.size(), 2);
}

void tst_FileCommands::closeBoxAsks()
{
    WindowFixture f;
    // Cancel to the question keeps the window open and the instance lock held.
    QTest::mouseClick(f.window->stepStrip()->stepTile(0), Qt::LeftButton);   // a press is a change
    f.hooks->saveAnswers = {QMessageBox::Cancel};
    QVERIFY(!f.window->close());
    QCOMPARE(f.hooks->saveQuestions, 1);
    QVERIFY(f.window->isVisible());
    QVERIFY(f.window->holdsInstanceLock());
}

void tst_FileCommands::closeBoxAnswers_data()
{
    // The close box uses the same rows as Exit, since the same answers must give the same
    // outcomes.
    exitAnswers_data();
}

void tst_FileCommands::closeBoxAnswers()
{
    QFETCH(int, answer);
    QFETCH(bool, giveSavePath);
    QFETCH(bool, closes);
    QFETCH(bool, written);
    WindowFixture f;
    makeProgram(f);
    // aboutToClose is counted so the test can check that it is emitted once when the window really
    // closes and never when it stays.
    QSignalSpy closing(f.window.get(), &MainWindow::aboutToClose);
    const QString path = f.dir.filePath(QStringLiteral("close.dat"));
    f.hooks->saveAnswers = {QMessageBox::StandardButton(answer)};
    f.hooks->savePaths = {giveSavePath ? path : QString()};
    QCOMPARE(f.window->close(), closes);
    QCOMPARE(f.hooks->saveQuestions, 1);
    QCOMPARE(QFile::exists(path), written);
    QCOMPARE(closing.count(), closes ? 1 : 0);
    QCOMPARE(!f.window->holdsInstanceLock(), closes);
}

void tst_FileCommands::resetAloneAsksNothing()
{
    WindowFixture f;
    // The reset item on a fresh program leaves nothing to ask about, so closing asks no question.
    f.window->action(QStringLiteral("mnuProgInit"))->trigger();
    QVERIFY(f.window->close());
    QCOMPARE(f.hooks->saveQuestions, 0);
}

void tst_FileCommands::exitSaveMatchesSaveAs()
{
    WindowFixture f;
    makeProgram(f);
    const QString saveAs = f.dir.filePath(QStringLiteral("saveas.dat"));
    const QString onExit = f.dir.filePath(QStringLiteral("onexit.dat"));
    // The first path answers Save As and the second answers the save made on Exit.
    f.hooks->savePaths = {saveAs, onExit};
    f.window->action(QStringLiteral("mnuFileSave"))->trigger();
    // The click marks the program modified again, so Exit asks; Yes then saves, and the file must
    // hold the same bytes as the Save As one.
    QTest::mouseClick(f.window->stepStrip()->stepTile(3), Qt::LeftButton);
    f.hooks->saveAnswers = {QMessageBox::Yes};
    f.window->action(QStringLiteral("mnuFileClose"))->trigger();
    QVERIFY(!f.window->isVisible());
    QCOMPARE(fileBytes(onExit), fileBytes(saveAs));
}

// kovra FILE and a file dropped from the file manager open as File > Open
// does: unsaved work is asked about first, a refused file changes nothing.
void tst_FileCommands::fileFromOutside_data()
{
    QTest::addColumn<bool>("dropped");
    QTest::addColumn<bool>("unsaved");
    QTest::addColumn<QString>("file");   // "good", "broken", "text.txt"
    QTest::addColumn<bool>("opened");
    // Each row says whether the file is dropped or named, whether there is unsaved work, which
    // file is used and whether it should open. "broken" is a .dat file holding text, and
    // "text.txt" is a file the window does not take as a program.
    QTest::newRow("named, good") << false << false << "good" << true;
    QTest::newRow("named, broken") << false << false << "broken" << false;
    QTest::newRow("named, unsaved work kept by Cancel") << false << true << "good" << false;
    QTest::newRow("dropped, good") << true << false << "good" << true;
    QTest::newRow("dropped, broken") << true << false << "broken" << false;
    QTest::newRow("dropped, unsaved work kept by Cancel") << true << true << "good" << false;
    QTest::newRow("dropped, not a program file") << true << false << "text.txt" << false;
}

void tst_FileCommands::fileFromOutside()
{
    QFETCH(bool, dropped);
    QFETCH(bool, unsaved);
    QFETCH(QString, file);
    QFETCH(bool, opened);
    WindowFixture f;
    LightProgram saved;
    makeProgram(saved);
    const QString good = f.dir.filePath(QStringLiteral("good.dat"));
    QVERIFY(!writeProgramFile(saved, QFile::encodeName(good).toStdString()));
    QString path = good;
    if (file != QLatin1String("good")) {
        // "broken" gets a .dat name, while "text.txt" keeps its own name; both hold the same text.
        path = f.dir.filePath(file == QLatin1String("broken") ? QStringLiteral("broken.dat") : file);
        QFile other(path);
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("not a program");
    }
    if (unsaved) {
        f.document().apply({.kind = EditKind::PlaceColor, .at = 10, .tile = PaletteTile::led(3)});
        // Cancel to the question keeps the unsaved work, so the file is not opened.
        f.hooks->saveAnswers = {QMessageBox::Cancel};
    }
    const LightProgram before = f.program();

    if (dropped) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        const QPoint centre = f.window->rect().center();
        QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f.window.get(), &enter);
        // The drag is accepted at enter for .dat files only; a refused .txt gets no drop, so it
        // changes nothing and shows no error.
        QCOMPARE(enter.isAccepted(), file != QLatin1String("text.txt"));
        if (enter.isAccepted()) {
            QDropEvent drop(QPointF(centre), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(f.window.get(), &drop);
            // Lets any work queued by the drop finish before the checks.
            QCoreApplication::processEvents();
        }
    } else {
        f.window->openFile(path);
    }

    // The question comes only with unsaved work; a fresh window's program is not modified.
    QCOMPARE(f.hooks->saveQuestions, unsaved ? 1 : 0);
    if (opened) {
        QVERIFY(f.program().sameContent(saved));
        QVERIFY(f.hooks->errors.isEmpty());
    } else {
        QVERIFY(f.program().sameContent(before));
        // Only the broken file shows an error; a refused drop or a cancelled question shows none.
        QCOMPARE(f.hooks->errors.size(), file == QLatin1String("broken") ? 1 : 0);
        if (!f.hooks->errors.isEmpty())
            QVERIFY(f.hooks->errors.constFirst().startsWith(QStringLiteral("Open Error : ")));
    }
}

// Pupils tune times and thresholds last: after any of these on an opened
// program, Exit asks, and Cancel keeps the window and the change.
void tst_FileCommands::exitAfterTuningAsks_data()
{
    QTest::addColumn<QString>("gesture");
    QTest::newRow("time up by key") << "time";
    QTest::newRow("light threshold by mouse") << "threshold";
    QTest::newRow("sound panel by Ctrl+B") << "panel";
    QTest::newRow("time change undone") << "undo";
}

void tst_FileCommands::exitAfterTuningAsks()
{
    // The program is opened from a saved file so it starts unmodified, then tuned in one way per
    // row.
    QFETCH(QString, gesture);
    WindowFixture f;
    LightProgram saved;
    makeProgram(saved);
    const QString path = f.dir.filePath(QStringLiteral("tuned.dat"));
    QVERIFY(!writeProgramFile(saved, QFile::encodeName(path).toStdString()));
    f.hooks->openPaths = {path};
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QTest::keyClick(f.window.get(), Qt::Key_O, Qt::ControlModifier);
    QVERIFY(f.program().sameContent(saved));
    QVERIFY(!f.program().modified());

    // The "undo" row makes the same time change first and undoes it below.
    if (gesture == QLatin1String("time") || gesture == QLatin1String("undo")) {
        QTest::keyClick(f.window->stepStrip()->timeSpinner(1)->spinButton(), Qt::Key_Up);
        QCOMPARE(f.program().step(1).timeCode, saved.step(1).timeCode + 1);
    } else if (gesture == QLatin1String("threshold")) {
        Slider *light = f.window->lightSensorPanel()->thresholdSlider();
        // A press and release two pixels in from the slider's right end move the light threshold
        // away from its saved value.
        QTest::mousePress(light, Qt::LeftButton, {}, QPoint(light->width() - 2, 2));
        QTest::mouseRelease(light, Qt::LeftButton, {}, QPoint(light->width() - 2, 2));
        QVERIFY(f.program().sensors().lightThreshold != saved.sensors().lightThreshold);
    } else {
        QTest::keyClick(f.window.get(), Qt::Key_B, Qt::ControlModifier);
        QVERIFY(f.program().sensors().soundPanelShown);
    }
    if (gesture == QLatin1String("undo")) {
        // The flag is cleared before undoing, so the check below shows that the undo itself marks
        // the program modified, even though the time code is back to its saved value.
        f.document().setModified(false);
        QTest::keyClick(f.window.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.program().step(1).timeCode, saved.step(1).timeCode);
    }
    const LightProgram tuned = f.program();
    QVERIFY(f.program().modified());

    // Cancel to Exit's question keeps the window and the tuned program.
    f.hooks->saveAnswers = {QMessageBox::Cancel};
    f.window->action(QStringLiteral("mnuFileClose"))->trigger();
    QCOMPARE(f.hooks->saveQuestions, 1);
    QVERIFY(f.window->isVisible());
    QVERIFY(f.program().sameContent(tuned));
}

// "Lumora" until a file is opened or saved, then the file's name with the
// modified mark while there are unsaved changes.
void tst_FileCommands::titleNamesTheFileAndMarksChanges()
{
    WindowFixture f;
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Lumora"));
    LightProgram saved;
    makeProgram(saved);
    const QString path = f.dir.filePath(QStringLiteral("lights.dat"));
    QVERIFY(!writeProgramFile(saved, QFile::encodeName(path).toStdString()));
    f.hooks->openPaths = {path};
    f.window->action(QStringLiteral("mnuFileOpen"))->trigger();
    QCOMPARE(f.window->windowTitle(), QStringLiteral("lights.dat[*] \u2013 Lumora"));
    QVERIFY(!f.window->isWindowModified());

    QTest::keyClick(f.window->stepStrip()->timeSpinner(1)->spinButton(), Qt::Key_Up);
    QVERIFY(f.window->isWindowModified());

    f.hooks->savePaths = {f.dir.filePath(QStringLiteral("second.dat"))};
    f.window->action(QStringLiteral("mnuFileSave"))->trigger();
    // After Save As the title names the new file and the modified mark is cleared.
    QCOMPARE(f.window->windowTitle(), QStringLiteral("second.dat[*] \u2013 Lumora"));
    QVERIFY(!f.window->isWindowModified());
}

QTEST_MAIN(tst_FileCommands)
#include "tst_filecommands.moc"
