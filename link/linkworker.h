// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The light's port, run on a thread of its own so that the window never
// waits on it. The window asks (request, abort) and is told (the signals,
// delivered in the asker's thread); an exchange that waits for the light
// costs the asker nothing. One worker serves one light at a time; kovra-cli
// and the all-lights transfer use one worker for each light.
//
// The thread starts with the first request, so a machine without a light
// never pays for it.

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

signals:
    void programWritten(int id);
    void finished(int id, const kovra::ExchangeResult &result);
    void exchangeFailed(const QString &description);
    void configurationRefused(const QString &message);
    void portOpened(const QString &portName);

private:
    void startThread();

    QThread m_thread;
    PortSession *m_session = nullptr;
    QSet<int> m_outstanding;
    int m_nextId = 1;
};

} // namespace kovra
