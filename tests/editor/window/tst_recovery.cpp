// SPDX-License-Identifier: GPL-3.0-or-later
// Unsaved work survives a crash: a copy is kept a second after the last change
// (the timer's tick is called by hand here), removed by a save or a clean end,
// offered back at the next start after the editor was killed, and never
// shared by two editors. A copy that cannot be read is set aside with a word.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <csignal>

#include "editor/regions/picturebox.h"
#include "editor/window/recoveryfile.h"
#include "editor/regions/stepstrip.h"
#include "model/recoveryimage.h"
#include "programbytes.h"
#include "windowfixture.h"

using namespace kovra;

namespace {

// Each case drives a main window through WindowFixture and checks its RecoveryFile: an edit only
// marks a write as pending, writeNow stands in for the timer's tick and writes the copy under the
// fixture's state folder, and a save or a clean close removes that copy. Other cases first seed a
// state folder, either with leaveCopy or by killing a probe editor mid-run. They then open a
// fixture on that folder with a scripted restore answer and check how often the user was asked,
// what was loaded and what was set aside. keptIn reads a copy back so it can be compared with the
// live program through test::programBytes.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads a copy back into a fresh program; a missing or unopenable file becomes empty bytes, which
// loadRecoveryImage receives like any other input.
LightProgram keptIn(const QString &path)
{
    const QByteArray bytes = fileBytes(path);
    LightProgram kept;
    if (loadRecoveryImage(kept, std::span(reinterpret_cast<const std::uint8_t *>(bytes.constData()),
                                          std::size_t(bytes.size()))))
        kept.setModified(false);   // refused: tell by modified
    return kept;
}

// Plants a copy under the name unsaved-1.kovra, which unreadableCopyIsSetAside later expects to be
// gone; mkpath is needed because a fresh temporary folder has no state folder yet.
void leaveCopy(const QString &folder, const QByteArray &bytes)
{
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath(QStringLiteral("unsaved-1.kovra")));
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot leave a copy");
    file.write(bytes);
}

} // namespace

// QTest runs each private slot as one case, and runs unreadableCopyIsSetAside once for each row
// its _data slot adds.
class tst_Recovery : public QObject {
    Q_OBJECT

private slots:
    void keptASecondAfterAnEdit();
    void savedWorkNeedsNoCopy();
    void cleanExitLeavesNoCopy();
    void offeredAfterTheEditorWasKilled();
    void discardThrowsTheCopyAway();
    void twoEditorsNeverShare();
    void unreadableCopyIsSetAside_data();
    void unreadableCopyIsSetAside();
    void nothingOfferedOnAFreshStart();
};

void tst_Recovery::keptASecondAfterAnEdit()
{
    WindowFixture f;
    RecoveryFile &recovery = f.window->recoveryFile();
    // A freshly opened window has nothing pending, so the pending flag seen after the drop comes
    // from that edit alone.
    QVERIFY(!recovery.writePending());
    QVERIFY(dropTile(f.window->stepStrip()->stepTile(3), PaletteTile::forColor(LightColor::Green)));
    // Not at once: a second after the last change.
    QVERIFY(recovery.writePending());
    // Pending but not yet written: the file appears only once writeNow runs, which here takes the
    // place of the one-second timer.
    QVERIFY(!QFile::exists(recovery.path()));
    QSignalSpy written(&recovery, &RecoveryFile::written);
    recovery.writeNow();
    QCOMPARE(written.count(), 1);
    QVERIFY(QFile::exists(recovery.path()));
    QVERIFY(recovery.path().startsWith(f.dir.filePath(QStringLiteral("state"))));
    QCOMPARE(test::programBytes(keptIn(recovery.path())), test::programBytes(f.program()));
    // The copy can hold unsaved work, so only its owner may read or write it; the User bits appear
    // beside the Owner bits because the test process owns the file.
    QVERIFY(QFile::permissions(recovery.path()) == (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser));

    // A further change restarts the wait and then replaces the copy whole.
    f.document().apply({.kind = EditKind::SetTimeCode, .at = 3, .value = 9});
    QVERIFY(recovery.writePending());
    recovery.writeNow();
    // Step 3 now reads time code 9, so the second write replaced the earlier copy instead of
    // leaving the older program in it.
    QCOMPARE(keptIn(recovery.path()).step(3).timeCode, 9);
}

