/*
 * Carries out WebClient's downloads. fetch checks the address and then calls HttpGet repeatedly,
 * following redirects within the limits. It turns the last exchange into an error text, and an
 * empty text means success. One timer, started before the first request, is passed to every
 * HttpGet, so the elapsed time counts across the whole redirect chain. fetchBytes runs fetch into
 * a memory buffer with the page limits.
 */
#include "webclient.h"

#include "httpexchange.h"

#include <QBuffer>
#include <QElapsedTimer>

namespace kasszel {

namespace {
bool isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool isSecure(const QUrl& url)
{
    return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

// An empty result means success. With no failure, a status outside 2xx still fails: a 404 gives
// "HTTP 404", and so does a 3xx that has no usable redirect.
QString failureText(const HttpExchangeResult& r, const DownloadLimits& limits)
{
    using Failure = HttpExchangeResult::Failure;
    switch (r.failure) {
    case Failure::None:
        break;
    case Failure::TooLarge:
        return QStringLiteral("a letöltendő adat nagyobb a megengedettnél (%1 bájt)").arg(limits.maxBytes);
    case Failure::WriteFailed:
        return QStringLiteral("a letöltött adat mentése nem sikerült");
    case Failure::Idle:
        return QStringLiteral("a kiszolgáló nem válaszolt időben");
    case Failure::Overdue:
        return QStringLiteral("a letöltés nem fejeződött be időben");
    case Failure::Certificate:
        return QStringLiteral("a kiszolgáló tanúsítványa nem ellenőrizhető (") + r.detail + QLatin1Char(')');
    case Failure::Connection:
        return r.detail;
    case Failure::BadAnswer:
        return QStringLiteral("a kiszolgáló válasza hibás vagy hiányos");
    }
    if (r.status < 200 || r.status > 299) {
        return QStringLiteral("a kiszolgáló válasza HTTP %1").arg(r.status);
    }
    return QString();
}
} // namespace

WebClient::WebClient(DownloadLimits pageLimits) : m_pageLimits(pageLimits) {}

DownloadResult WebClient::fetch(const QUrl& url, QIODevice& sink, const DownloadLimits& limits)
{
    DownloadResult result;
    if (!isWebAddress(url)) {
        result.error = QStringLiteral("érvénytelen internetcím: ") + url.toDisplayString();
        return result;
    }
    QElapsedTimer started;
    started.start();
    QUrl current = url;
    // With maxRedirects 5, five redirects are followed. A redirect in the sixth answer ends the
    // loop with "too many redirects".
    for (int redirects = 0;; ++redirects) {
        const HttpExchangeResult answer = HttpGet(current, sink, limits, started);
        // Holds only the byte count of the last exchange.
        result.bytes = answer.bytes;
        const bool redirect = answer.failure == HttpExchangeResult::Failure::None && answer.status >= 300 &&
                              answer.status <= 399 && answer.redirect.isValid();
        if (!redirect) {
            result.error = failureText(answer, limits);
            break;
        }
        if (redirects >= limits.maxRedirects) {
            result.error = QStringLiteral("túl sok átirányítás");
            break;
        }
        // An https address may never lead to an http one, though http may move up to https.
        if (isSecure(current) && !isSecure(answer.redirect)) {
            result.error = QStringLiteral("biztonságos (https) címről nem biztonságos címre irányított át");
            break;
        }
        if (!isWebAddress(answer.redirect)) {
            result.error = QStringLiteral("érvénytelen internetcím: ") + answer.redirect.toDisplayString();
            break;
        }
        current = answer.redirect;
    }
    // Each break sets error or leaves it empty, so ok follows from it alone.
    result.ok = result.error.isEmpty();
    return result;
}

// Uses the page limits. The body is dropped on failure, even if part of it had arrived.
QByteArray WebClient::fetchBytes(const QUrl& url, DownloadResult* result)
{
    QByteArray body;
    QBuffer buffer(&body);
    buffer.open(QIODevice::WriteOnly);
    const DownloadResult r = fetch(url, buffer);
    buffer.close();
    if (result) {
        *result = r;
    }
    return r.ok ? body : QByteArray();
}

} // namespace kasszel
