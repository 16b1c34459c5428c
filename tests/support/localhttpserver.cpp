/*
 * Runs a scripted HTTP or HTTPS server on the loopback address in a thread and event loop of its
 * own. start() makes the listening server in that thread and blocks until its port is known. Each
 * accepted socket goes to serve(), which reads one request header, records its target and writes
 * the HttpAnswer it gets from the mutex-guarded find(). The answer is written at once, trickled a
 * byte at a time by trickle(), or streamed in chunks by pour() as the client drains it.
 */
#include "localhttpserver.h"

#include <QEventLoop>
#include <QMutexLocker>
#include <QPointer>
#include <QSemaphore>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace kasszel::test {

namespace {
QByteArray reason(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    default:
        return "Status";
    }
}

// Each step writes one byte and schedules the rest; the timer's context is the socket, so steps
// stop once it is deleted.
void trickle(QPointer<QTcpSocket> socket, QByteArray rest, int delayMs)
{
    if (!socket) {
        return;
    }
    if (rest.isEmpty()) {
        socket->disconnectFromHost();
        return;
    }
    socket->write(rest.left(1));
    socket->flush();
    QTimer::singleShot(delayMs, socket, [socket, rest, delayMs] { trickle(socket, rest.mid(1), delayMs); });
}

QByteArray chunk(const QByteArray& data)
{
    // The size is in hex: a 26-byte part becomes "1a\r\n", the part, then "\r\n".
    return QByteArray::number(data.size(), 16) + "\r\n" + data + "\r\n";
}

// Writes the fill of a chunked answer a block at a time, whenever the socket has sent most of
// what it holds, so that the server's own memory stays small whatever the size.
void pour(QTcpSocket* socket, const QByteArray& fill, qint64 bytes)
{
    QByteArray block;
    // Repeats fill to at least 64 KiB, so fill must not be empty; a 10-byte fill gives a
    // 65540-byte block.
    while (block.size() < 64 * 1024) {
        block += fill;
    }
    // The count lives on the heap, shared by every call of the lambda and freed with the socket.
    auto* left = new qint64(bytes);
    QObject::connect(socket, &QObject::destroyed, [left] { delete left; });
    const auto more = [socket, block, left] {
        // Tops up until 256 KiB wait to be sent, and each bytesWritten signal calls this again;
        // the last part is cut to what is left, so 100000 bytes go as 65540 then 34460.
        while (*left > 0 && socket->bytesToWrite() < 256 * 1024) {
            const QByteArray part = block.left(qMin<qint64>(block.size(), *left));
            *left -= part.size();
            socket->write(chunk(part));
        }
        if (*left == 0) {
            *left = -1;
            socket->write("0\r\n\r\n");
            socket->disconnectFromHost();
        }
    };
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, more);
    more();
}

void serve(LocalHttpServer* owner, QTcpSocket* socket)
{
    auto* buffer = new QByteArray;
    QObject::connect(socket, &QObject::destroyed, [buffer] { delete buffer; });
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    const auto onData = [owner, socket, buffer] {
        buffer->append(socket->readAll());
        // Waits for the whole header; only the request line's second word, the target, is used,
        // and any request body is ignored.
        if (!buffer->contains("\r\n\r\n")) {
            return;
        }
        const QList<QByteArray> requestLine = buffer->left(buffer->indexOf("\r\n")).split(' ');
        buffer->clear();
        const QString target = requestLine.size() > 1 ? QString::fromLatin1(requestLine[1]) : QString();
        // Recorded before the lookup, so requests() lists unanswered paths too.
        owner->record(target);
        HttpAnswer answer;
        if (!owner->find(target, &answer)) {
            answer.status = 404;
            answer.body = "not found";
        }
        if (answer.silent) {
            return;
        }
        if (!answer.raw.isEmpty()) {
            socket->write(answer.raw);
            socket->disconnectFromHost();
            return;
        }
        QByteArray head =
            "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reason(answer.status) + "\r\n";
        head += "Connection: close\r\nContent-Type: text/html\r\n";
        if (!answer.location.isEmpty()) {
            head += "Location: " + answer.location + "\r\n";
        }
        if (answer.fillBytes > 0) {
            // A fill answer is always chunked, with the body as its first chunk, and ignores
            // withLength and chunkDelayMs.
            head += "Transfer-Encoding: chunked\r\n\r\n";
            socket->write(head);
            if (!answer.body.isEmpty()) {
                socket->write(chunk(answer.body));
            }
            pour(socket, answer.fill, answer.fillBytes);
            return;
        }
        if (answer.withLength) {
            head += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
        }
        head += "\r\n";
        socket->write(head);
        if (answer.chunkDelayMs > 0) {
            trickle(socket, answer.body, answer.chunkDelayMs);
            return;
        }
        socket->write(answer.body);
        socket->disconnectFromHost();
    };
    QObject::connect(socket, &QTcpSocket::readyRead, socket, onData);
    // A TLS request may have arrived with the handshake, before anyone listened.
    if (socket->bytesAvailable() > 0) {
        onData();
    }
}
} // namespace

