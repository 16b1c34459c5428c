/*
 * Performs one HTTP/1.1 GET over a QSslSocket, plain or TLS by the URL's scheme, inside a local
 * event loop, and streams a successful body into the caller's sink. Exchange feeds the arriving
 * bytes through a staged parser: the head, then either a length-bound or close-bound body, or
 * chunked framing with its trailer. Each path ends in done or fail, which quit the loop, and the
 * first of them to run fixes the result. Redirect targets and non-2xx statuses are reported in the
 * result, not followed, and size, idle time and total time are all bounded.
 */
#include "httpexchange.h"

#include "common/version.h"

#include <QEventLoop>
#include <QIODevice>
#include <QSslSocket>
#include <QTimer>
#include <memory>
#include <optional>

namespace kasszel {

namespace {
using Failure = HttpExchangeResult::Failure;

// What the socket may hold unread; the reader empties it on every readyRead.
constexpr qint64 kSocketBufferBytes = 256 * 1024;
// The status line and headers together, and a chunk's size line.
constexpr qsizetype kMaxHeadBytes = 64 * 1024;
// A chunk size line or trailer line longer than this is a bad answer.
constexpr qsizetype kMaxChunkLineBytes = 1024;

QByteArray requestFor(const QUrl& url)
{
    // An empty path becomes "/", since a request target cannot be empty.
    QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty()) {
        target = "/";
    }
    if (url.hasQuery()) {
        target += '?' + url.query(QUrl::FullyEncoded).toLatin1();
    }
    const int defaultPort = url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80;
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    // An IPv6 literal holds colons, so it must be bracketed in the Host header.
    if (host.contains(':')) {
        host = '[' + host + ']';
    }
    // The port is named only when it differs from the scheme's default: port 8080 on http gives
    // "host:8080".
    if (url.port(defaultPort) != defaultPort) {
        host += ':' + QByteArray::number(url.port());
    }
    // Identity encoding keeps the body exactly as it will be written to the sink, and Connection:
    // close lets a body without a length end when the server closes.
    return "GET " + target + " HTTP/1.1\r\nHost: " + host + "\r\nUser-Agent: Kasszel/" +
           ProgramVersion().toLatin1() +
           "\r\nAccept-Encoding: identity\r\nCache-Control: no-cache\r\nConnection: close\r\n\r\n";
}

// Reads one answer as it arrives; every step takes what the socket holds and leaves nothing
// of the body behind, so memory stays within the socket's buffer and the header limit.
class Exchange {
  public:
    Exchange(const QUrl& url, QIODevice& sink, const DownloadLimits& limits)
        : m_url(url), m_sink(sink), m_limits(limits)
    {
    }

    HttpExchangeResult run(const QElapsedTimer& started);

  private:
    enum class Stage { Head, Body, ChunkSize, ChunkData, ChunkEnd, Trailer, Done };

    void readAvailable();
    void parse();
    bool parseHead();
    void takeBody(qsizetype n);
    // A line of the chunked framing, without its CRLF; nothing while incomplete.
    std::optional<QByteArray> takeLine();
    void fail(Failure failure, const QString& detail = {});
    void done();
    void connectionClosed();

