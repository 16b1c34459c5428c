// The update check and the remote notices against a local copy of the vendor's folder: which
// version is offered, what the user's answers change, that an installer starts only with the
// vendor's valid signature, and which notices are shown to which build.
#include "db/companysettings.h"
#include "online/onlineaddress.h"
#include "online/onlinekeys.h"
#include "online/updatecheck.h"
#include "onlinefixture.h"
#include "settings/settingkeys.h"
#include "testsupport.h"

#include <QDir>
#include <QTest>
#include <sodium.h>

// Registers the list of answers as a metatype so that versions_data can put a whole answer
// sequence in one QTest data column.
Q_DECLARE_METATYPE(QList<kasszel::MessageInterface::Answer>)

using namespace kasszel;
using Answer = MessageInterface::Answer;
using test::HttpAnswer;
using test::OnlineFixture;

namespace {
// A description entry for program 7. The check shows its text with "<br>" turned into "\r", which
// is why the expected messages use kDescriptionText. The versions data shows the entry works
// whether it comes before or after the version line.
const QString kDescription = QStringLiteral("DETAIL:7|2024.05.31|Új pénztárjelentés<br>Gyorsabb napló|");
// Installer body of 3009 bytes (the 9-byte prefix plus 3000 'x'). It is signed in different ways,
// and installer() compares the bytes the start hook reads back against it.
const QByteArray kInstaller = QByteArray("telepito ") + QByteArray(3000, 'x');

// A new libsodium signing key pair for each instance. The fixture's own pair acts as the vendor,
// and a second pair built inside a test yields a foreign signature that must not verify.
struct KeyPair {
    unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
    unsigned char secretKey[crypto_sign_SECRETKEYBYTES];
    // Key generation relies on sodium_init having run, which initTestCase does before any fixture
    // is built.
    KeyPair() { crypto_sign_keypair(publicKey, secretKey); }
    QString publicBase64() const
    {
        // The public key as base64 text, the form in which the fixture stores it in the
        // update-signing-key setting.
        return QString::fromLatin1(
            QByteArray(reinterpret_cast<const char*>(publicKey), sizeof publicKey).toBase64());
    }
    QByteArray sign(const QByteArray& data) const
    {
        // A detached signature is always crypto_sign_BYTES long, so the buffer is sized up front
        // and filled in place. Passing a null length pointer means the length is not reported
        // back.
        QByteArray sig(crypto_sign_BYTES, '\0');
        crypto_sign_detached(reinterpret_cast<unsigned char*>(sig.data()), nullptr,
                             reinterpret_cast<const unsigned char*>(data.constData()), quint64(data.size()),
                             secretKey);
        return sig;
    }
};

// The vendor's folder served by the fixture, the hooks recording what the check asked for.
struct UpdateFixture : OnlineFixture {
    // Each fixture makes its own vendor key, so a signature produced in one test never verifies in
    // another.
    KeyPair vendor;
    QList<QUrl> opened;
    QStringList started;
    QByteArray startedContent;
    // Passed to FrissitesKeresese in place of opening a browser and running a program. Both hooks
    // only record their argument and report success.
    UpdateHooks hooks;

    // The signing key is written in the constructor, so it is in the settings before any check
    // reads it.
    UpdateFixture() : OnlineFixture(DbEngine::Sqlite)
    {
        settings().write(settingkeys::updateSigningKey, vendor.publicBase64());
        hooks.openBrowser = [this](const QUrl& url) {
            opened.append(url);
            return true;
        };
        hooks.startInstaller = [this](const QString& path) {
            started.append(path);
            QFile file(path);
            // The file is read while the hook runs, so startedContent holds the bytes on disk at
            // the moment of starting. A path that cannot be opened records an empty array.
            startedContent = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            return true;
        };
    }
    // Serves the index at the path that UpdateIndexUrl derives from the local server's base. The
    // lines are joined with CRLF and sent as UTF-8.
    void serveIndex(const QStringList& lines)
    {
        server.answer(test::RequestTarget(UpdateIndexUrl(QUrl(server.base()))),
                      lines.join(QStringLiteral("\r\n")).toUtf8());
    }
    // The server path the check requests for a version's installer. The signature is served at
    // this same path plus ".sig".
    QString installerPath(const QString& version) const
    {
        return test::RequestTarget(InstallerUrl(QUrl(server.base()), version));
    }
    UpdateCheckResult check(bool automatic, bool updates, bool notices, int build = 20)
    {
        UpdateCheckRequest request;
        request.automatic = automatic;
        request.checkUpdates = updates;
        request.showNotices = notices;
        request.programBuild = build;
        return FrissitesKeresese(ctx(), web, request, hooks);
    }
    // Looks for the installer file name's prefix among the requests. versions() uses it to show
    // that no answer led to a download.
    bool installerRequested() const
    {
        for (const QString& r : server.requests()) {
            if (r.contains(QStringLiteral("kasszel_frissites_"))) {
                return true;
            }
        }
        return false;
    }
};

const QString kDescriptionText = QStringLiteral("Új pénztárjelentés\rGyorsabb napló");
} // namespace