LocalHttpServer::LocalHttpServer()
{
    start(nullptr);
}

LocalHttpServer::LocalHttpServer(const QSslConfiguration& tls)
{
    start(&tls);
}

void LocalHttpServer::start(const QSslConfiguration* tls)
{
    m_tls = tls != nullptr;
    // Everything of the server is made, used and deleted inside its thread, so it works before
    // the test's application object exists too.
    QSemaphore ready;
    // tls is read only before ready.release(), while the constructor still waits, so the caller's
    // configuration outlives its use.
    m_thread.reset(QThread::create([this, &ready, tls] {
        std::unique_ptr<QTcpServer> server;
        if (tls) {
            auto secure = std::make_unique<QSslServer>();
            secure->setSslConfiguration(*tls);
            server = std::move(secure);
        } else {
            server = std::make_unique<QTcpServer>();
        }
        // Port 0 lets the system pick a free port, read into m_port before the constructor
        // returns.
        server->listen(QHostAddress::LocalHost, 0);
        m_port = server->serverPort();
        QTcpServer* listening = server.get();
        // Emitted once a TLS connection finished its handshake, at once for a plain one.
        QObject::connect(listening, &QTcpServer::pendingConnectionAvailable, listening, [this, listening] {
            while (QTcpSocket* socket = listening->nextPendingConnection()) {
                serve(this, socket);
            }
        });
        ready.release();
        QEventLoop loop; // QThread::quit() ends it
        loop.exec();
    }));
    m_thread->start();
    ready.acquire();
}

LocalHttpServer::~LocalHttpServer()
{
    // Ends the thread's event loop; the server, and with it the sockets it handed out as its
    // children, is deleted in that thread as the lambda returns.
    m_thread->quit();
    m_thread->wait();
}

QString LocalHttpServer::base() const
{
    return QStringLiteral("%1://127.0.0.1:%2")
        .arg(m_tls ? QStringLiteral("https") : QStringLiteral("http"))
        .arg(m_port);
}

void LocalHttpServer::answer(const QString& pathAndQuery, const HttpAnswer& answer)
{
    QMutexLocker lock(&m_mutex);
    // A later answer for the same path replaces the earlier one.
    m_answers.insert(pathAndQuery, answer);
}

QStringList LocalHttpServer::requests() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

bool LocalHttpServer::find(const QString& pathAndQuery, HttpAnswer* answer)
{
    QMutexLocker lock(&m_mutex);
    // The answer is copied out under the lock, so the test thread may change answers while the
    // server thread uses its copy.
    const auto it = m_answers.constFind(pathAndQuery);
    if (it == m_answers.constEnd()) {
        return false;
    }
    *answer = *it;
    return true;
}

void LocalHttpServer::record(const QString& pathAndQuery)
{
    QMutexLocker lock(&m_mutex);
    m_requests.append(pathAndQuery);
}

} // namespace kasszel::test
