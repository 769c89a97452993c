// SPDX-License-Identifier: GPL-3.0-or-later
#include "linkworker.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMutex>

#include "link/portsession.h"

namespace kovra {

namespace {

// Threads of workers already gone, still closing their port.
QMutex retiringLock;
// Guarded by retiringLock, since both the post routine and each thread's finished handler change
// it.
QList<QThread *> retiring;

void waitForRetiringThreads()
{
    // Runs once at application teardown; each thread gets up to five seconds, and one still
    // running after that is not deleted, only dropped from the list.
    const QMutexLocker locker(&retiringLock);
    for (QThread *thread : std::as_const(retiring)) {
        thread->wait(QDeadlineTimer(5000));
        if (thread->isFinished())
            delete thread;
    }
    retiring.clear();
}

void retire(QThread *thread)
{
    const QMutexLocker locker(&retiringLock);
    // A static's initializer runs once, so the post routine is registered at most once however
    // many workers retire.
    static const bool registered = [] {
        qAddPostRoutine(waitForRetiringThreads);
        return true;
    }();
    Q_UNUSED(registered);
    retiring.append(thread);
    // The thread object is deleted only if it is still listed: once waitForRetiringThreads has
    // cleared the list, removeOne fails and the thread is not deleted twice.
    QObject::connect(thread, &QThread::finished, thread, [thread] {
        const QMutexLocker locker(&retiringLock);
        if (retiring.removeOne(thread))
            thread->deleteLater();
    });
}

} // namespace

LinkWorker::LinkWorker(QObject *parent)
    : QObject(parent)
{
}

LinkWorker::~LinkWorker()
{
    // No request ever came, so no thread or session was created.
    if (!m_session)
        return;
    // The session's port and timers belong to the worker's thread: they are
    // closed and destroyed there, and the thread then ends; nobody waits here.
    disconnect(m_session, nullptr, this, nullptr);
    QThread *thread = m_thread;
    retire(thread);
    // Queued into the session's thread: the session is deleted there, then quit() ends the event
    // loop, which emits finished and lets the retire handler delete the thread.
    QMetaObject::invokeMethod(m_session, [session = m_session, thread] {
        delete session;
        thread->quit();
    }, Qt::QueuedConnection);
}

void LinkWorker::startThread()
{
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("kovra-link"));
    m_session = new PortSession;
    m_session->moveToThread(m_thread);
    connect(m_session, &PortSession::programWritten, this, &LinkWorker::programWritten);
    // The id leaves m_outstanding before finished is emitted, so a slot that calls busy() already
    // sees this exchange as ended.
    connect(m_session, &PortSession::finished, this, [this](int id, const ExchangeResult &result) {
        m_outstanding.remove(id);
        emit finished(id, result);
    });
    connect(m_session, &PortSession::exchangeFailed, this, &LinkWorker::exchangeFailed);
    connect(&m_session->serialPort(), &SerialPort::configurationRefused, this, &LinkWorker::configurationRefused);
    connect(&m_session->serialPort(), &SerialPort::portOpened, this, &LinkWorker::portOpened);
    // m_lingering mirrors the session; settled is emitted only when lingering turns false.
    connect(m_session, &PortSession::lingeringChanged, this, [this](bool lingering) {
        m_lingering = lingering;
        if (!lingering)
            emit settled();
    });
    m_thread->start();
}

int LinkWorker::request(ExchangeKind kind, const QString &portName, const QString &settings,
                        const QByteArray &programFrame)
{
    if (!m_session)
        startThread();
    // Ids start at 1 and only grow, so 0 never names a request; the monitor relies on 0 meaning
    // none.
    const ExchangeRequest request{m_nextId++, kind, portName, settings, programFrame};
    m_outstanding.insert(request.id);
    // The request is captured by value and run by the session in the worker's thread, through its
    // event loop.
    QMetaObject::invokeMethod(m_session, [session = m_session, request] { session->run(request); },
                              Qt::QueuedConnection);
    return request.id;
}

void LinkWorker::abort(int id)
{
    // An id that already finished, or was never issued, is ignored.
    if (!m_session || !m_outstanding.contains(id))
        return;
    QMetaObject::invokeMethod(m_session, [session = m_session, id] { session->abort(id); }, Qt::QueuedConnection);
}

} // namespace kovra
