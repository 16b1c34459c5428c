// The downloader against a local server: what it takes, and how it cuts off a server that
// redirects in circles, sends too much, stalls or never answers.
#include "localhttpserver.h"
#include "online/webclient.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QTest>

// Registers HttpAnswer as a metatype so that QTest data columns can carry whole server answers.
Q_DECLARE_METATYPE(kasszel::test::HttpAnswer)

using namespace kasszel;
using test::HttpAnswer;
using test::LocalHttpServer;

namespace {
// Tight limits so that every failure shows within seconds: 3 s in total, 1 s of silence, 3
// redirects and 1000 bytes. A 5000-byte body is therefore already too large.
DownloadLimits quick()
{
    DownloadLimits l;
    l.timeoutMs = 3000;
    l.idleMs = 1000;
    l.maxRedirects = 3;
    l.maxBytes = 1000;
    return l;
}

// The body of `answer` fetched from a server of its own, with the page limits of quick().
QByteArray fetchAnswer(const HttpAnswer& answer, DownloadResult* result)
{
    // Each call gets its own server on its own port, so answers from different data rows never
    // meet. The server and client are destroyed on return.
    LocalHttpServer server;
    server.answer(QStringLiteral("/page"), answer);
    WebClient web(quick());
    return web.fetchBytes(QUrl(server.base() + QStringLiteral("/page")), result);
}

// The bytes are sent as they stand, with no status line or headers added, so framing tests control
// every byte the client reads.
HttpAnswer raw(const QByteArray& bytes)
{
    HttpAnswer answer;
    answer.raw = bytes;
    return answer;
}

} // namespace