    QUrl m_url;
    QIODevice& m_sink;
    DownloadLimits m_limits;
    std::unique_ptr<QSslSocket> m_socket;
    QEventLoop m_loop;
    QByteArray m_in;
    Stage m_stage = Stage::Head;
    bool m_chunked = false;
    qint64 m_left = -1; // of the body or the current chunk; -1: until the connection closes
    bool m_finished = false;
    HttpExchangeResult m_result;
};

HttpExchangeResult Exchange::run(const QElapsedTimer& started)
{
    // The time budget runs from started, so time spent before this call is taken out of it.
    const qint64 remainingMs = m_limits.timeoutMs - started.elapsed();
    if (remainingMs <= 0) {
        m_result.failure = Failure::Overdue;
        return m_result;
    }
    m_socket = std::make_unique<QSslSocket>();
    m_socket->setReadBufferSize(kSocketBufferBytes);
    QTimer idle;
    idle.setSingleShot(true);
    idle.setInterval(m_limits.idleMs);
    QTimer overdue;
    overdue.setSingleShot(true);
    // Both timers are single-shot. Idle is restarted on every read and on sending, so it fires
    // only after idleMs of silence, while overdue ends the whole exchange.
    QObject::connect(&idle, &QTimer::timeout, &m_loop, [this] { fail(Failure::Idle); });
    QObject::connect(&overdue, &QTimer::timeout, &m_loop, [this] { fail(Failure::Overdue); });
    QObject::connect(m_socket.get(), &QIODevice::readyRead, &m_loop, [this, &idle] {
        idle.start();
        readAvailable();
    });
    QObject::connect(m_socket.get(), &QAbstractSocket::disconnected, &m_loop, [this] { connectionClosed(); });
    QObject::connect(m_socket.get(), &QAbstractSocket::errorOccurred, &m_loop,
                     [this](QAbstractSocket::SocketError error) {
                         // A close by the server may be the normal end of the answer, so it goes
                         // to connectionClosed instead of failing.
                         if (error == QAbstractSocket::RemoteHostClosedError) {
                             connectionClosed();
                         } else if (error == QAbstractSocket::SslHandshakeFailedError) {
                             fail(Failure::Certificate, m_socket->errorString());
                         } else {
                             fail(Failure::Connection, m_socket->errorString());
                         }
                     });
    const QByteArray request = requestFor(m_url);
    // The request is sent only after the connection is up, or for https the TLS handshake.
    const auto send = [this, request, &idle] {
        idle.start();
        m_socket->write(request);
    };
    const bool secure = m_url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    if (secure) {
        QObject::connect(m_socket.get(), &QSslSocket::encrypted, &m_loop, send);
        m_socket->connectToHostEncrypted(m_url.host(), quint16(m_url.port(443)));
    } else {
        QObject::connect(m_socket.get(), &QAbstractSocket::connected, &m_loop, send);
        m_socket->connectToHost(m_url.host(), quint16(m_url.port(80)));
    }
    idle.start();
    overdue.start(int(remainingMs));
    // A failure recorded while connecting has quit no running loop, so entering the loop would
    // only wait for a timer.
    if (!m_finished) {
        m_loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    m_finished = true; // whatever the abort below signals is not ours to handle
    m_socket->abort();
    return m_result;
}

void Exchange::readAvailable()
{
    while (!m_finished && m_socket->bytesAvailable() > 0) {
        // Each round reads at most the socket buffer's size and parses it at once, so unparsed
        // data stays within that plus an incomplete head or line.
        m_in += m_socket->read(kSocketBufferBytes);
        parse();
    }
}

void Exchange::parse()
{
    // Each stage consumes what it can and returns when it needs more bytes; the loop goes on while
    // the stages make progress.
    while (!m_finished) {
        switch (m_stage) {
        case Stage::Head:
            if (!parseHead()) {
                return;
            }
            break;
        case Stage::Body:
        case Stage::ChunkData: {
            if (m_in.isEmpty()) {
                return;
            }
            // With m_left below 0, everything held is taken; otherwise only up to what is left, so
            // 10 left with 25 held takes 10.
            const qsizetype n = m_left < 0 ? m_in.size() : qsizetype(qMin<qint64>(m_left, m_in.size()));
            takeBody(n);
            if (m_left == 0) {
                if (m_stage == Stage::Body) {
                    done();
                } else {
                    m_stage = Stage::ChunkEnd;
                }
            }
            break;
        }
        case Stage::ChunkSize: {
            const std::optional<QByteArray> line = takeLine();
            if (!line) {
                return;
            }
            bool ok = false;
            // A chunk extension after ';' is dropped and the size is read as hex: "1a;x=y" gives
            // 26.
            const qsizetype extension = line->indexOf(';');
            const QByteArray hex = (extension < 0 ? *line : line->left(extension)).trimmed();
            const qint64 size = hex.toLongLong(&ok, 16);
            if (!ok || size < 0) {
                fail(Failure::BadAnswer);
                return;
            }
            m_left = size;
            m_stage = size == 0 ? Stage::Trailer : Stage::ChunkData;
            break;
        }
        case Stage::ChunkEnd: {
            const std::optional<QByteArray> line = takeLine();
            if (!line) {
                return;
            }
            // Each chunk's data must be followed by an empty line, which is its CRLF.
            if (!line->isEmpty()) {
                fail(Failure::BadAnswer);
                return;
            }
            m_stage = Stage::ChunkSize;
            break;
        }
        case Stage::Trailer: {
            const std::optional<QByteArray> line = takeLine();
            if (!line) {
                return;
            }
            // Trailer lines are read and discarded until the empty line that ends them.
            if (line->isEmpty()) {
                done();
            }
            break;
        }
        case Stage::Done:
            return;
        }
    }
}

bool Exchange::parseHead()
{
    // Nothing is parsed until the blank line ending the head has arrived; while waiting, the head
    // may grow to kMaxHeadBytes.
    const qsizetype end = m_in.indexOf("\r\n\r\n");
    if (end < 0) {
        if (m_in.size() > kMaxHeadBytes) {
            fail(Failure::BadAnswer);
        }
        return false;
    }
    const QList<QByteArray> lines = m_in.left(end).split('\n');
    m_in.remove(0, end + 4);
    const QList<QByteArray> statusLine = lines.first().trimmed().split(' ');
    bool ok = false;
    const int status =
        statusLine.size() >= 2 && statusLine.first().startsWith("HTTP/1.") ? statusLine.at(1).toInt(&ok) : 0;
    if (!ok || status < 100 || status > 999) {
        fail(Failure::BadAnswer);
        return false;
    }
    if (status < 200) {
        // The head just removed was a 1xx answer; returning true lets parse read the next head
        // from what remains.
        return true; // an interim answer; the real one follows
    }
    m_result.status = status;
    qint64 length = -1;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray& line = lines.at(i);
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0) {
            continue;
        }
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-length") {
            length = value.toLongLong(&ok);
            if (!ok || length < 0) {
                fail(Failure::BadAnswer);
                return false;
            }
        } else if (name == "transfer-encoding") {
            // Chunked framing wins over any Content-Length in the same head.
            m_chunked = value.toLower().contains("chunked");
        } else if (name == "location") {
            // The Location value is resolved against the request URL, so a relative target becomes
            // absolute.
            m_result.redirect = m_url.resolved(QUrl::fromEncoded(value));
        }
    }
    if (status < 200 || status > 299) {
        done(); // its body is of no use: a redirect is followed, anything else has failed
        return false;
    }
    // A success answer clears any Location it carried, so the result names a redirect only for a
    // non-2xx status.
    m_result.redirect.clear();
    if (!m_chunked && length > m_limits.maxBytes) {
        fail(Failure::TooLarge);
        return false;
    }
    if (status == 204 || (!m_chunked && length == 0)) {
        done();
        return false;
    }
    m_stage = m_chunked ? Stage::ChunkSize : Stage::Body;
    // A chunked body starts with m_left at 0 until the first size line sets it; a length of -1
    // means reading until the connection closes.
    m_left = m_chunked ? 0 : length;
    return true;
}

