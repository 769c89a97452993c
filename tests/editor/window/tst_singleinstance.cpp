// SPDX-License-Identifier: GPL-3.0-or-later
// A second copy of the editor ends silently while the first runs, and a lock
// left by a copy that crashed is taken over. The lock lives in the user's
// runtime folder, here a private temporary one.

#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <csignal>
#include <cstring>
#include <future>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "editor/window/instancechannel.h"
#include "editor/window/mainwindow.h"
#include "editor/window/singleinstanceguard.h"
#include "model/programfile.h"
#include "testhooks.h"
#include "windowfixture.h"

using namespace kovra;

// Checks that only one editor holds the lock in the runtime folder, and that a later copy either
// stops or hands its file to the running one. initTestCase must run first: it points
// XDG_RUNTIME_DIR at a private owner-only folder, which SingleInstanceGuard::defaultPath and every
// child process then share. Guard and channel cases run inside this process. The others start
// either a probe (KOVRA_INSTANCE_PROBE), which prints "started" or "refused" and is ended by
// closing its input, or the real editor (KOVRA_EDITOR_BINARY) as a second copy while a MainWindow
// in this process acts as the first. Cases that need the real editor are skipped when it is not
// built.
class tst_SingleInstance : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void lockIsInTheRuntimeFolder();
    void guardInOneProcess();
    void unusableLockFolderStillStarts();
    void refusedWindowStopsBeforeTheDeviceCheck();
    void secondProcessEndsSilently();
    void crashedCopyIsTakenOver();
    void realEditorEndsSilently();
    void secondEditorHandsItsFileOver_data();
    void secondEditorHandsItsFileOver();
    void secondEditorWithoutAFileRaisesTheFirst();
    void fileNotTakenIsSaid();
    void channelIsPrivateAndNotHeldByAQuietCopy();

private:
    QProcess *startProbe();
    // The real editor as a second copy, with the arguments given; run while
    // this process's event loop serves the first copy.
    bool runSecondEditor(const QStringList &arguments, int &exitCode, QByteArray *errors = nullptr);
    QTemporaryDir m_runtime;
};

void tst_SingleInstance::initTestCase()
{
    QVERIFY(m_runtime.isValid());
    // QStandardPaths expects the runtime folder to be owner-only (0700), so the folder is narrowed
    // before XDG_RUNTIME_DIR points at it; qputenv makes the setting apply both to defaultPath
    // here and to every child process.
    QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
}

QProcess *tst_SingleInstance::startProbe()
{
    // The probe is parented to the test object, so it is deleted along with it even when a check
    // fails part way through a case.
    auto *probe = new QProcess(this);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    // The offscreen platform lets the probe run without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    probe->setProcessEnvironment(env);
    probe->start(QStringLiteral(KOVRA_INSTANCE_PROBE), {});
    return probe;
}

void tst_SingleInstance::lockIsInTheRuntimeFolder()
{
    QCOMPARE(SingleInstanceGuard::defaultPath(), m_runtime.filePath(QStringLiteral("Kovra.lock")));
}

void tst_SingleInstance::guardInOneProcess()
{
    const QString path = m_runtime.filePath(QStringLiteral("one.lock"));
    SingleInstanceGuard first(path);
    SingleInstanceGuard second(path);
    QVERIFY(first.acquire());
    // Two guards in one process still shut each other out, so the lock belongs to a guard rather
    // than to a process; release frees it at once.
    QVERIFY(!second.acquire());
    first.release();
    QVERIFY(second.acquire());
}

void tst_SingleInstance::unusableLockFolderStillStarts()
{
    SingleInstanceGuard guard(QStringLiteral("/proc/kovra-no-such-folder/Kovra.lock"));
    // A lock folder that cannot be made must not stop the editor: acquire still reports success,
    // while isHeld being false shows that no lock was taken.
    QVERIFY(guard.acquire());
    QVERIFY(!guard.isHeld());
}

