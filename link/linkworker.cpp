// SPDX-License-Identifier: GPL-3.0-or-later
#include "linkworker.h"

#include "link/portsession.h"

namespace kovra {

LinkWorker::LinkWorker(QObject *parent)
    : QObject(parent)
{
    m_thread.setObjectName(QStringLiteral("kovra-link"));
}

LinkWorker::~LinkWorker()
{
    if (!m_session)
        return;
    // The session's port and timer belong to the worker's thread: they are
    // closed and destroyed there, before the thread ends.
    QMetaObject::invokeMethod(m_session, [session = m_session] { delete session; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

void LinkWorker::startThread()
{
    m_session = new PortSession;
    m_session->moveToThread(&m_thread);
    connect(m_session, &PortSession::programWritten, this, &LinkWorker::programWritten);
    connect(m_session, &PortSession::finished, this, [this](int id, const ExchangeResult &result) {
        m_outstanding.remove(id);
        emit finished(id, result);
    });
    connect(m_session, &PortSession::exchangeFailed, this, &LinkWorker::exchangeFailed);
    connect(&m_session->serialPort(), &SerialPort::configurationRefused, this, &LinkWorker::configurationRefused);
    connect(&m_session->serialPort(), &SerialPort::portOpened, this, &LinkWorker::portOpened);
    m_thread.start();
}

int LinkWorker::request(ExchangeKind kind, const QString &portName, const QString &settings,
                        const QByteArray &programFrame)
{
    if (!m_session)
        startThread();
    const ExchangeRequest request{m_nextId++, kind, portName, settings, programFrame};
    m_outstanding.insert(request.id);
    QMetaObject::invokeMethod(m_session, [session = m_session, request] { session->run(request); },
                              Qt::QueuedConnection);
    return request.id;
}

void LinkWorker::abort(int id)
{
    if (!m_session || !m_outstanding.contains(id))
        return;
    QMetaObject::invokeMethod(m_session, [session = m_session, id] { session->abort(id); }, Qt::QueuedConnection);
}

} // namespace kovra
