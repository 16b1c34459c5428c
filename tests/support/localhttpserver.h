#pragma once

#include <QByteArray>
#include <QMap>
#include <QMutex>
#include <QSslConfiguration>
#include <QString>
#include <QStringList>
#include <QThread>
#include <memory>

namespace kasszel::test {

// What the server answers on one path.
struct HttpAnswer {
    HttpAnswer(int status = 200, QByteArray body = {}, QByteArray location = {})
        : status(status), body(std::move(body)), location(std::move(location))
    {
    }
    int status = 200;
    QByteArray body;
    QByteArray location;    // a redirect's target
    bool withLength = true; // false: no Content-Length, the body ends when the connection closes
    int chunkDelayMs = 0;   // the body trickles out one byte at this interval
    bool silent = false;    // the request is taken and never answered
    // After the body, `fill` repeated until `fillBytes` more bytes have gone out, chunked and
    // written only as fast as the client takes them (a hostile answer of any size).
    QByteArray fill;
    qint64 fillBytes = 0;
    // When set, written as it stands instead of a made answer, then the connection is closed
    // (answers that break the protocol).
    QByteArray raw;
};

// A small HTTP server on 127.0.0.1 for the online services' tests. It runs in a thread of its
// own, so it answers both a program waiting in its own event loop and a test blocked on a
// child process. Paths are matched with their query; a path without an answer gets 404.
class LocalHttpServer {
  public:
    LocalHttpServer();
    // An https server with the certificate and key of `tls`.
    explicit LocalHttpServer(const QSslConfiguration& tls);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // "http://127.0.0.1:PORT" (https for a TLS server)
    QString base() const;
    void answer(const QString& pathAndQuery, const HttpAnswer& answer);
    void answer(const QString& pathAndQuery, const QByteArray& body)
    {
        answer(pathAndQuery, HttpAnswer{200, body});
    }
    // Every request's path and query so far, in order.
    QStringList requests() const;

    // Used by the server's thread.
    bool find(const QString& pathAndQuery, HttpAnswer* answer);
    void record(const QString& pathAndQuery);

  private:
    void start(const QSslConfiguration* tls);

    std::unique_ptr<QThread> m_thread;
    quint16 m_port = 0;
    bool m_tls = false;
    mutable QMutex m_mutex;
    QMap<QString, HttpAnswer> m_answers;
    QStringList m_requests;
};

} // namespace kasszel::test