class TestUpdateCheck : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // libsodium must be initialised before keys are made or data signed; a negative return means
    // it failed.
    void initTestCase() { QVERIFY(sodium_init() >= 0); }

    void versions_data()
    {
        QTest::addColumn<QStringList>("index");
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<QList<Answer>>("answers");
        QTest::addColumn<QStringList>("texts");
        // The update-check setting after the run: "0" appears only when an offer is declined and
        // the follow-up about further news is also answered No.
        QTest::addColumn<QString>("updateOption");
        const QString newer = QStringLiteral("7|1.0.0.21");
        // The line for program 5 is ignored even though its version is higher, so a matching
        // version reached by hand gives only the up-to-date message.
        QTest::addRow("equal, automatic")
            << QStringList{"5|9.9.9.99", "7|1.0.0.20"} << true << QList<Answer>{} << QStringList{} << "1";
        QTest::addRow("equal, by hand") << QStringList{"7|1.0.0.20"} << false << QList<Answer>{}
                                        << QStringList{updatemessages::upToDate} << "1";
        QTest::addRow("newer, declined, no more news")
            << QStringList{kDescription, newer} << true << QList<Answer>{Answer::No, Answer::No}
            << QStringList{updatemessages::newVersion("1.0.0.21", kDescriptionText),
                           updatemessages::keepNotifying}
            << "0";
        QTest::addRow("newer without description, declined")
            << QStringList{newer} << false << QList<Answer>{Answer::No, Answer::Yes}
            << QStringList{updatemessages::newVersion("1.0.0.21", {}), updatemessages::keepNotifying} << "1";
        // Yes to the offer brings the network warning. No to the question about every workstation
        // being closed then stops before any download, and the setting stays "1".
        QTest::addRow("not every workstation closed")
            << QStringList{newer, kDescription} << true << QList<Answer>{Answer::Yes, Answer::No}
            << QStringList{updatemessages::newVersion("1.0.0.21", kDescriptionText),
                           updatemessages::networkWarning, updatemessages::allClosed}
            << "1";
        // A version naming anything but numbers would name a file elsewhere: never offered.
        QTest::addRow("version with a path") << QStringList{"7|../../1.0.0.99"} << false << QList<Answer>{}
                                             << QStringList{updatemessages::upToDate} << "1";
    }
    void versions()
    {
        QFETCH(QStringList, index);
        QFETCH(bool, automatic);
        QFETCH(QList<Answer>, answers);
        QFETCH(QStringList, texts);
        QFETCH(QString, updateOption);
        UpdateFixture f;
        f.serveIndex(index);
        for (const Answer a : answers) {
            f.messages().queueAnswer(a);
        }
        // Notices are off here, so every expected text comes from the update path alone.
        const UpdateCheckResult result = f.check(automatic, true, false);
        QVERIFY(result.fetched);
        QCOMPARE(f.messages().texts(), texts);
        // Zero pending answers proves that exactly as many questions were asked as answers were
        // queued.
        QCOMPARE(f.messages().pendingAnswers(), 0);
        QCOMPARE(f.settings().read(settingkeys::updateCheck), updateOption);
        QVERIFY(!f.installerRequested());
        QVERIFY(!result.installerStarted);
    }

    // The installer starts only when its signature is the vendor's; otherwise it is deleted,
    // the reason told and the update page offered.
    void installer_data()
    {
        // The value selects how the ".sig" file is served; for "missing" it is not served at all.
        QTest::addColumn<QString>("signature"); // valid, foreign, tampered, missing
        QTest::addColumn<QString>("refusal");
        QTest::addRow("valid") << "valid" << QString();
        QTest::addRow("valid, as base64 text") << "base64" << QString();
        QTest::addRow("another key's") << "foreign" << updatemessages::signatureInvalid;
        QTest::addRow("another file's") << "tampered" << updatemessages::signatureInvalid;
        QTest::addRow("none") << "missing" << updatemessages::signatureMissing;
    }
    void installer()
    {
        QFETCH(QString, signature);
        QFETCH(QString, refusal);
        UpdateFixture f;
        f.serveIndex({QStringLiteral("7|1.0.0.21")});
        const QString path = f.installerPath(QStringLiteral("1.0.0.21"));
        QVERIFY(path.endsWith(QStringLiteral("/letoltes/frissitesek/") +
                              InstallerFileName(QStringLiteral("1.0.0.21"))));
        f.server.answer(path, kInstaller);
        if (signature == QLatin1String("valid")) {
            f.server.answer(path + QStringLiteral(".sig"), f.vendor.sign(kInstaller));
        } else if (signature == QLatin1String("base64")) {
            // The same signature as base64 text with a trailing newline must verify like the raw
            // 64 bytes.
            f.server.answer(path + QStringLiteral(".sig"), f.vendor.sign(kInstaller).toBase64() + "\n");
        } else if (signature == QLatin1String("foreign")) {
            f.server.answer(path + QStringLiteral(".sig"), KeyPair().sign(kInstaller));
        } else if (signature == QLatin1String("tampered")) {
            // A vendor signature over different bytes (one extra "!"), so it fails against
            // kInstaller even though the key is right.
            f.server.answer(path + QStringLiteral(".sig"), f.vendor.sign(kInstaller + "!"));
        }
        // Queued answers carry the dialogue up to the download. Leftover answers are not checked
        // in this test.
        f.messages().queueAnswers({Answer::Yes, Answer::Yes, Answer::No});
        const UpdateCheckResult result = f.check(false, true, false);

        QStringList texts{updatemessages::newVersion("1.0.0.21", {}), updatemessages::networkWarning,
                          updatemessages::allClosed};
        if (refusal.isEmpty()) {
            QVERIFY(result.installerStarted);
            // On success the installer is saved in the fixture's downloads folder under
            // InstallerFileName, and the hook sees exactly the served bytes.
            QCOMPARE(f.started,
                     QStringList{QDir(f.downloads.path()).filePath(InstallerFileName("1.0.0.21"))});
            QCOMPARE(f.startedContent, kInstaller);
        } else {
            // On refusal, two more messages follow the dialogue: the reason and the offer of the
            // update page. No downloaded file is left behind.
            texts << refusal << updatemessages::offerPage;
            QVERIFY(!result.installerStarted);
            QCOMPARE(f.started, QStringList());
            QCOMPARE(f.downloadedFiles(), QStringList());
        }
        QCOMPARE(f.messages().texts(), texts);
    }

    // A notice for builds 10-20 reaches build 20, not 21; answered No it never comes again;
    // its web page is opened, an address that is no web page is neither shown nor opened.
    void notices()
    {
        UpdateFixture f;
        // Fields as the expected RemoteNotice values read them: program, build range, condition,
        // id, address, text. U3's range cannot be read, and U4 belongs to program 8, so neither is
        // ever shown.
        f.serveIndex({QStringLiteral("7|1.0.0.20"),
                      QStringLiteral("SYSMSG:7|10-20||U1|https://example.hu/hir|Jogszabályváltozás"),
                      QStringLiteral("SYSMSG:7|10-20||U2|file:///etc/passwd|Másik"),
                      QStringLiteral("SYSMSG:7|1-x||U3||Olvashatatlan tartomány"),
                      QStringLiteral("SYSMSG:8|10-20||U4||Más programé")});
        // Build 21 lies outside 10-20, so nothing is shown and no answer is needed.
        f.check(true, false, true, 21);
        QCOMPARE(f.messages().texts(), QStringList());

        f.messages().queueAnswers({Answer::No, Answer::Yes});
        const UpdateCheckResult result = f.check(true, false, true, 20);
        QVERIFY(result.fetched);
        RemoteNotice first{10, 20, {}, "U1", "https://example.hu/hir", "Jogszabályváltozás"};
        // The expected second notice has an empty address, so a file address is neither shown nor
        // opened, and the browser hook receives only U1's https address.
        RemoteNotice second{10, 20, {}, "U2", {}, "Másik"};
        QCOMPARE(f.messages().texts(),
                 (QStringList{updatemessages::notice(first), updatemessages::notice(second)}));
        QCOMPARE(f.messages().messages().first().caption, QStringLiteral("Rendszerüzenet"));
        QCOMPARE(f.opened, QList<QUrl>{QUrl("https://example.hu/hir")});
        // The No given to U1 stores its read flag as "1"; the Yes given to U2 leaves "0", so U2
        // stays due.
        QCOMPARE(f.settings().read(onlinekeys::noticeRead(QStringLiteral("U1"))), QStringLiteral("1"));
        QCOMPARE(f.settings().read(onlinekeys::noticeRead(QStringLiteral("U2"))), QStringLiteral("0"));

        // The third check shows only U2, because U1's read flag is now "1".
        f.messages().clear();
        f.messages().queueAnswer(Answer::Yes);
        f.check(true, false, true, 20);
        QCOMPARE(f.messages().texts(), QStringList{updatemessages::notice(second)});
        // Notices are not shown by a check for updates alone.
        f.messages().clear();
        // An update-only check at the matching build shows just the up-to-date message.
        f.check(false, true, false, 20);
        QCOMPARE(f.messages().texts(), QStringList{updatemessages::upToDate});
    }

    // The "NAVBEKOT" conditions follow the company's "NAVONLINE-USER" setting.
    void noticeConditions_data()
    {
        QTest::addColumn<QString>("navUser");
        QTest::addColumn<QStringList>("shown");
        // With a non-empty user, NAVBEKOT_1 applies; with an empty one, NAVBEKOT_0 applies. A
        // condition of another name never hides its notice.
        QTest::addRow("connected") << "felhasznalo" << QStringList{"A", "C"};
        QTest::addRow("not connected") << "" << QStringList{"B", "C"};
    }
    void noticeConditions()
    {
        QFETCH(QString, navUser);
        QFETCH(QStringList, shown);
        UpdateFixture f;
        // The setting goes into the company database, where the check reads it.
        QVERIFY(
            WriteCompanySetting(*f.ctx().companyDb, f.messages(), QStringLiteral("NAVONLINE-USER"), navUser));
        f.serveIndex({QStringLiteral("SYSMSG:7|1-99|NAVBEKOT_1|A||A"),
                      QStringLiteral("SYSMSG:7|1-99|NAVBEKOT_0|B||B"),
                      QStringLiteral("SYSMSG:7|1-99|MASIK_FELTETEL|C||C")});
        // The default build 20 falls in the range 1-99, so only the conditions decide what is
        // shown.
        f.check(true, false, true);
        QStringList texts;
        for (const QString& id : shown) {
            texts << updatemessages::notice(RemoteNotice{1, 99, {}, id, {}, id});
        }
        QCOMPARE(f.messages().texts(), texts);
    }

    // A check that cannot reach the index is quiet at start-up; by hand it offers the update
    // page, and an index without this program's version counts as unreachable.
    void unreachable_data()
    {
        // When true, the served index lists only program 8, which the check treats like no index
        // at all.
        QTest::addColumn<bool>("served"); // an empty index instead of none
        QTest::addColumn<bool>("automatic");
        QTest::addRow("missing, automatic") << false << true;
        QTest::addRow("missing, by hand") << false << false;
        QTest::addRow("empty, by hand") << true << false;
    }
    void unreachable()
    {
        QFETCH(bool, served);
        QFETCH(bool, automatic);
        UpdateFixture f;
        if (served) {
            f.serveIndex({QStringLiteral("8|2.0.0.1")});
        }
        f.messages().queueAnswer(Answer::Yes);
        // In the automatic case the queued Yes is never used: nothing is shown and nothing is
        // opened.
        const UpdateCheckResult result = f.check(automatic, true, true);
        QVERIFY(!result.fetched);
        if (automatic) {
            QCOMPARE(f.messages().texts(), QStringList());
            QCOMPARE(f.opened, QList<QUrl>());
            return;
        }
        QCOMPARE(f.messages().texts(),
                 (QStringList{updatemessages::connectionFailed, updatemessages::exitBeforeInstall}));
        QCOMPARE(f.messages().messages().first().caption, QStringLiteral("Frissítés"));
        // By hand, the update page on the same server is opened with programid=7.
        QCOMPARE(f.opened, QList<QUrl>{QUrl(f.server.base() + QStringLiteral("/frissites.php?programid=7"))});
    }

    // At start-up the check runs once a day while either option is on.
    // Hostile indexes are read as they arrive and kept no larger than a real one: 14 MB of
    // version lines (such an index once took 814 MB) yields the first thousand entries; an
    // endless one is cut off at the limit.
    void hostileIndexesWithinMemory()
    {
        UpdateFixture f;
        // The check runs under the same page limit the program itself uses, not the tests' smaller
        // one.
        f.web.setPageLimits(DownloadLimits::page()); // the program's own: 16 MB
        const QString path = test::RequestTarget(UpdateIndexUrl(QUrl(f.server.base())));
        test::HttpAnswer many{200, "7|1.0.0.21\r\n"};
        many.fill = "7|1.0.0.21\r\n";
        // 14 << 20 is 14,680,064 bytes of 12-byte lines, about 1.22 million entries. That stays
        // under the 16 MB limit, so the fetch succeeds and the parser keeps only kMaxEntries.
        many.fillBytes = 14 << 20;
        f.server.answer(path, many);
        // Peak memory is sampled before both downloads; its growth must stay under 32 × 1024 kB.
        const long before = test::PeakKilobytes();
        QString error;
        const std::optional<UpdateIndex> index = FetchUpdateIndex(f.settings(), f.web, QString(), &error);
        QVERIFY2(index, qPrintable(error));
        QCOMPARE(index->entries.size(), UpdateIndexParser::kMaxEntries);
        QCOMPARE(index->newestVersion(), QStringLiteral("1.0.0.21"));

        test::HttpAnswer endless{200, "7|1.0.0.21\r\n"};
        endless.fill = QByteArray(1000, 'x');
        // 1 << 30 bytes of filler exceeds the page limit, so the fetch fails with the too-large
        // error instead of returning an index.
        endless.fillBytes = qint64(1) << 30;
        f.server.answer(path, endless);
        QVERIFY(!FetchUpdateIndex(f.settings(), f.web, QString(), &error));
        QVERIFY2(error.contains(QStringLiteral("nagyobb a megengedettnél")), qPrintable(error));
        qInfo("peak grew by %ld kB", test::PeakKilobytes() - before);
        QVERIFY2(test::PeakKilobytes() - before < 32 * 1024,
                 qPrintable(QStringLiteral("peak grew by %1 kB").arg(test::PeakKilobytes() - before)));
    }

    void oncePerDay()
    {
        QTemporaryDir dir;
        SettingsStore settings(dir.path());
        const QDate day(2024, 6, 3);
        // The first call of the day yields a request with all three flags set and stores that
        // day's DayNumber. DayNumber counts 1900-01-01 as 2.
        const std::optional<UpdateCheckRequest> first = DailyUpdateCheck(settings, day);
        QVERIFY(first && first->automatic && first->checkUpdates && first->showNotices);
        QCOMPARE(settings.read(settingkeys::lastUpdateTry), QString::number(DayNumber(day)));
        QCOMPARE(DayNumber(QDate(1900, 1, 1)), 2);
        // A second call on the same day yields nothing.
        QVERIFY(!DailyUpdateCheck(settings, day));

        settings.writeFlag(settingkeys::updateCheck, false);
        const std::optional<UpdateCheckRequest> next = DailyUpdateCheck(settings, day.addDays(1));
        // With updates off, the next day still yields a request, but for notices only.
        QVERIFY(next && !next->checkUpdates && next->showNotices);
        settings.writeFlag(settingkeys::remoteNotices, false);
        QVERIFY(!DailyUpdateCheck(settings, day.addDays(2)));
        // With both options off, no request is made and the last-try day stays at the day before.
        QCOMPARE(settings.read(settingkeys::lastUpdateTry), QString::number(DayNumber(day.addDays(1))));
    }
};

QTEST_GUILESS_MAIN(TestUpdateCheck)
#include "tst_updatecheck.moc"
