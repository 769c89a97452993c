// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/window/instancechannel.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSocketNotifier>
#include <QTimer>
#include <QUrl>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

// A plain Unix-domain socket rather than QLocalServer: QtNetwork and the
// libraries it loads would cost every start of the editor more than the rest
// of the window's set-up, for a line or two said once in a while.

namespace kovra {

namespace {

constexpr qsizetype kLongestRequest = 64 * 1024;
// A client that says nothing is let go after this long, so it cannot hold a
// connection open for ever.
constexpr int kQuietClientMs = 5000;

struct SocketAddress {
    sockaddr_un address{};
    socklen_t length = 0;
};

std::optional<SocketAddress> addressOf(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    SocketAddress socket;
    if (name.isEmpty() || std::size_t(name.size()) >= sizeof socket.address.sun_path)
        return std::nullopt;
    socket.address.sun_family = AF_UNIX;
    std::memcpy(socket.address.sun_path, name.constData(), std::size_t(name.size()));
    socket.length = socklen_t(offsetof(sockaddr_un, sun_path) + std::size_t(name.size()) + 1);
    return socket;
}

// Writes all of bytes, waiting at most timeoutMs for room; false on failure.
bool writeAll(int fd, const QByteArray &bytes, int timeoutMs)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.constData() + sent, std::size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n > 0) {
            sent += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        pollfd wait{fd, POLLOUT, 0};
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && ::poll(&wait, 1, timeoutMs) > 0)
            continue;
        return false;
    }
    return true;
}

} // namespace

// One connection being heard: its socket and what it has said so far.
struct InstanceChannel::Client {
    int fd = -1;
    QByteArray heard;
    std::unique_ptr<QSocketNotifier> notifier;
    QTimer quiet;
};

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
    const auto address = addressOf(path);
    if (!address)
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const QByteArray name = QFile::encodeName(path);
    ::unlink(name.constData());   // left by a copy that crashed; the caller holds the lock
    // Only this user may hand files to this user's editor. Nobody can connect
    // before listen(), so the rights are set before the first can.
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&address->address), address->length) != 0
        || ::chmod(name.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(fd, 8) != 0) {
        ::close(fd);
        ::unlink(name.constData());
        return false;
    }
    m_fd = fd;
    m_path = path;
    m_notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &InstanceChannel::takeConnections);
    return true;
}

void InstanceChannel::close()
{
    for (auto &client : m_clients)
        dropClient(*client, false);
    m_clients.clear();
    if (m_fd < 0)
        return;
    delete m_notifier;
    m_notifier = nullptr;
    ::close(m_fd);
    m_fd = -1;
    ::unlink(QFile::encodeName(m_path).constData());
    m_path.clear();
}

bool InstanceChannel::isListening() const
{
    return m_fd >= 0;
}

void InstanceChannel::takeConnections()
{
    for (;;) {
        const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            return;
        auto client = std::make_unique<Client>();
        Client *heard = client.get();
        heard->fd = fd;
        heard->notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        connect(heard->notifier.get(), &QSocketNotifier::activated, this, [this, heard] { hear(*heard); });
        heard->quiet.setSingleShot(true);
        connect(&heard->quiet, &QTimer::timeout, this, [this, heard] { dropClient(*heard, true); });
        heard->quiet.start(kQuietClientMs);
        m_clients.push_back(std::move(client));
    }
}

void InstanceChannel::hear(Client &client)
{
    char chunk[4096];
    const ssize_t got = ::read(client.fd, chunk, sizeof chunk);
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        return;
    if (got <= 0) {
        dropClient(client, true);
        return;
    }
    client.heard.append(chunk, got);
    const qsizetype end = client.heard.indexOf('\n');
    if (end < 0) {
        if (client.heard.size() > kLongestRequest)
            dropClient(client, true);
        return;
    }
    const QString request = QString::fromUtf8(client.heard.left(end)).trimmed();
    if (request == QLatin1String("raise")) {
        writeAll(client.fd, "ok\n", 0);
        emit raiseRequested();
    } else if (request.startsWith(QLatin1String("open ")) && request.size() > 5) {
        writeAll(client.fd, "ok\n", 0);
        // Acted on once the answer is on its way: opening may ask the user
        // about unsaved work.
        const QString file = QUrl::fromEncoded(request.mid(5).toUtf8()).toLocalFile();
        QTimer::singleShot(0, this, [this, file] { emit openRequested(file); });
    } else {
        writeAll(client.fd, "refused\n", 0);
    }
    dropClient(client, true);
}

void InstanceChannel::dropClient(Client &client, bool forget)
{
    if (client.fd < 0)
        return;
    client.notifier->setEnabled(false);
    client.quiet.stop();
    ::close(client.fd);
    client.fd = -1;
    if (!forget)
        return;
    // Deleted from the event loop: this may run inside the client's own signal.
    QTimer::singleShot(0, this, [this, gone = &client] {
        std::erase_if(m_clients, [gone](const std::unique_ptr<Client> &c) { return c.get() == gone; });
    });
}

bool InstanceChannel::handOver(const QString &path, const QString &file, int timeoutMs)
{
    const auto address = addressOf(path);
    if (!address)
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const auto closeSocket = qScopeGuard([fd] { ::close(fd); });
    // A copy too busy to take the connection is not waited on for ever.
    const timeval limit{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address->address), address->length) != 0)
        return false;
    const QByteArray request = file.isEmpty() ? QByteArray("raise\n")
                                              : "open " + QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toEncoded() + '\n';
    if (!writeAll(fd, request, timeoutMs))
        return false;
    QByteArray answer;
    while (!answer.contains('\n')) {
        pollfd wait{fd, POLLIN, 0};
        const int ready = ::poll(&wait, 1, timeoutMs);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        char chunk[256];
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        answer.append(chunk, got);
    }
    return answer.startsWith("ok\n");
}

} // namespace kovra
