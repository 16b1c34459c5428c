/*
 * Checks EnsureCompanySchema on each engine row that test::addEngineRows supplies, with a fresh
 * test::ScratchDatabase per test and a ScriptedMessages sink that must stay empty when a call
 * succeeds. Tests lay the schema down and then change the database by hand: they drop tables or
 * indexes, delete seed rows or rewrite the stored build number. They then call EnsureCompanySchema
 * again to see which steps run. The helpers read index names and JOGCIM rows in a form that can be
 * compared, and turn a DbError from a statement into false, so constraint checks read as plain
 * booleans.
 */
#include "common/messages.h"
#include "common/money.h"
#include "db/companyschema.h"
#include "db/inspection.h"
#include "db/scriptrunner.h"
#include "scratchdatabase.h"

#include <QTest>

using namespace kasszel;

namespace {
// Tables checked after a fresh lay-down. PENZMOZGASNAPLO, which a later test drops and expects
// back, is not in this list.
const QStringList kCompanyTables{"BEALLITASOK", "PENZTARAK", "JOGCIM",      "UGYFEL",
                                 "SZOVEGTORZS", "ARFOLYAM",  "PENZMOZGASOK"};

// Upper-cased index names on PENZMOZGASOK from the engine's catalog. On SQLite the 'sql is not
// null' filter leaves out the indexes SQLite makes for keys on its own, which have no SQL text. On
// PostgreSQL the table name is lower case because unquoted names are folded.
QStringList indexNames(Database& db)
{
    QSqlQuery q =
        db.exec(db.isSqlite() ? QStringLiteral("select upper(name) from sqlite_master where type = 'index' "
                                               "and tbl_name = 'PENZMOZGASOK' and sql is not null")
                              : QStringLiteral("select upper(indexname) from pg_indexes "
                                               "where tablename = 'penzmozgasok'"));
    QStringList names;
    while (q.next()) {
        names << q.value(0).toString();
    }
    return names;
}

// One 'type|name|default' string per JOGCIM row in ID order; a NULL default becomes an empty
// string, so such a row ends with a bare bar.
QStringList titles(Database& db)
{
    QSqlQuery q =
        db.exec(QStringLiteral("select TIPUS, MEGNEVEZES, ALAPERTELMEZETT from JOGCIM order by ID"));
    QStringList rows;
    while (q.next()) {
        rows << q.value(0).toString() + QLatin1Char('|') + q.value(1).toString() + QLatin1Char('|') +
                    q.value(2).toString();
    }
    return rows;
}

// Returns true when the statement runs and false when Database::exec throws DbError; any other
// exception goes on to the caller.
bool inserts(Database& db, const QString& sql, const QVariantList& values)
{
    try {
        db.exec(sql, values);
        return true;
    } catch (const DbError&) {
        return false;
    }
}
} // namespace

