// SPDX-License-Identifier: GPL-3.0-or-later
// A second copy of the editor ends silently while the first runs, and a lock
// left by a copy that crashed is taken over. The lock lives in the user's
// runtime folder, here a private temporary one.

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

#include "editor/window/mainwindow.h"
#include "editor/window/singleinstanceguard.h"
#include "windowfixture.h"

using namespace kovra;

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

private:
    QProcess *startProbe();
    QTemporaryDir m_runtime;
};

void tst_SingleInstance::initTestCase()
{
    QVERIFY(m_runtime.isValid());
    QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
}

QProcess *tst_SingleInstance::startProbe()
{
    auto *probe = new QProcess(this);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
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
    QVERIFY(!second.acquire());
    first.release();
    QVERIFY(second.acquire());
}

void tst_SingleInstance::unusableLockFolderStillStarts()
{
    SingleInstanceGuard guard(QStringLiteral("/proc/kovra-no-such-folder/Kovra.lock"));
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
    QCOMPARE(second->exitCode(), 3);
    const QByteArray out = second->readAllStandardOutput();
    QVERIFY(out.contains("refused"));
    QVERIFY(!out.contains("device-check"));

    // The first copy is undisturbed and lets go when it ends.
    QCOMPARE(first->state(), QProcess::Running);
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
    QVERIFY(QFile::exists(SingleInstanceGuard::defaultPath()));   // left behind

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
    QCOMPARE(editor.exitStatus(), QProcess::NormalExit);
    QCOMPARE(editor.exitCode(), 0);
    QCOMPARE(first->state(), QProcess::Running);
    first->closeWriteChannel();
    QVERIFY(first->waitForFinished(20000));
#else
    QSKIP("the kovra program is not built");
#endif
}

QTEST_MAIN(tst_SingleInstance)
#include "tst_singleinstance.moc"
