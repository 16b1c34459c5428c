/*
 * Tests how company database names are proposed, validated and mapped to files, plus two lookups
 * in the system tables. ProposeCompanyDatabaseNames avoids names already listed in CEGEK and asks
 * an optional callback whether the data source already holds a candidate. It returns a fresh name
 * and, when a held one was passed over, that leftover name. Names join the kv_kasszel_ prefix to
 * the company name stripped to ASCII letters and digits and cut short. A number is appended on
 * collision, and a random DB number is used when nothing usable remains. EnsureSystemSchema must
 * run first so that CEGEK and FELHASZNALOK exist.
 */
#include "common/messages.h"
#include "db/databasenames.h"
#include "db/servermaintenance.h"
#include "db/systemqueries.h"
#include "db/systemschema.h"
#include "scratchdatabase.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace kasszel;

class TestDatabaseNames : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void companyDatabaseNames_data() { test::addEngineRows(); }
    void companyDatabaseNames()
    {
        KASSZEL_FETCH_ENGINE(e);
        test::ScratchDatabase s(e);
        Database& db = s.db();
        ScriptedMessages messages;
        QVERIFY(EnsureSystemSchema(db, messages));
        // add proposes a name and then lists it in CEGEK, so every later proposal must step past
        // it.
        auto add = [&](const QString& company) {
            const QString name = ProposeCompanyDatabaseNames(db, company, {}).fresh;
            db.exec(QStringLiteral("insert into CEGEK (CEGNEV, ADATBAZIS) values (?, ?)"), {company, name});
            return name;
        };
        // Accented letters, spaces and the dot are dropped rather than transliterated: Kovács és
        // Társa Kft. becomes KovcssTrsaKft.
        QCOMPARE(add(QStringLiteral("Kovács és Társa Kft.")), QStringLiteral("kv_kasszel_KovcssTrsaKft"));
        // Hyphens are dropped as well, which gives the same stem; it is taken, so the suffix 2 is
        // added.
        QCOMPARE(add(QStringLiteral("Kovács-és-Társa Kft")), QStringLiteral("kv_kasszel_KovcssTrsaKft2"));
        // The upper-case stem still collides with both earlier names, so the taken check ignores
        // letter case and the next free number, 3, is used.
        QCOMPARE(add(QStringLiteral("KOVCSS-TRSA KFT")), QStringLiteral("kv_kasszel_KOVCSSTRSAKFT3"));
        // A long name is cut, so the stem stops at ElsMagyarzemany and the digits and Zrt. never
        // appear.
        QCOMPARE(
            ProposeCompanyDatabaseNames(db, QStringLiteral("Első Magyar Üzemanyag-kereskedő 2024 Zrt."), {})
                .fresh,
            QStringLiteral("kv_kasszel_ElsMagyarzemany"));
        // Digits are kept, and a stem may begin with one.
        QCOMPARE(ProposeCompanyDatabaseNames(db, QStringLiteral("123 Bt."), {}).fresh,
                 QStringLiteral("kv_kasszel_123Bt"));
        // When stripping leaves nothing, the name falls back to DB followed by one to five digits.
        const QRegularExpression random(QStringLiteral("^kv_kasszel_DB\\d{1,5}$"));
        // An empty company name, and one made only of punctuation, take the same fallback.
        for (const char* onlyAccents : {"Őő Üű Éá", "", " – & ! "}) {
            const QString name = ProposeCompanyDatabaseNames(db, QString::fromUtf8(onlyAccents), {}).fresh;
            QVERIFY2(random.match(name).hasMatch(), qPrintable(name));
        }
    }

    // A name the data source already holds (a book an earlier installation left) is never
    // handed out again; the first such name the company would have got is reported.
    void namesHeldByTheDataSource_data()
    {
        QTest::addColumn<QStringList>("listed"); // in CEGEK
        QTest::addColumn<QStringList>("held");   // on the data source
        QTest::addColumn<QString>("leftover");
        QTest::addColumn<QString>("fresh");
        // With nothing listed or held, the plain stem is fresh and no leftover is reported.
        QTest::addRow("nothing left") << QStringList{} << QStringList{} << QString() << "kv_kasszel_RgiKft";
        // The held plain name is reported as leftover, and the proposal moves on to 2.
        QTest::addRow("the company's old book")
            << QStringList{} << QStringList{"kv_kasszel_RgiKft"} << "kv_kasszel_RgiKft"
            << "kv_kasszel_RgiKft2";
        // The listed plain name is skipped silently; 2 is the first held name met, so it becomes
        // the leftover.
        QTest::addRow("listed, then left over")
            << QStringList{"kv_kasszel_RgiKft"} << QStringList{"kv_kasszel_RgiKft2"} << "kv_kasszel_RgiKft2"
            << "kv_kasszel_RgiKft3";
        // Only the first held name met, the plain one, is reported; 2 is listed and 3 is held, so
        // the first free number is 4.
        QTest::addRow("left over and listed mixed")
            << QStringList{"kv_kasszel_RgiKft2"} << QStringList{"kv_kasszel_RgiKft", "kv_kasszel_RgiKft3"}
            << "kv_kasszel_RgiKft"
            << "kv_kasszel_RgiKft4";
        // The plain stem is free, so the proposal stops there and never reaches the held 2.
        QTest::addRow("another name held only")
            << QStringList{} << QStringList{"kv_kasszel_RgiKft2"} << QString() << "kv_kasszel_RgiKft";
    }
    void namesHeldByTheDataSource()
    {
        QFETCH(QStringList, listed);
        QFETCH(QStringList, held);
        QFETCH(QString, leftover);
        QFETCH(QString, fresh);
        // The held list takes the place of a real data source, so one engine suffices.
        test::ScratchDatabase s(DbEngine::Sqlite);
        ScriptedMessages messages;
        QVERIFY(EnsureSystemSchema(s.db(), messages));
        for (const QString& name : listed) {
            s.db().exec(QStringLiteral("insert into CEGEK (CEGNEV, ADATBAZIS) values (?, ?)"), {name, name});
        }
        // The callback answers whether the data source already holds a candidate.
        const CompanyDatabaseNames names = ProposeCompanyDatabaseNames(
            s.db(), QStringLiteral("Régi Kft."), [&](const QString& n) { return held.contains(n); });
        QCOMPARE(names.leftover, leftover);
        QCOMPARE(names.fresh, fresh);
    }

    // On the embedded engine any file of a database holds its name, a log beside a missing
    // file too; a random name is stepped past without being reported.
    void filesOfTheEmbeddedEngineHoldNames()
    {
        test::ScratchDatabase s(DbEngine::Sqlite);
        ScriptedMessages messages;
        QVERIFY(EnsureSystemSchema(s.db(), messages));
        QTemporaryDir folder;
        DataSource source;
        source.dataFolder = folder.path();
        // Only the -wal companion is created, with no database file beside it, yet the name must
        // still count as held.
        QVERIFY(QFile(DatabaseFilePath(folder.path(), QStringLiteral("kv_kasszel_RgiKft")) +
                      QStringLiteral("-wal"))
                    .open(QIODevice::WriteOnly));
        QVERIFY(DatabaseNameHeld(source, QStringLiteral("kv_kasszel_RgiKft")));
        QVERIFY(!DatabaseNameHeld(source, QStringLiteral("kv_kasszel_RgiKft2")));
        // Once the source's files are consulted, the held plain name pushes
        // MakeCompanyDatabaseName to the 2 variant.
        QCOMPARE(MakeCompanyDatabaseName(s.db(), source, QStringLiteral("Régi Kft.")),
                 QStringLiteral("kv_kasszel_RgiKft2"));
        // Ő strips to nothing, so the candidates are random; the callback claims that only the
        // first one is held.
        int asked = 0;
        const CompanyDatabaseNames random = ProposeCompanyDatabaseNames(
            s.db(), QStringLiteral("Ő"), [&](const QString&) { return ++asked == 1; });
        // A held random candidate is skipped but never reported, and exactly two candidates are
        // asked about.
        QVERIFY(random.leftover.isEmpty());
        QVERIFY(random.fresh.startsWith(QStringLiteral("kv_kasszel_DB")));
        QCOMPARE(asked, 2);
    }

    void namesAndKinds()
    {
        // The system database and company databases are described by different kind words.
        QCOMPARE(DatabaseKindWord(kSystemDatabaseName), QStringLiteral("Rendszeradatbázis"));
        QCOMPARE(DatabaseKindWord(QStringLiteral("kv_kasszel_KovcssTrsaKft")),
                 QStringLiteral("Céges adatbázis"));
        QVERIFY(IsValidDatabaseName(QStringLiteral("kv_kasszel_KovcssTrsaKft2")));
        // Accents, quote and separator characters, path segments and a 64-character name are all
        // refused.
        QVERIFY(!IsValidDatabaseName(QStringLiteral("kv_kasszel_Kovács")));
        QVERIFY(!IsValidDatabaseName(QStringLiteral("x\"; drop database y; --")));
        QVERIFY(!IsValidDatabaseName(QStringLiteral("../kv_kasszel_x")));
        QVERIFY(!IsValidDatabaseName(QString(64, QLatin1Char('a'))));
        // An embedded database is the file <folder>/<name>.sqlite.
        QCOMPARE(DatabaseFilePath(QStringLiteral("/adat"), QStringLiteral("kv_kasszel_rendszer")),
                 QStringLiteral("/adat/kv_kasszel_rendszer.sqlite"));
    }

    void companyAndUserNames_data() { test::addEngineRows(); }
    void companyAndUserNames()
    {
        KASSZEL_FETCH_ENGINE(e);
        test::ScratchDatabase s(e);
        Database& db = s.db();
        ScriptedMessages messages;
        QVERIFY(EnsureSystemSchema(db, messages));
        const qint64 id =
            db.insertReturningId(QStringLiteral("insert into CEGEK (CEGNEV, ADATBAZIS) values (?, ?)"),
                                 {QStringLiteral("Pék Ödön Bt."), QStringLiteral("kv_kasszel_PkdnBt")});
        // The company is looked up by its CEGEK id; an id with no row gives an empty string.
        QCOMPARE(ReadCompanyName(db, id), QStringLiteral("Pék Ödön Bt."));
        QCOMPARE(ReadCompanyName(db, id + 1), QString());
        db.exec(QStringLiteral("insert into FELHASZNALOK (LOGINNAME, PASSWORD, FULLNAME) values (?, '', ?)"),
                {QStringLiteral("o'neill"), QStringLiteral("O'Neill Ágnes")});
        // The login matches despite the different case and the quote in it.
        QCOMPARE(FullNameOfLogin(db, QStringLiteral("O'NEILL")), QStringLiteral("O'Neill Ágnes"));
        // Neither of these logins has a row added here; this one yields a capitalised full name.
        QCOMPARE(FullNameOfLogin(db, QStringLiteral("rendszergazda")), QStringLiteral("Rendszergazda"));
        // An unknown login falls back to the login text itself.
        QCOMPARE(FullNameOfLogin(db, QStringLiteral("senki")), QStringLiteral("senki"));
    }
};

QTEST_GUILESS_MAIN(TestDatabaseNames)
#include "tst_databasenames.moc"