void Exchange::takeBody(qsizetype n)
{
    // The limit is checked before writing, so the sink never gets more than maxBytes.
    if (m_result.bytes + n > m_limits.maxBytes) {
        fail(Failure::TooLarge);
        return;
    }
    if (m_sink.write(m_in.constData(), n) != n) {
        fail(Failure::WriteFailed);
        return;
    }
    m_in.remove(0, n);
    m_result.bytes += n;
    if (m_left > 0) {
        m_left -= n;
    }
}

std::optional<QByteArray> Exchange::takeLine()
{
    const qsizetype end = m_in.indexOf("\r\n");
    if (end < 0) {
        // An incomplete line already past the limit fails at once instead of waiting for more
        // bytes.
        if (m_in.size() > kMaxChunkLineBytes) {
            fail(Failure::BadAnswer);
        }
        return std::nullopt;
    }
    if (end > kMaxChunkLineBytes) {
        fail(Failure::BadAnswer);
        return std::nullopt;
    }
    QByteArray line = m_in.left(end);
    m_in.remove(0, end + 2);
    return line;
}

void Exchange::connectionClosed()
{
    if (m_finished) {
        return;
    }
    // Bytes still buffered are parsed first, since the close may arrive together with the rest of
    // the answer.
    readAvailable();
    if (m_finished) {
        return;
    }
    if (m_stage == Stage::Body && m_left < 0) {
        done(); // a body without a length ends with the connection
    } else {
        fail(Failure::BadAnswer); // cut off before the answer was whole
    }
}

void Exchange::fail(Failure failure, const QString& detail)
{
    // Only the first of fail and done counts; later calls from timers or signals are ignored.
    if (m_finished) {
        return;
    }
    m_result.failure = failure;
    m_result.detail = detail;
    m_finished = true;
    m_stage = Stage::Done;
    m_loop.quit();
}

void Exchange::done()
{
    if (m_finished) {
        return;
    }
    m_finished = true;
    m_stage = Stage::Done;
    m_loop.quit();
}
} // namespace

HttpExchangeResult HttpGet(const QUrl& url, QIODevice& sink, const DownloadLimits& limits,
                           const QElapsedTimer& started)
{
    // Each call uses its own Exchange, so no state carries from one GET to the next.
    Exchange exchange(url, sink, limits);
    return exchange.run(started);
}

} // namespace kasszel