void tst_Recovery::savedWorkNeedsNoCopy()
{
    WindowFixture f;
    RecoveryFile &recovery = f.window->recoveryFile();
    f.document().apply({.kind = EditKind::PlaceColor, .at = 0, .tile = PaletteTile::forColor(LightColor::Red)});
    recovery.writeNow();
    QVERIFY(QFile::exists(recovery.path()));
    f.hooks->savePaths = {f.dir.filePath(QStringLiteral("saved.dat"))};
    // The save goes to the path scripted in hooks->savePaths instead of asking through a dialog.
    f.window->action(QStringLiteral("mnuFileSave"))->trigger();
    QVERIFY(!f.program().modified());
    // A successful save clears the modified flag, deletes the copy and drops the pending write, so
    // nothing is written again after it.
    QVERIFY(!QFile::exists(recovery.path()));
    QVERIFY(!recovery.writePending());
}

void tst_Recovery::cleanExitLeavesNoCopy()
{
    WindowFixture f;
    RecoveryFile &recovery = f.window->recoveryFile();
    f.document().apply({.kind = EditKind::PlaceColor, .at = 0, .tile = PaletteTile::forColor(LightColor::Red)});
    recovery.writeNow();
    const QString kept = recovery.path();
    QVERIFY(QFile::exists(kept));
    // Asked, and Cancel keeps both the window and the copy.
    f.hooks->saveAnswers = {QMessageBox::Cancel, QMessageBox::No};
    QVERIFY(!f.window->close());
    QVERIFY(QFile::exists(kept));
    // The second scripted answer, No, closes without saving; that counts as a clean end, so the
    // copy is deleted.
    QVERIFY(f.window->close());
    QVERIFY(!QFile::exists(kept));
}

void tst_Recovery::offeredAfterTheEditorWasKilled()
{
    QTemporaryDir dir;
    const QString state = dir.filePath(QStringLiteral("state"));
    QProcess editor;
    editor.start(QStringLiteral(KOVRA_RECOVERY_PROBE), {dir.filePath(QStringLiteral("probe.lock")), state});
    QVERIFY(editor.waitForStarted(20000));
    QByteArray line;
    // Output can arrive in pieces, so reading goes on until a whole line has arrived or 20 seconds
    // pass with nothing new.
    while (!line.contains('\n') && editor.waitForReadyRead(20000))
        line += editor.readAllStandardOutput();
    QVERIFY2(line.startsWith("written "), line.constData());
    // mid(8) skips the eight characters of "written "; the rest is the probe's program in hex.
    const QByteArray shown = QByteArray::fromHex(line.mid(8).trimmed());
    ::kill(static_cast<pid_t>(editor.processId()), SIGKILL);
    QVERIFY(editor.waitForFinished(20000));
    QCOMPARE(editor.exitStatus(), QProcess::CrashExit);

    // Accepting the one offered copy loads it as unsaved work: the program is modified, the window
    // is marked, and there is no notice because the copy read cleanly.
    WindowFixture f(true, state, [](TestHooks &hooks) { hooks.restoreAnswers = {true}; });
    QCOMPARE(f.hooks->restoreQuestions, 1);
    QCOMPARE(test::programBytes(f.program()), shown);
    QVERIFY(f.program().modified());
    QVERIFY(f.window->isWindowModified());
    QVERIFY(f.hooks->notices.isEmpty());
    // Still unsaved: Exit asks.
    f.hooks->saveAnswers = {QMessageBox::Cancel};
    f.window->action(QStringLiteral("mnuFileClose"))->trigger();
    QCOMPARE(f.hooks->saveQuestions, 1);
    QVERIFY(f.window->isVisible());
}

