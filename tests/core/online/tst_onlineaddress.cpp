// The services' addresses: what a base address may be, and what is appended to it.
#include "online/onlineaddress.h"

#include <QTest>

using namespace kasszel;

class TestOnlineAddress : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void baseAddresses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("base"); // empty: refused
        QTest::addRow("https") << "https://www.mnb.hu"
                               << "https://www.mnb.hu";
        QTest::addRow("trailing slash") << " https://www.mnb.hu/ "
                                        << "https://www.mnb.hu";
        QTest::addRow("local with port") << "http://127.0.0.1:8080"
                                         << "http://127.0.0.1:8080";
        QTest::addRow("upper-case scheme") << "HTTPS://www.mnb.hu"
                                           << "https://www.mnb.hu";
        QTest::addRow("a path") << "https://www.mnb.hu/arfolyam"
                                << "";
        QTest::addRow("a query") << "https://www.mnb.hu?x=1"
                                 << "";
        QTest::addRow("a user") << "https://user:secret@www.mnb.hu"
                                << "";
        QTest::addRow("no scheme") << "www.mnb.hu"
                                   << "";
        QTest::addRow("ftp") << "ftp://www.mnb.hu"
                             << "";
        QTest::addRow("file") << "file:///etc"
                              << "";
        QTest::addRow("empty") << ""
                               << "";
    }
    void baseAddresses()
    {
        QFETCH(QString, text);
        QFETCH(QString, base);
        const std::optional<QUrl> url = BaseAddress(text);
        QCOMPARE(url ? url->toString() : QString(), base);
    }

    void appendedPaths()
    {
        const QUrl base(QStringLiteral("https://www.mnb.hu"));
        QCOMPARE(RatePageUrl(base, 2024, {"EUR", "USD"}).toString(QUrl::FullyEncoded),
                 QStringLiteral(
                     "https://www.mnb.hu/arfolyam-tablazat?deviza=rbCustom&datefrom=2024.01.01.&datetill="
                     "2024.12.31.&order=1&customdeviza%5B%5D=EUR&customdeviza%5B%5D=USD"));
        // A currency typed by a user cannot add parameters of its own.
        QVERIFY(RatePageUrl(base, 2024, {"E&R"})
                    .toString(QUrl::FullyEncoded)
                    .endsWith("&customdeviza%5B%5D=E%26R"));
        const QUrl vendor(QStringLiteral("https://www.kalveriont.hu"));
        QCOMPARE(UpdateIndexUrl(vendor).toString(),
                 QStringLiteral("https://www.kalveriont.hu/letoltes/frissitesek/!fajlinfo.txt"));
        QCOMPARE(UpdatePageUrl(vendor).toString(),
                 QStringLiteral("https://www.kalveriont.hu/frissites.php?programid=7"));
        QVERIFY(InstallerFileName(QStringLiteral("1.0.0.21"))
                    .startsWith(QStringLiteral("kasszel_frissites_1_0_0_21.")));
        QCOMPARE(InstallerSignatureUrl(vendor, QStringLiteral("1.0.0.21")).toString(),
                 InstallerUrl(vendor, QStringLiteral("1.0.0.21")).toString() + QStringLiteral(".sig"));
    }
};

QTEST_GUILESS_MAIN(TestOnlineAddress)
#include "tst_onlineaddress.moc"