void tst_SingleInstance::refusedWindowStopsBeforeTheDeviceCheck()
{
    const QString path = m_runtime.filePath(QStringLiteral("window.lock"));
    SingleInstanceGuard holder(path);
    QVERIFY(holder.acquire());
    MainWindow window(nullptr, path);
    int checks = 0;
    window.setStartupDeviceCheck([&checks] { ++checks; });
    // With the lock already held, startUp refuses before the device check runs or the window is
    // shown, and the refused window leaves the holder's lock in place.
    QVERIFY(!window.startUp());
    QCOMPARE(checks, 0);
    QVERIFY(!window.isVisible());
    QVERIFY(holder.isHeld());
}

void tst_SingleInstance::secondProcessEndsSilently()
{
    QProcess *first = startProbe();
    QVERIFY(first->waitForReadyRead(20000));
    QVERIFY(first->readAllStandardOutput().contains("started"));

    QProcess *second = startProbe();
    QVERIFY(second->waitForFinished(20000));
    // A refused probe exits with code 3 and prints "refused", and it never reaches the device
    // check.
    QCOMPARE(second->exitCode(), 3);
    const QByteArray out = second->readAllStandardOutput();
    QVERIFY(out.contains("refused"));
    QVERIFY(!out.contains("device-check"));

    // The first copy is undisturbed and lets go when it ends.
    QCOMPARE(first->state(), QProcess::Running);
    // Closing its input tells the probe to end; exit code 0 is a normal shutdown that releases the
    // lock, which the third probe's "started" confirms.
    first->closeWriteChannel();
    QVERIFY(first->waitForFinished(20000));
    QCOMPARE(first->exitCode(), 0);
    QProcess *third = startProbe();
    QVERIFY(third->waitForReadyRead(20000));
    QVERIFY(third->readAllStandardOutput().contains("started"));
    third->closeWriteChannel();
    QVERIFY(third->waitForFinished(20000));
}

void tst_SingleInstance::crashedCopyIsTakenOver()
{
    QProcess *first = startProbe();
    QVERIFY(first->waitForReadyRead(20000));
    ::kill(static_cast<pid_t>(first->processId()), SIGKILL);
    QVERIFY(first->waitForFinished(20000));
    // SIGKILL skips all cleanup, so the lock file is left on disk.
    QVERIFY(QFile::exists(SingleInstanceGuard::defaultPath()));   // left behind

    // The leftover file alone does not refuse the next start, because the dead copy's lock is
    // taken over.
    QProcess *next = startProbe();
    QVERIFY(next->waitForReadyRead(20000));
    QVERIFY(next->readAllStandardOutput().contains("started"));
    next->closeWriteChannel();
    QVERIFY(next->waitForFinished(20000));
}

void tst_SingleInstance::realEditorEndsSilently()
{
#ifdef KOVRA_EDITOR_BINARY
    QProcess *first = startProbe();
    QVERIFY(first->waitForReadyRead(20000));
    QProcess editor;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    editor.setProcessEnvironment(env);
    editor.start(QStringLiteral(KOVRA_EDITOR_BINARY), {});
    QVERIFY(editor.waitForFinished(20000));
    // A refused real editor ends normally with code 0, not as an error, and the first copy keeps
    // running.
    QCOMPARE(editor.exitStatus(), QProcess::NormalExit);
    QCOMPARE(editor.exitCode(), 0);
    QCOMPARE(first->state(), QProcess::Running);
    first->closeWriteChannel();
    QVERIFY(first->waitForFinished(20000));
#else
    QSKIP("the kovra program is not built");
#endif
}

