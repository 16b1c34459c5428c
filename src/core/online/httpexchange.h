#pragma once

#include "webclient.h"

#include <QElapsedTimer>
#include <QString>
#include <QUrl>

class QIODevice;

namespace kasszel {

// How one request and its answer ended.
struct HttpExchangeResult {
    enum class Failure { None, TooLarge, WriteFailed, Idle, Overdue, Certificate, Connection, BadAnswer };
    Failure failure = Failure::None;
    int status = 0;   // the answer's status code, 0 when none was read
    QUrl redirect;    // a 3xx answer's target, resolved against the request's address
    qint64 bytes = 0; // of a 2xx answer's body, written to the sink
    QString detail;   // the socket's or the certificate check's own words
};

// One GET on a connection of its own, read in the caller's thread from a socket that keeps
// at most a fixed amount unread: however fast a server sends, no more than that waits in
// memory while the body is counted against its limit (a reader in another thread would take
// in all it can get while this thread is busy). Only a 2xx answer's body reaches `sink`; the
// status and the target of a redirect are returned for the caller to follow. `started` is
// when the whole download began: limits.timeoutMs counts from it, across redirects.
HttpExchangeResult HttpGet(const QUrl& url, QIODevice& sink, const DownloadLimits& limits,
                           const QElapsedTimer& started);

} // namespace kasszel