void tst_Recovery::discardThrowsTheCopyAway()
{
    QTemporaryDir dir;
    const QString state = dir.filePath(QStringLiteral("state"));
    LightProgram left;
    left.placeColor(5, PaletteTile::forColor(LightColor::Blue));
    const auto image = buildRecoveryImage(left);
    leaveCopy(state, QByteArray(reinterpret_cast<const char *>(image.data()), qsizetype(image.size())));

    WindowFixture f(true, state, [](TestHooks &hooks) { hooks.restoreAnswers = {false}; });
    QCOMPARE(f.hooks->restoreQuestions, 1);
    // Declining keeps the blank start-up program and deletes the copy; the *.kovra* pattern also
    // matches longer names, so a set-aside file would fail this check too.
    QVERIFY(f.program().step(5).isEmpty());
    QVERIFY(!f.program().modified());
    QVERIFY(QDir(state).entryList({QStringLiteral("*.kovra*")}, QDir::Files).isEmpty());

    WindowFixture again(true, state);
    QCOMPARE(again.hooks->restoreQuestions, 0);
}

void tst_Recovery::twoEditorsNeverShare()
{
    QTemporaryDir dir;
    const QString state = dir.filePath(QStringLiteral("state"));
    WindowFixture first(false, state);
    first.document().apply({.kind = EditKind::PlaceColor, .at = 0, .tile = PaletteTile::forColor(LightColor::Red)});
    first.window->recoveryFile().writeNow();

    // The second editor finds the first one's copy in use: not offered, not written over.
    WindowFixture second(false, state);
    QCOMPARE(second.hooks->restoreQuestions, 0);
    second.document().apply({.kind = EditKind::PlaceColor, .at = 0, .tile = PaletteTile::forColor(LightColor::Yellow)});
    second.window->recoveryFile().writeNow();
    // Each editor writes its own file, and each file holds only its own editor's program: red at
    // step 0 in the first, yellow in the second.
    QVERIFY(first.window->recoveryFile().path() != second.window->recoveryFile().path());
    QCOMPARE(test::programBytes(keptIn(first.window->recoveryFile().path())), test::programBytes(first.program()));
    QCOMPARE(test::programBytes(keptIn(second.window->recoveryFile().path())),
             test::programBytes(second.program()));
}

void tst_Recovery::unreadableCopyIsSetAside_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    // Sixteen characters of text, line end included, then two more bytes, 18 in all.
    QTest::newRow("cut short") << QByteArray("KOVRA-RECOVERY1\n\x01\x02", 18);
    // The length is exactly kRecoveryImageSize but every byte is 'x', so only the content makes
    // this copy unreadable.
    QTest::newRow("someone else's") << QByteArray(int(kRecoveryImageSize), 'x');
}

void tst_Recovery::unreadableCopyIsSetAside()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString state = dir.filePath(QStringLiteral("state"));
    leaveCopy(state, bytes);

    WindowFixture f(true, state, [](TestHooks &hooks) { hooks.restoreAnswers = {true}; });
    // Even an unreadable copy is offered once; accepting it loads nothing and brings exactly one
    // notice.
    QCOMPARE(f.hooks->restoreQuestions, 1);
    QCOMPARE(f.hooks->notices.size(), 1);
    const QString setAside = f.window->recoveryFile().setAsidePath();
    QVERIFY(!setAside.isEmpty());
    // The notice names the set-aside file the way the user sees it, hence the native-separator
    // form of the path.
    QVERIFY2(f.hooks->notices.constFirst().contains(QDir::toNativeSeparators(setAside)),
             qPrintable(f.hooks->notices.constFirst()));
    QCOMPARE(fileBytes(setAside), bytes);
    // Setting aside moves the bytes unchanged and frees the original name.
    QVERIFY(!QFile::exists(QDir(state).filePath(QStringLiteral("unsaved-1.kovra"))));
    // Nothing of it was loaded.
    QCOMPARE(test::programBytes(f.program()), test::programBytes(LightProgram()));
    QVERIFY(!f.program().modified());
}

void tst_Recovery::nothingOfferedOnAFreshStart()
{
    WindowFixture f;
    QCOMPARE(f.hooks->restoreQuestions, 0);
    // A fresh start asks nothing, yet the copy's path is already chosen before anything has been
    // written.
    QVERIFY(!f.window->recoveryFile().path().isEmpty());
}

// QTEST_MAIN builds the application object and runs the slots; because Q_OBJECT is declared in
// this .cpp, its moc output is included on the next line.
QTEST_MAIN(tst_Recovery)
#include "tst_recovery.moc"
