// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Beside the single-instance lock: a Unix-domain socket on which the running editor
// listens, so that a second `kovra FILE` hands its file over (and a second
// `kovra` asks the running window to come forward) instead of ending without
// a word.
//
// One request a connection, one line of UTF-8: "open <file URL>" (a URL, so any
// name fits on one line) or
// "raise". The running editor answers "ok" as soon as it has taken the
// request, before it asks the user anything, so the second copy never waits
// on a question.

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class QSocketNotifier;

namespace kovra {

class InstanceChannel final : public QObject {
    Q_OBJECT
public:
    // The socket beside a lock file: "Kovra.lock" gives "Kovra.socket".
    static QString socketPathFor(const QString &lockPath);

    explicit InstanceChannel(QObject *parent = nullptr);
    ~InstanceChannel() override;

    // Listens at path (the caller holds the lock, so a socket left there by a
    // copy that crashed is removed first). False when it cannot listen.
    bool listen(const QString &path);
    void close();
    bool isListening() const;

    // The second copy's side: sends the file ("" only to raise the window) and
    // waits up to timeoutMs for the answer. True when it was taken.
    static bool handOver(const QString &path, const QString &file, int timeoutMs = 5000);

signals:
    void openRequested(const QString &file);
    void raiseRequested();

private:
    struct Client;
    void takeConnections();
    void hear(Client &client);
    // Closes the client's socket; forget also lets go of the client itself.
    void dropClient(Client &client, bool forget);

    int m_fd = -1;
    QString m_path;
    QSocketNotifier *m_notifier = nullptr;
    std::vector<std::unique_ptr<Client>> m_clients;
};

} // namespace kovra