class TestCompanySchema : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // One data row per engine; KASSZEL_FETCH_ENGINE reads it back in the test.
    void freshDatabase_data() { test::addEngineRows(); }
    void freshDatabase()
    {
        KASSZEL_FETCH_ENGINE(e);
        test::ScratchDatabase s(e);
        Database& db = s.db();
        ScriptedMessages messages;
        QStringList statuses;
        // The status callback records the steps in order: tables, register seed, title seed,
        // indexes.
        QVERIFY(EnsureCompanySchema(db, messages, [&](const QString& t) { statuses << t; }));
        QVERIFY2(messages.messages().isEmpty(), qPrintable(messages.texts().join('\n')));
        for (const QString& t : kCompanyTables) {
            QVERIFY2(TableExists(db, t), qPrintable(t));
        }
        QCOMPARE(statuses, (QStringList{"Céges adatbázis tábláinak ellenőrzése", "Pénztárak feltöltése",
                                        "Jogcímek feltöltése", "Indexállományok ellenőrzése"}));

        // Exactly one seeded register row exists, and the checks below fix each column's starting
        // value.
        QSqlQuery q =
            db.exec(QStringLiteral("select MEGNEVEZES, PENZNEM, TIZEDESEKSZAMA, MAXNAPIZARO, BKKULONSORSZAM, "
                                   "CIMLETEK, ALAPERTELMEZETT, INDSORSZAMBEV, INDSORSZAMKIA, SZIGORUMOD, "
                                   "BUILDNO, NYITOEGYENLEG, NYITOEGYENLEGBASE, ELOTAG, LEZARTIDOSZAK "
                                   "from PENZTARAK"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("Főpénztár"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("Ft"));
        QCOMPARE(q.value(2).toInt(), 0);
        QCOMPARE(q.value(3).toLongLong(), 0);
        QCOMPARE(q.value(4).toInt(), 1);
        QCOMPARE(q.value(5).toString(), QStringLiteral("20000,10000,5000,2000,1000,500,200,100,50,20,10,5"));
        QCOMPARE(q.value(6).toString(), QStringLiteral("T"));
        QCOMPARE(q.value(7).toInt(), 1);
        QCOMPARE(q.value(8).toInt(), 1);
        QCOMPARE(q.value(9).toInt(), 0);
        QCOMPARE(q.value(10).toInt(), 0);
        QCOMPARE(q.value(11).toLongLong(), 0);
        QCOMPARE(q.value(12).toLongLong(), 0);
        // The last two selected columns are NULL, not empty strings.
        QVERIFY(q.value(13).isNull());
        QVERIFY(q.value(14).isNull());
        QVERIFY(!q.next());

        // Eight seeded titles: three of kind B, three of kind K and two of kind M. Only the third
        // B and the third K carry T as default.
        QCOMPARE(titles(db), (QStringList{"B|Egyéb kp. bevét|", "B|Kp. felvét bankból|",
                                          "B|Kimenő számla kiegy.|T", "K|Egyéb kp. kiadás|", "K|Bérfizetés|",
                                          "K|Bejövő számla kiegy.|T", "M|Kölcsön|", "M|Előleg|"}));
        // The build number stored in BEALLITASOK is this program's.
        QCOMPARE(StoredBuildNumber(db, 0, QStringLiteral("BEALLITASOK")), ProgramBuildNumber());
        const QStringList indexes = indexNames(db);
        for (const char* name : {"IX_PENZMOZGASOK_SORSZAM", "IX_PENZMOZGASOK_DATUM",
                                 "IX_PENZMOZGASOK_PENZTARID", "IX_PENZMOZGASOK_PENZTAR_DATUM_SORSZAM"}) {
            QVERIFY2(indexes.contains(QString::fromLatin1(name)), name);
        }
        // BIZONYLATSZAM1 holds 22 characters; the length check in columnsKeepTheirTypes relies on
        // a 23-character text being refused.
        QCOMPARE(ColumnPrecision(db, QStringLiteral("PENZMOZGASOK"), QStringLiteral("BIZONYLATSZAM1")), 22);
    }

    void secondCheckChangesNothing_data() { test::addEngineRows(); }
    void secondCheckChangesNothing()
    {
        KASSZEL_FETCH_ENGINE(e);
        test::ScratchDatabase s(e);
        Database& db = s.db();
        ScriptedMessages messages;
        QVERIFY(EnsureCompanySchema(db, messages));
        // The second call adds no seed rows: the counts stay at one register, eight titles and one
        // settings row.
        QVERIFY(EnsureCompanySchema(db, messages));
        QVERIFY(messages.messages().isEmpty());
        QCOMPARE(CountRows(db, QStringLiteral("*"), QStringLiteral("PENZTARAK")), 1);
        QCOMPARE(CountRows(db, QStringLiteral("*"), QStringLiteral("JOGCIM")), 8);
        QCOMPARE(CountRows(db, QStringLiteral("*"), QStringLiteral("BEALLITASOK")), 1);
        // The register's BUILDNO stays 0, because the build is kept in BEALLITASOK and not in the
        // register row.
        QCOMPARE(db.scalar(QStringLiteral("select BUILDNO from PENZTARAK")).toInt(), 0);
    }

    // A database this build has checked is only counted; one that lost a table, or one of an
    // older build, gets the whole check: the table back, the indexes again, its build stored.
    void onlyACurrentDatabaseSkipsTheWholeCheck_data() { test::addEngineRows(); }
    void onlyACurrentDatabaseSkipsTheWholeCheck()
    {
        KASSZEL_FETCH_ENGINE(e);
        test::ScratchDatabase s(e);
        Database& db = s.db();
        ScriptedMessages messages;
        QStringList statuses;
        const auto check = [&] {
            statuses.clear();
            return EnsureCompanySchema(db, messages, [&](const QString& t) { statuses << t; });
        };
        QVERIFY(check());
        QVERIFY(check());
        // A database that already stores the current build reports only the table check status.
        QCOMPARE(statuses, QStringList{"Céges adatbázis tábláinak ellenőrzése"});

        // A dropped table makes the next check do the full run, indexes included, and the
        // recreated table holds one row afterwards.
        db.exec(QStringLiteral("drop table PENZMOZGASNAPLO"));
        QVERIFY(check());
        QVERIFY(statuses.contains(QStringLiteral("Indexállományok ellenőrzése")));
        QCOMPARE(CountRows(db, QStringLiteral("*"), QStringLiteral("PENZMOZGASNAPLO")), 1);

        // Storing the previous build number forces the full run even with every table present.
        // That run brings the dropped index back and stores the current build.
        db.exec(QStringLiteral("drop index IX_PENZMOZGASOK_DATUM"));
        db.exec(QStringLiteral("update BEALLITASOK set ERTEK = ? where CIM = 'Build'"),
                {QString::number(ProgramBuildNumber() - 1)});
        QVERIFY(check());
        QVERIFY(indexNames(db).contains(QStringLiteral("IX_PENZMOZGASOK_DATUM")));
        QCOMPARE(StoredBuildNumber(db, 0, QStringLiteral("BEALLITASOK")), ProgramBuildNumber());
        QVERIFY2(messages.messages().isEmpty(), qPrintable(messages.texts().join('\n')));
    }

    void withoutSeed_data() { test::addEngineRows(); }
    void withoutSeed()
    {
        KASSZEL_FETCH_ENGINE(e);
        test::ScratchDatabase s(e);
        ScriptedMessages messages;
        // With an empty status callback and false as the seed flag, registers and titles stay
        // empty, but the build is still stored.
        QVERIFY(EnsureCompanySchema(s.db(), messages, {}, false));
        QCOMPARE(CountRows(s.db(), QStringLiteral("*"), QStringLiteral("PENZTARAK")), 0);
        QCOMPARE(CountRows(s.db(), QStringLiteral("*"), QStringLiteral("JOGCIM")), 0);
        QCOMPARE(StoredBuildNumber(s.db(), 0, QStringLiteral("BEALLITASOK")), ProgramBuildNumber());
    }

    void seedsFollowWhatExists_data() { test::addEngineRows(); }
    void seedsFollowWhatExists()
    {
        KASSZEL_FETCH_ENGINE(e);
        test::ScratchDatabase s(e);
        Database& db = s.db();
        ScriptedMessages messages;
        QVERIFY(EnsureCompanySchema(db, messages));
        // Every register deleted and the titles emptied: the register comes back, the titles
        // do not (JOGCIM was not created now).
        db.exec(QStringLiteral("delete from PENZTARAK"));
        db.exec(QStringLiteral("delete from JOGCIM"));
        QVERIFY(EnsureCompanySchema(db, messages));
        // The register comes back under kMainRegisterName as the only row.
        QCOMPARE(db.scalar(QStringLiteral("select MEGNEVEZES from PENZTARAK")).toString(), kMainRegisterName);
        QCOMPARE(CountRows(db, QStringLiteral("*"), QStringLiteral("PENZTARAK")), 1);
        QCOMPARE(CountRows(db, QStringLiteral("*"), QStringLiteral("JOGCIM")), 0);
        QVERIFY(messages.messages().isEmpty());
    }

    void titleSeedIsAllOrNothing_data() { test::addEngineRows(); }
    void titleSeedIsAllOrNothing()
    {
        KASSZEL_FETCH_ENGINE(e);
        test::ScratchDatabase s(e);
        Database& db = s.db();
        ScriptedMessages messages;
        // The schema is laid down without seeds, so JOGCIM starts empty.
        QVERIFY(EnsureCompanySchema(db, messages, {}, false));
        // The last of the eight titles already exists (in other letter case): the unique key
        // refuses it, and none of the seven before it may stay.
        db.exec(QStringLiteral("insert into JOGCIM (TIPUS, MEGNEVEZES) values ('M', 'ELŐLEG')"));
        // The title seed script for this engine is run directly through RunScript, because
        // EnsureCompanySchema seeds titles only when it creates JOGCIM.
        QVERIFY(!RunScript(db, SchemaScript(db.engine(), QStringLiteral("jogcim_seed")), true));
        QCOMPARE(titles(db), QStringList{"M|ELŐLEG|"});
    }

    void namesCompareWithoutCaseButWithAccents_data() { test::addEngineRows(); }
    void namesCompareWithoutCaseButWithAccents()
    {
        KASSZEL_FETCH_ENGINE(e);
        test::ScratchDatabase s(e);
        Database& db = s.db();
        ScriptedMessages messages;
        QVERIFY(EnsureCompanySchema(db, messages));
        // For each table, a name that differs only in letter case is refused, while one that
        // differs by an accent is accepted.
        for (const char* table : {"UGYFEL", "SZOVEGTORZS", "JOGCIM"}) {
            const QString sql =
                QStringLiteral("insert into %1 (TIPUS, MEGNEVEZES) values ('M', ?)").arg(table);
            QVERIFY(inserts(db, sql, {QStringLiteral("Kovács")}));
            QVERIFY2(!inserts(db, sql, {QStringLiteral("KOVÁCS")}), table);
            QVERIFY2(inserts(db, sql, {QStringLiteral("Kovacs")}), table);
        }
        // The seeded register name in upper case clashes with the existing register as well.
        QVERIFY(!inserts(db, QStringLiteral("insert into PENZTARAK (MEGNEVEZES, PENZNEM) values (?, 'Ft')"),
                         {QStringLiteral("FŐPÉNZTÁR")}));
        // Lookups by name follow the same rule.
        QCOMPARE(CountRows(db, QStringLiteral("*"), QStringLiteral("UGYFEL"),
                           QStringLiteral("MEGNEVEZES = ?"), {QStringLiteral("kovács")}),
                 1);
        // One rate per currency and day.
        const QString rate =
            QStringLiteral("insert into ARFOLYAM (DEVIZANEM, DATUM, ERTEK) values (?, ?, ?)");
        // The rate key covers currency without regard to case, together with the date: EUR and eur
        // on one day clash, while another day is accepted.
        QVERIFY(inserts(db, rate, {QStringLiteral("EUR"), QDate(2024, 3, 1), 390.5}));
        QVERIFY(!inserts(db, rate, {QStringLiteral("eur"), QDate(2024, 3, 1), 391.0}));
        QVERIFY(inserts(db, rate, {QStringLiteral("EUR"), QDate(2024, 3, 2), 391.0}));
    }

    void columnsKeepTheirTypes_data() { test::addEngineRows(); }
    void columnsKeepTheirTypes()
    {
        KASSZEL_FETCH_ENGINE(e);
        test::ScratchDatabase s(e);
        Database& db = s.db();
        ScriptedMessages messages;
        QVERIFY(EnsureCompanySchema(db, messages));
        // Money::fromWhole turns a whole amount into its stored units; 900 billion is already past
        // the 32-bit range before any scaling.
        const qint64 big = Money::fromWhole(900000000000LL).units(); // beyond 32 bits by far
        db.exec(QStringLiteral(
                    "insert into PENZMOZGASOK (TIPUS, SORSZAM, BEVETEL, DATUM, UGYFELNEV, BIZONYLATSZAM1, "
                    "JOGCIM1, OSSZEG1, PENZTARID, ARFOLYAM) values ('B', 1, ?, ?, ?, ?, ?, ?, 1, ?)"),
                {big, QDate(2024, 2, 29), QStringLiteral("Ügyfél Ődön"),
                 QStringLiteral("1234567890123456789012"), QStringLiteral("Előleg"), big, 392.1234});
        QSqlQuery q =
            db.exec(QStringLiteral("select BEVETEL, DATUM, KIADAS, MELLEKLET, BUILDNO, ARFOLYAM, RONTOTT "
                                   "from PENZMOZGASOK"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toLongLong(), big);
        // 29 February 2024 comes back as the same date.
        QCOMPARE(q.value(1).toDate(), QDate(2024, 2, 29));
        // Columns left out of the insert come back with their defaults: 0 for KIADAS, MELLEKLET
        // and BUILDNO, and NULL for RONTOTT.
        QCOMPARE(q.value(2).toLongLong(), 0);
        QCOMPARE(q.value(3).toInt(), 0);
        QCOMPARE(q.value(4).toInt(), 0);
        // The rate is compared with QCOMPARE's fuzzy equality for doubles.
        QCOMPARE(q.value(5).toDouble(), 392.1234);
        QVERIFY(q.value(6).isNull());
        // Texts longer than their column are refused on both engines.
        QVERIFY(!inserts(
            db,
            QStringLiteral("insert into PENZMOZGASOK (TIPUS, SORSZAM, DATUM, UGYFELNEV, BIZONYLATSZAM1, "
                           "JOGCIM1, PENZTARID) values ('B', 2, ?, 'x', ?, 'y', 1)"),
            {QDate(2024, 3, 1), QStringLiteral("12345678901234567890123")}));
    }

    void newerDatabaseIsRefusedUntouched_data() { test::addEngineRows(); }
    void newerDatabaseIsRefusedUntouched()
    {
        KASSZEL_FETCH_ENGINE(e);
        test::ScratchDatabase s(e);
        Database& db = s.db();
        ScriptedMessages messages;
        // The last argument is the program's version string, whose final number is the build that
        // gets stored: 1 here.
        QVERIFY(EnsureCompanySchema(db, messages, {}, true, QStringLiteral("1.0.0.1")));
        db.exec(QStringLiteral("drop table UGYFEL"));
        db.exec(QStringLiteral("delete from PENZTARAK"));
        // The stored build is set to 5 by hand, which is newer than the 4 in the next call's
        // version.
        db.exec(QStringLiteral("update BEALLITASOK set ERTEK = '5' where CIM = 'Build'"));

        // A stored build newer than the program's makes the check fail with the version warning
        // before anything changes: the dropped table and the deleted register stay missing, and 5
        // stays stored.
        QVERIFY(!EnsureCompanySchema(db, messages, {}, true, QStringLiteral("1.0.0.4")));
        QCOMPARE(
            messages.texts(),
            QStringList{QStringLiteral(
                "Az adatbázis verziója frissebb, mint a program verziója, ezért a belépés nem lehetséges!\r"
                "Ezt az üzenetet azért kapja, mert már elindította egyszer a friss verziót, de most egy "
                "régebbi "
                "verzióval (1.0.0.4) próbál belépni!\rFrissítse a programot az új verzióra ezen a gépen és "
                "ügyeljen arra, hogy a programot arról az útvonalról indítsa, ahová a frissítést "
                "telepítette!")});
        QCOMPARE(messages.messages().first().caption, captions::warning);
        QVERIFY(!TableExists(db, QStringLiteral("UGYFEL")));
        QCOMPARE(CountRows(db, QStringLiteral("*"), QStringLiteral("PENZTARAK")), 0);
        QCOMPARE(StoredBuildNumber(db, 0, QStringLiteral("BEALLITASOK")), 5);

        // The same build, or a newer one, carries on and records itself.
        messages.clear();
        // An equal build carries on and restores the table, and the stored build stays 5. A newer
        // build then stores 6.
        QVERIFY(EnsureCompanySchema(db, messages, {}, true, QStringLiteral("1.0.0.5")));
        QVERIFY(TableExists(db, QStringLiteral("UGYFEL")));
        QCOMPARE(StoredBuildNumber(db, 0, QStringLiteral("BEALLITASOK")), 5);
        QVERIFY(EnsureCompanySchema(db, messages, {}, true, QStringLiteral("1.0.0.6")));
        QCOMPARE(StoredBuildNumber(db, 0, QStringLiteral("BEALLITASOK")), 6);
        QVERIFY(messages.messages().isEmpty());
    }

    void tableCreationFailureStopsTheCheck_data() { test::addEngineRows(); }
    void tableCreationFailureStopsTheCheck()
    {
        KASSZEL_FETCH_ENGINE(e);
        test::ScratchDatabase s(e);
        Database& db = s.db();
        // A view in the way of the table: creation fails, later steps do not run.
        db.exec(QStringLiteral("create view ARFOLYAM as select 1 as x"));
        ScriptedMessages messages;
        QVERIFY(!EnsureCompanySchema(db, messages));
        // The failure message names the table that could not be created.
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Nem sikerült a ARFOLYAM tábla létrehozása!")});
        // Tables made before ARFOLYAM remain and later ones are not made. StoredBuildNumber
        // returns -1, which shows the build step never ran.
        QVERIFY(TableExists(db, QStringLiteral("PENZTARAK")));
        QVERIFY(!TableExists(db, QStringLiteral("PENZMOZGASOK")));
        QCOMPARE(StoredBuildNumber(db, 0, QStringLiteral("BEALLITASOK")), -1);
    }
};

// Runs the slots under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestCompanySchema)
#include "tst_companyschema.moc"
