// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/window/instancechannel.h"

#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QUrl>

namespace kovra {

namespace {

constexpr qsizetype kLongestRequest = 64 * 1024;
// A client that says nothing is let go after this long, so it cannot hold a
// connection open for ever.
constexpr int kQuietClientMs = 5000;

} // namespace

QString InstanceChannel::socketPathFor(const QString &lockPath)
{
    QString path = lockPath;
    if (path.endsWith(QLatin1String(".lock")))
        path.chop(5);
    return path + QStringLiteral(".socket");
}

InstanceChannel::InstanceChannel(QObject *parent) : QObject(parent) {}

InstanceChannel::~InstanceChannel()
{
    close();
}

bool InstanceChannel::listen(const QString &path)
{
    close();
    m_server = new QLocalServer(this);
    // Only this user may hand files to this user's editor.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(path);
    if (!m_server->listen(path)) {
        delete m_server;
        m_server = nullptr;
        return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, &InstanceChannel::takeConnection);
    return true;
}

void InstanceChannel::close()
{
    if (m_server) {
        m_server->close();
        delete m_server;
        m_server = nullptr;
    }
}

bool InstanceChannel::isListening() const
{
    return m_server && m_server->isListening();
}

void InstanceChannel::takeConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(kQuietClientMs, socket, &QLocalSocket::disconnectFromServer);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > kLongestRequest)
                    socket->disconnectFromServer();
                return;
            }
            const QString request = QString::fromUtf8(socket->readLine(kLongestRequest)).trimmed();
            if (request == QLatin1String("raise")) {
                socket->write("ok\n");
                socket->flush();
                emit raiseRequested();
            } else if (request.startsWith(QLatin1String("open ")) && request.size() > 5) {
                socket->write("ok\n");
                socket->flush();
                // Acted on once the answer is on its way: opening may ask the
                // user about unsaved work.
                const QString file = QUrl::fromEncoded(request.mid(5).toUtf8()).toLocalFile();
                QTimer::singleShot(0, this, [this, file] { emit openRequested(file); });
            } else {
                socket->write("refused\n");
                socket->flush();
            }
            socket->disconnectFromServer();
        });
    }
}

bool InstanceChannel::handOver(const QString &path, const QString &file, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    const QByteArray request = file.isEmpty() ? QByteArray("raise\n")
                                              : "open " + QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toEncoded() + '\n';
    socket.write(request);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    QByteArray answer;
    while (!answer.contains('\n')) {
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
        answer += socket.readAll();
    }
    return answer.startsWith("ok\n");
}

} // namespace kovra
