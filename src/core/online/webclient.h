#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

class QIODevice;

namespace kasszel {

// How long and how much one download may take.
struct DownloadLimits {
    int timeoutMs = 60000; // the whole download
    int idleMs = 20000;    // without a byte arriving
    int maxRedirects = 5;
    qint64 maxBytes = 16 * 1024 * 1024;

    static DownloadLimits page() { return {}; }
    static DownloadLimits installer() { return {30 * 60 * 1000, 60000, 5, qint64(512) * 1024 * 1024}; }
};

struct DownloadResult {
    bool ok = false;
    qint64 bytes = 0;
    // Why it failed, in Hungarian, for the command-line tool and the logs of a test.
    QString error;
};

// Fetches one http or https address in the program's own process. HTTPS is verified against
// the system's certificates, a redirect never leads from https to http, and a download that
// takes too long, stalls, or grows beyond its limit is cut off. The caller's thread waits in
// a local event loop that repaints the windows and serves timers and sockets but holds back
// keyboard and mouse, so a window cannot start a second download while the first runs.
class WebClient {
  public:
    explicit WebClient(DownloadLimits pageLimits = DownloadLimits::page());

    // Limits for pages and index files; installers take DownloadLimits::installer().
    void setPageLimits(const DownloadLimits& limits) { m_pageLimits = limits; }
    const DownloadLimits& pageLimits() const { return m_pageLimits; }

    // The body of a successful (2xx) answer into `sink`; anything else is a failure, with what
    // was written so far left in the sink for the caller to throw away.
    DownloadResult fetch(const QUrl& url, QIODevice& sink, const DownloadLimits& limits);
    DownloadResult fetch(const QUrl& url, QIODevice& sink) { return fetch(url, sink, m_pageLimits); }
    // The body in memory; empty on failure.
    QByteArray fetchBytes(const QUrl& url, DownloadResult* result = nullptr);

  private:
    DownloadLimits m_pageLimits;
};

} // namespace kasszel