bool tst_SingleInstance::runSecondEditor(const QStringList &arguments, int &exitCode, QByteArray *errors)
{
#ifdef KOVRA_EDITOR_BINARY
    QProcess editor;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    editor.setProcessEnvironment(env);
    // The spy's wait runs this process's event loop, so a first window living in this process can
    // answer the hand-over while the second copy runs; waitForFinished would block that loop.
    QSignalSpy finished(&editor, &QProcess::finished);
    editor.start(QStringLiteral(KOVRA_EDITOR_BINARY), arguments);
    // A false result means the copy did not end within 30 seconds; without KOVRA_EDITOR_BINARY the
    // method returns false at once.
    if (!finished.wait(30000))
        return false;
    // A crash is reported as -1, so it cannot be mistaken for a normal exit code.
    exitCode = editor.exitStatus() == QProcess::NormalExit ? editor.exitCode() : -1;
    if (errors)
        *errors = editor.readAllStandardError();
    return true;
#else
    Q_UNUSED(arguments);
    Q_UNUSED(exitCode);
    Q_UNUSED(errors);
    return false;
#endif
}

// "Open with Kovra" while the editor runs: the running window takes the file,
// asking about unsaved work first as File > Open does.
void tst_SingleInstance::secondEditorHandsItsFileOver_data()
{
    QTest::addColumn<bool>("unsaved");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("opened");
    // In the row with nothing unsaved the file opens without any question; in an unsaved row, No
    // gives the work up for the file, while Cancel keeps the work and leaves the file unopened,
    // yet the second copy still exits with 0.
    QTest::newRow("nothing unsaved") << false << int(QMessageBox::Cancel) << true;
    QTest::newRow("unsaved, No") << true << int(QMessageBox::No) << true;
    QTest::newRow("unsaved, Cancel keeps the work") << true << int(QMessageBox::Cancel) << false;
}

void tst_SingleInstance::secondEditorHandsItsFileOver()
{
#ifndef KOVRA_EDITOR_BINARY
    QSKIP("the kovra program is not built");
#endif
    QFETCH(bool, unsaved);
    QFETCH(int, answer);
    QFETCH(bool, opened);
    QTemporaryDir files;
    // The window takes ownership of the hooks, so a raw pointer is kept to script answers and read
    // counts; it stays valid for as long as first lives.
    auto owned = std::make_unique<TestHooks>();
    TestHooks *hooks = owned.get();
    MainWindow first(std::move(owned), SingleInstanceGuard::defaultPath());
    first.setRecoveryFolder(files.filePath(QStringLiteral("state")));
    first.setStartupDeviceCheck([] {});
    // startUp must succeed so that this window holds the default lock the second copy will find.
    QVERIFY(first.startUp());
    first.show();
    if (unsaved)
        first.document().apply({.kind = EditKind::PlaceColor, .at = 7, .tile = PaletteTile::led(2)});
    hooks->saveAnswers = {QMessageBox::StandardButton(answer)};
    const LightProgram before = first.program();

    LightProgram saved;
    saved.placeColor(0, PaletteTile::led(1));
    saved.placeColor(1, PaletteTile::led(4));
    saved.setTimeCode(1, 8);
    // A name with a space and a line end still reaches the first copy whole.
    const QString path = files.filePath(QStringLiteral("class 3\nlights.dat"));
    // writeProgramFile gives a false value on success, hence the negation.
    QVERIFY(!writeProgramFile(saved, QFile::encodeName(path).toStdString()));

    int exitCode = -2;
    // The path is passed as a single argument, so the space and the line end reach the second copy
    // intact.
    QVERIFY(runSecondEditor({path}, exitCode));
    QCOMPARE(exitCode, 0);
    // The hand-over is answered first and acted on just after.
    QTRY_VERIFY(opened ? first.program().sameContent(saved) : hooks->saveQuestions == 1);
    // The save question comes only when there was unsaved work: once in each unsaved row and not
    // at all in the other.
    QCOMPARE(hooks->saveQuestions, unsaved ? 1 : 0);
    if (!opened)
        QVERIFY(first.program().sameContent(before));
    QVERIFY(hooks->errors.isEmpty());
}