class TestWebClient : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void fetchesABodyFollowingRedirects()
    {
        LocalHttpServer server;
        server.answer(QStringLiteral("/old?a=1"), HttpAnswer{302, {}, "/new"});
        server.answer(QStringLiteral("/new"), QByteArray("árfolyam"));
        WebClient web(quick());
        DownloadResult result;
        // The query string stays in the first request, and the redirect target is resolved against
        // the same server.
        const QByteArray body = web.fetchBytes(QUrl(server.base() + QStringLiteral("/old?a=1")), &result);
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(body, QByteArray("árfolyam"));
        // The reported byte count equals the size of the body returned.
        QCOMPARE(result.bytes, body.size());
        QCOMPARE(server.requests(), (QStringList{"/old?a=1", "/new"}));
    }

    // Every failure is a failure with a reason and no body, and none waits past its limit.
    void failures_data()
    {
        QTest::addColumn<HttpAnswer>("answer");
        QTest::addColumn<QString>("reason");
        QTest::addRow("not found") << HttpAnswer{404, "nincs"} << "HTTP 404";
        // The page redirects to itself, so the fetch gives up once the limit of 3 redirects is
        // passed.
        QTest::addRow("redirect loop") << HttpAnswer{302, {}, "/page"} << "átirányítás";
        QTest::addRow("too large, told")
            << HttpAnswer{200, QByteArray(5000, 'x')} << "nagyobb a megengedettnél";
        // Sent without a Content-Length, so the excess can only be found while reading: 50000
        // bytes against the limit of 1000.
        HttpAnswer untold{200, QByteArray(50000, 'x')};
        untold.withLength = false;
        QTest::addRow("too large, untold") << untold << "nagyobb a megengedettnél";
        HttpAnswer silent;
        silent.silent = true;
        QTest::addRow("never answers") << silent << "nem válaszolt időben";
        HttpAnswer slow{200, QByteArray(200, 'x')};
        // At 100 ms a byte, 200 bytes take 20 s. No gap reaches the 1 s idle limit, but the whole
        // passes the 3 s total.
        slow.chunkDelayMs = 100; // each byte in time, the whole far too late
        QTest::addRow("trickles") << slow << "nem fejeződött be időben";
    }
    void failures()
    {
        QFETCH(HttpAnswer, answer);
        QFETCH(QString, reason);
        QElapsedTimer clock;
        clock.start();
        DownloadResult result;
        const QByteArray body = fetchAnswer(answer, &result);
        QVERIFY(!result.ok);
        QVERIFY2(result.error.contains(reason), qPrintable(result.error));
        QVERIFY(body.isEmpty());
        // A failure must come within 3000 + 2000 ms, which leaves 2 s of slack on the total limit.
        QVERIFY(clock.elapsed() < quick().timeoutMs + 2000);
    }

    // The answer's framing as servers send it, and answers that break it, which fail rather
    // than pass for a body.
    void framing_data()
    {
        QTest::addColumn<HttpAnswer>("answer");
        // "empty body" expects QByteArray(""), which is not null, so it must succeed with zero
        // bytes. Only a null QByteArray means failure.
        QTest::addColumn<QByteArray>("body"); // null: the download fails
        const QByteArray ok = "HTTP/1.1 200 OK\r\n";
        // Chunks of 5 and 1 bytes; the ";x=y" extension and the trailer after the last chunk are
        // skipped, giving "hello!".
        QTest::addRow("chunked, extension and trailer")
            << raw(ok + "Transfer-Encoding: chunked\r\n\r\n5;x=y\r\nhello\r\n1\r\n!\r\n0\r\nX-T: 1\r\n\r\n")
            << QByteArray("hello!");
        // With neither a length nor chunking, the body runs until the server closes the
        // connection.
        QTest::addRow("until closed") << raw(ok + "\r\nhello") << QByteArray("hello");
        // The interim 100 answer is passed over, and the body of the 200 that follows is read.
        QTest::addRow("interim answer first")
            << raw("HTTP/1.1 100 Continue\r\n\r\n" + ok + "Content-Length: 2\r\n\r\nok") << QByteArray("ok");
        QTest::addRow("empty body") << raw(ok + "Content-Length: 0\r\n\r\n") << QByteArray("");
        QTest::addRow("cut short of its length")
            << raw(ok + "Content-Length: 10\r\n\r\nhello") << QByteArray();
        QTest::addRow("chunk size not a number")
            << raw(ok + "Transfer-Encoding: chunked\r\n\r\nzz\r\nhello\r\n0\r\n\r\n") << QByteArray();
        // The size says 3 but "hello" follows, so "lo" arrives where the chunk's CRLF should be.
        QTest::addRow("chunk longer than told")
            << raw(ok + "Transfer-Encoding: chunked\r\n\r\n3\r\nhello\r\n0\r\n\r\n") << QByteArray();
        QTest::addRow("chunked, cut off")
            << raw(ok + "Transfer-Encoding: chunked\r\n\r\n5\r\nhel") << QByteArray();
        // A size line of 5000 digits with no end must fail as malformed.
        QTest::addRow("chunk size line endless")
            << raw(ok + "Transfer-Encoding: chunked\r\n\r\n" + QByteArray(5000, '1')) << QByteArray();
        QTest::addRow("negative length") << raw(ok + "Content-Length: -5\r\n\r\nhello") << QByteArray();
        QTest::addRow("headers cut off") << raw(ok + "Content-Length: 5\r\n") << QByteArray();
        // A header line of 100000 bytes with no end must also fail as malformed.
        QTest::addRow("headers endless") << raw(ok + "X: " + QByteArray(100000, 'x')) << QByteArray();
        QTest::addRow("not http") << raw("SSH-2.0-OpenSSH\r\n\r\n") << QByteArray();
    }
    void framing()
    {
        QFETCH(HttpAnswer, answer);
        QFETCH(QByteArray, body);
        DownloadResult result;
        const QByteArray got = fetchAnswer(answer, &result);
        if (body.isNull()) {
            QVERIFY2(!result.ok, got.constData());
            QVERIFY2(result.error.contains(QStringLiteral("hibás vagy hiányos")), qPrintable(result.error));
            QVERIFY(got.isEmpty());
        } else {
            QVERIFY2(result.ok, qPrintable(result.error));
            QCOMPARE(got, body);
        }
    }

    // HTTPS is verified against the trusted certificates: a server whose certificate nobody
    // vouches for is refused; the same server trusted answers.
    void httpsIsVerified()
    {
        // A certificate and key for localhost kept with the test sources; nothing in the default
        // trust store vouches for them.
        QFile certFile(QStringLiteral(KASSZEL_TESTS_SOURCE_DIR "/fixtures/online/localhost-cert.pem"));
        QFile keyFile(QStringLiteral(KASSZEL_TESTS_SOURCE_DIR "/fixtures/online/localhost-key.pem"));
        QVERIFY(certFile.open(QIODevice::ReadOnly) && keyFile.open(QIODevice::ReadOnly));
        const QSslCertificate cert(certFile.readAll());
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(cert);
        tls.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Rsa));
        LocalHttpServer server(tls);
        server.answer(QStringLiteral("/page"), QByteArray("titkos"));
        QVERIFY(server.base().startsWith(QStringLiteral("https://127.0.0.1:")));
        const QUrl page(server.base() + QStringLiteral("/page"));

        WebClient web(quick());
        DownloadResult refused;
        QVERIFY(web.fetchBytes(page, &refused).isEmpty());
        QVERIFY(!refused.ok);
        // The refusal message names the certificate.
        QVERIFY2(refused.error.contains(QStringLiteral("tanúsítvány")), qPrintable(refused.error));

        // The default configuration is process-wide. It is restored before the checks, so a
        // failing QVERIFY cannot return early and leave the certificate trusted for the tests that
        // follow.
        const QSslConfiguration before = QSslConfiguration::defaultConfiguration();
        QSslConfiguration trusting = before;
        trusting.addCaCertificate(cert);
        QSslConfiguration::setDefaultConfiguration(trusting);
        WebClient trustingWeb(quick());
        DownloadResult accepted;
        const QByteArray body = trustingWeb.fetchBytes(page, &accepted);
        QSslConfiguration::setDefaultConfiguration(before);
        QVERIFY2(accepted.ok, qPrintable(accepted.error));
        QCOMPARE(body, QByteArray("titkos"));
    }

    // Only web addresses are fetched: no local files, no other protocols.
    void onlyWebAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addRow("file") << "file:///etc/passwd";
        QTest::addRow("ftp") << "ftp://127.0.0.1/x";
        // An http address without a host is refused like other schemes.
        QTest::addRow("no host") << "http:///x";
        QTest::addRow("empty") << "";
    }
    void onlyWebAddresses()
    {
        QFETCH(QString, address);
        WebClient web(quick());
        QBuffer sink;
        sink.open(QIODevice::WriteOnly);
        // fetch writes into the given device; for a refused address nothing may reach it.
        const DownloadResult result = web.fetch(QUrl(address), sink);
        QVERIFY(!result.ok);
        QVERIFY(result.error.startsWith(QStringLiteral("érvénytelen internetcím")));
        QCOMPARE(sink.size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestWebClient)
#include "tst_webclient.moc"
