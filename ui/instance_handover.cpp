#include "ui/instance_handover.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QLocalSocket>
#include <QTimer>
#include <memory>

#include "platform/instance_lock.h"

namespace kotena {

namespace {

// A client that has not said its piece by then is let go.
constexpr int message_timeout_ms = 5000;

QString socket_name(const std::string& program_path) {
    return QFile::decodeName(QByteArray::fromStdString(instance_socket_path(program_path)));
}

// Whether the process at the other end of a connected local socket runs as
// this user. The socket file's own rights already keep others out; this
// also holds where the folder is shared (the temp folder).
bool same_user(qintptr descriptor) {
    struct ucred peer {};
    socklen_t size = sizeof peer;
    if (::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return false;
    return size == sizeof peer && peer.uid == ::getuid();
}

// An absolute path of at most the longest length, or nothing at all.
bool acceptable_path(const QByteArray& path) {
    if (path.isEmpty()) return true;
    return path.startsWith('/') && path.size() <= MAX_HANDED_PATH_BYTES && !path.contains('\0');
}

}  // namespace

Handover_server::Handover_server(QObject* parent) : QObject(parent) {
    connect(&server_, &QLocalServer::newConnection, this, &Handover_server::takeConnections);
}

bool Handover_server::listen(const std::string& program_path) {
    const QString name = socket_name(program_path);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(name);
    return server_.listen(name);
}

void Handover_server::takeConnections() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!same_user(socket->socketDescriptor())) {
            socket->abort();
            continue;
        }
        QTimer::singleShot(message_timeout_ms, socket, [socket] { socket->abort(); });
        auto message = std::make_shared<QByteArray>();
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, message] {
            // Never more than a path, its NUL and one byte to tell a longer one.
            *message += socket->read(MAX_HANDED_PATH_BYTES + 2 - message->size());
            const qsizetype end = message->indexOf('\0');
            if (end < 0 && message->size() <= MAX_HANDED_PATH_BYTES) return;
            const QByteArray path = end < 0 ? QByteArray() : message->left(end);
            const bool taken = end >= 0 && acceptable_path(path);
            socket->write(taken ? "y" : "n");
            socket->disconnectFromServer();
            disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
            if (taken) emit handed(QFile::decodeName(path));
        });
    }
}

bool hand_over(const std::string& program_path, const QString& path, int timeout_ms) {
    const QByteArray bytes = QFile::encodeName(path);
    if (!acceptable_path(bytes)) return false;
    QLocalSocket socket;
    socket.connectToServer(socket_name(program_path));
    if (!socket.waitForConnected(timeout_ms)) return false;
    // A socket some other user put in a shared folder hears nothing.
    if (!same_user(socket.socketDescriptor())) return false;
    socket.write(bytes + '\0');
    if (!socket.waitForBytesWritten(timeout_ms)) return false;
    while (socket.bytesAvailable() < 1)
        if (!socket.waitForReadyRead(timeout_ms)) return false;
    return socket.read(1) == "y";
}

}  // namespace kotena
