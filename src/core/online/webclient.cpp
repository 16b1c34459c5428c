#include "webclient.h"

#include "common/version.h"

#include <QBuffer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace kasszel {

namespace {
bool isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

QString replyError(const QNetworkReply& reply)
{
    switch (reply.error()) {
    case QNetworkReply::TooManyRedirectsError:
        return QStringLiteral("túl sok átirányítás");
    case QNetworkReply::InsecureRedirectError:
        return QStringLiteral("biztonságos (https) címről nem biztonságos címre irányított át");
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("a kiszolgáló tanúsítványa nem ellenőrizhető (") + reply.errorString() +
               QLatin1Char(')');
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::TimeoutError:
        return QStringLiteral("a kiszolgáló nem válaszolt időben");
    default:
        break;
    }
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status != 0 && (status < 200 || status > 299)) {
        return QStringLiteral("a kiszolgáló válasza HTTP %1").arg(status);
    }
    return reply.error() == QNetworkReply::NoError ? QString() : reply.errorString();
}
} // namespace

WebClient::WebClient(DownloadLimits pageLimits)
    : m_pageLimits(pageLimits), m_manager(std::make_unique<QNetworkAccessManager>())
{
}

WebClient::~WebClient() = default;

DownloadResult WebClient::fetch(const QUrl& url, QIODevice& sink, const DownloadLimits& limits)
{
    DownloadResult result;
    if (!isWebAddress(url)) {
        result.error = QStringLiteral("érvénytelen internetcím: ") + url.toDisplayString();
        return result;
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(limits.maxRedirects);
    // Always the current page, never a copy kept on the way.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setRawHeader("Cache-Control", "no-cache");
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Kasszel/") + ProgramVersion());
    request.setTransferTimeout(limits.idleMs);

    QNetworkReply* reply = m_manager->get(request);
    // The network thread reads no further ahead than this: the body is counted against its
    // limit as it arrives, instead of piling up unread while the limit is checked.
    reply->setReadBufferSize(256 * 1024);
    bool tooLarge = false;
    bool timedOut = false;
    bool writeFailed = false;
    const auto take = [&] {
        const QByteArray chunk = reply->readAll();
        if (chunk.isEmpty() || tooLarge || writeFailed) {
            return;
        }
        if (result.bytes + chunk.size() > limits.maxBytes) {
            tooLarge = true;
            reply->abort();
            return;
        }
        if (sink.write(chunk) != chunk.size()) {
            writeFailed = true;
            reply->abort();
            return;
        }
        result.bytes += chunk.size();
    };
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        const bool redirect = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).isValid();
        if (!redirect && length.isValid() && length.toLongLong() > limits.maxBytes) {
            tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, take);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    deadline.start(limits.timeoutMs);
    if (!reply->isFinished()) {
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    deadline.stop();
    if (reply->error() == QNetworkReply::NoError) {
        take();
    }

    if (tooLarge) {
        result.error =
            QStringLiteral("a letöltendő adat nagyobb a megengedettnél (%1 bájt)").arg(limits.maxBytes);
    } else if (writeFailed) {
        result.error = QStringLiteral("a letöltött adat mentése nem sikerült");
    } else if (timedOut) {
        result.error = QStringLiteral("a letöltés nem fejeződött be időben");
    } else {
        result.error = replyError(*reply);
    }
    result.ok = result.error.isEmpty();
    delete reply;
    return result;
}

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
