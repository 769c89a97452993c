// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The light's port, run on a thread of its own so that the window never
// waits on it. The window asks (request, abort) and is told (the signals,
// delivered in the asker's thread); an exchange that waits for the light
// costs the asker nothing. One worker serves one light at a time; kovra-cli
// and the all-lights transfer use one worker for each light.
//
// The thread starts with the first request, so a machine without a light
// never pays for it. Destroying the worker never waits for its thread: the
// session is closed and the thread ends on their own; what is still running
// when the program ends is waited for then (every exchange step is bounded).

#include <QObject>
#include <QSet>
#include <QThread>

#include "link/exchangerequest.h"
#include "link/linkoutcome.h"

namespace kovra {

class PortSession;

class LinkWorker final : public QObject {
    Q_OBJECT

public:
    explicit LinkWorker(QObject *parent = nullptr);
    ~LinkWorker() override;

    // Queues the exchange and returns its id at once. An exchange already
    // under way on this worker is ended first (reported as interrupted).
    int request(ExchangeKind kind, const QString &portName, const QString &settings,
                const QByteArray &programFrame = {});
    // Ends that exchange if it is still under way; its port is closed.
    void abort(int id);
    // True while an exchange asked for has not been reported finished.
    bool busy() const { return !m_outstanding.isEmpty(); }
    // True while the port stays open after an exchange for an answer the
    // light still owes (at most the late-answer limit).
    bool lingering() const { return m_lingering; }

signals:
    void programWritten(int id);
    void finished(int id, const kovra::ExchangeResult &result);
    void exchangeFailed(const QString &description);
    void configurationRefused(const QString &message);
    void portOpened(const QString &portName);
    // Nothing is owed any more: the port kept open for a late answer is closed.
    void settled();

private:
    void startThread();

    QThread *m_thread = nullptr;
    PortSession *m_session = nullptr;
    QSet<int> m_outstanding;
    int m_nextId = 1;
    bool m_lingering = false;
};

} // namespace kovra