void tst_SingleInstance::secondEditorWithoutAFileRaisesTheFirst()
{
#ifndef KOVRA_EDITOR_BINARY
    QSKIP("the kovra program is not built");
#endif
    QTemporaryDir files;
    auto owned = std::make_unique<TestHooks>();
    MainWindow first(std::move(owned), SingleInstanceGuard::defaultPath());
    first.setRecoveryFolder(files.filePath(QStringLiteral("state")));
    first.setStartupDeviceCheck([] {});
    QVERIFY(first.startUp());
    // The window is minimized so that the raise can be seen.
    first.showMinimized();
    int exitCode = -2;
    QVERIFY(runSecondEditor({}, exitCode));
    QCOMPARE(exitCode, 0);
    // The second copy brought no file, so its request only restores the window; QTRY_VERIFY keeps
    // processing events until that happens, and the program stays blank.
    QTRY_VERIFY(!first.isMinimized());
    QVERIFY(first.program().sameContent(LightProgram()));
}

// A running copy that does not take the file (here only the lock is held):
// the second copy says so and fails, rather than ending as if it had opened it.
void tst_SingleInstance::fileNotTakenIsSaid()
{
#ifndef KOVRA_EDITOR_BINARY
    QSKIP("the kovra program is not built");
#endif
    // Only the lock is taken and no window is listening, so the second copy finds the editor
    // running but nothing there to take the file.
    SingleInstanceGuard holder(SingleInstanceGuard::defaultPath());
    QVERIFY(holder.acquire());
    QTemporaryDir files;
    const QString path = files.filePath(QStringLiteral("lost.dat"));
    LightProgram saved;
    QVERIFY(!writeProgramFile(saved, QFile::encodeName(path).toStdString()));
    int exitCode = -2;
    QByteArray errors;
    QVERIFY(runSecondEditor({path}, exitCode, &errors));
    QVERIFY(exitCode != 0);
    // The error names the file by its encoded path, so the user learns which file was not opened.
    QVERIFY2(errors.contains(QFile::encodeName(path)), errors.constData());
}

// The hand-over socket itself: only its user may connect, a copy that
// connects and says nothing keeps no other from being heard, and closing
// removes the socket.
void tst_SingleInstance::channelIsPrivateAndNotHeldByAQuietCopy()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Kovra.socket"));
    InstanceChannel channel;
    QVERIFY(channel.listen(path));
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                      | QFile::WriteOther | QFile::ExeOther;
    // The socket has no group or other bits set, so only its user may connect.
    QCOMPARE(QFileInfo(path).permissions() & others, QFile::Permissions());

    const int quiet = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(quiet >= 0);
    // address{} zero-fills the structure, so the copied name stays NUL-terminated as long as it is
    // shorter than sun_path.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
    // This client connects and never writes anything; the hand-over below must still be served
    // despite it.
    QCOMPARE(::connect(quiet, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);

    QSignalSpy raised(&channel, &InstanceChannel::raiseRequested);
    // handOver blocks, so it runs on another thread while this thread's event loop serves the
    // channel; the empty name asks only for a raise.
    auto answered = std::async(std::launch::async, [path] { return InstanceChannel::handOver(path, QString(), 3000); });
    // QTRY_VERIFY keeps processing events while it polls the future, and the channel needs those
    // events in order to answer.
    QTRY_VERIFY(answered.wait_for(std::chrono::seconds(0)) == std::future_status::ready);
    QVERIFY(answered.get());
    QCOMPARE(raised.count(), 1);
    ::close(quiet);

    channel.close();
    QVERIFY(!QFileInfo::exists(path));
    // Once the channel is closed its socket file is gone, and a hand-over fails instead of being
    // heard.
    QVERIFY(!InstanceChannel::handOver(path, QString(), 1000));
}

// QTEST_MAIN builds the application object the windows need, and the moc output for this .cpp's
// Q_OBJECT class is included below.
QTEST_MAIN(tst_SingleInstance)
#include "tst_singleinstance.moc"
