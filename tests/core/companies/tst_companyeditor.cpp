/*
 * Checks CompanyEditor, which loads, validates and saves a company row in the system database and
 * creates, seeds or copies the company's own database, together with EnterCompany, which opens
 * that database when the company is entered. Each test builds a Fixture on SQLite or PostgreSQL,
 * holding a system database and scratch company databases that count ensure calls and can be set
 * to fail on open or on creation. The tests follow the order the editor needs: load (0 for a new
 * company), set the name and copy options, then save, and then inspect savedId, databaseReady and
 * the messages shown. They also cover damaged or missing databases, two sessions editing the same
 * company, permissions, and books left behind by a lost system database.
 */
#include "companies/companyeditor.h"
#include "db/databasenames.h"
#include "db/servermaintenance.h"
#include "scratchcompanydatabases.h"
#include "scratchdatabase.h"
#include "startup/companyentry.h"
#include "systemfixture.h"
#include "testsupport.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlRecord>
#include <QTest>

using namespace kasszel;
using Field = CompanyEditor::Field;

// Both enums are registered so that they can serve as data columns.
Q_DECLARE_METATYPE(CompanyEditor::Field)
Q_DECLARE_METATYPE(kasszel::LeftoverBookChoice)

namespace {

// Bundles the system fixture with the scratch company databases for one engine.
struct Fixture {
    // sys is declared before dbs, so it is built first, and its context exists when dbs is
    // constructed from it.
    explicit Fixture(DbEngine e) : sys(e), dbs(sys.ctx()) {}

    // Each call gives a fresh editor over the same context, messages and databases, so two editors
    // can act as two sessions.
    CompanyEditor editor() { return CompanyEditor(sys.ctx(), sys.messages(), dbs); }
    // A company made the way the window makes it; returns its ID.
    int create(const QString& name)
    {
        CompanyEditor ed = editor();
        // qFatal ends the whole test program, so a failed helper cannot pass for a passing test.
        if (!ed.load(0)) {
            qFatal("load failed");
        }
        ed.setName(name);
        if (!ed.save()) {
            // The messages shown so far are joined with '|' into the fatal text.
            qFatal("save failed: %s", qPrintable(sys.messages().texts().join(QLatin1Char('|'))));
        }
        return ed.savedId();
    }
    QString databaseOf(int companyId)
    {
        // Reads the database name stored for the company in the system table.
        return sys.db()
            .scalar(QStringLiteral("select adatbazis from cegek where id = ?"), {companyId})
            .toString();
    }
    std::unique_ptr<Database> open(int companyId) { return dbs.open(databaseOf(companyId)); }
    int companies() { return sys.db().scalar(QStringLiteral("select count(*) from cegek")).toInt(); }

    test::SystemFixture sys;
    test::ScratchCompanyDatabases dbs;
};

// Each row comes back as one string with its columns joined by '|', and an empty column for a
// NULL, as the expected values show.
QStringList rows(Database& db, const QString& sql)
{
    return test::QueryRows(db, sql);
}

} // namespace

class TestCompanyEditor : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void checksRunInTheirOrder_data()
    {
        QTest::addColumn<DbEngine>("engine");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("ratesOnly");
        QTest::addColumn<QString>("message");
        QTest::addColumn<Field>("field");
        // The checks run in a fixed order: a blank name first, then rates chosen without
        // registers, and only then a name already taken, compared after trimming and without
        // regard to case. The last two rows use the same taken name and differ only in whether
        // registers are checked; each case runs on both engines.
        const struct {
            const char* tag;
            const char* name;
            bool ratesOnly;
            const char* message;
            Field field;
        } cases[] = {
            {"blank name first", "   ", true, "Kérem, adja meg a cég nevét!", Field::Name},
            {"rates without registers", "Béta Kft.", true,
             "Az árfolyamok átvétele csak a pénztárak átvételével együtt lehetséges!", Field::Rates},
            {"rates before the name check", " ALFA kft. ", true,
             "Az árfolyamok átvétele csak a pénztárak átvételével együtt lehetséges!", Field::Rates},
            {"name taken in another case", " ALFA kft. ", false,
             "Ilyen cégnév már szerepel a nyilvántartásban!", Field::Name},
        };
        for (const auto& c : cases) {
            for (DbEngine e : {DbEngine::Sqlite, DbEngine::Postgres}) {
                QTest::addRow("%s %s", c.tag, e == DbEngine::Sqlite ? "sqlite" : "postgres")
                    << e << QString::fromUtf8(c.name) << c.ratesOnly << QString::fromUtf8(c.message)
                    << c.field;
            }
        }
    }
    void checksRunInTheirOrder()
    {
        KASSZEL_FETCH_ENGINE(e);
        QFETCH(QString, name);
        QFETCH(bool, ratesOnly);
        QFETCH(QString, message);
        QFETCH(Field, field);
        Fixture f(e);
        // One existing company is needed so that the copy group is shown and there is a source to
        // copy from.
        f.sys.addCompany(QStringLiteral("Alfa Kft."));
        CompanyEditor ed = f.editor();
        QVERIFY(ed.load(0));
        QVERIFY(ed.copyGroupVisible());
        ed.setName(name);
        ed.setCopyEnabled(true);
        ed.setTableChecked(CompanyTable::Rates, true);
        ed.setTableChecked(CompanyTable::Registers, !ratesOnly);
        const auto failed = ed.validate();
        QVERIFY(failed);
        QCOMPARE(failed->message, message);
        QCOMPARE(failed->field, field);
        // save runs the same validation and shows only its message.
        QVERIFY(!ed.save());
        QCOMPARE(f.sys.messages().texts(), QStringList{message});
        // Refused before anything is written: no company row, no database.
        QCOMPARE(f.companies(), 1);
        QCOMPARE(f.dbs.ensureCalls, 0);
    }

    void newCompanyGetsItsSeededDatabase_data() { test::addEngineRows(); }
    void newCompanyGetsItsSeededDatabase()
    {
        KASSZEL_FETCH_ENGINE(e);
        Fixture f(e);
        CompanyEditor ed = f.editor();
        QVERIFY(ed.load(0));
        QCOMPARE(ed.caption(), QStringLiteral("Új cég rögzítése"));
        QVERIFY(!ed.copyGroupVisible()); // the first company has nothing to copy from
        ed.setCopyEnabled(true);
        // The first company has no source, so enabling the copy is ignored.
        QVERIFY(!ed.copyEnabled());
        ed.setName(QStringLiteral("  Minta Kft. "));
        QStringList statuses;
        // The callback receives each progress text shown while saving.
        QVERIFY(ed.save([&](const QString& s) { statuses << s; }));
        QVERIFY(ed.databaseReady());
        QVERIFY2(f.sys.messages().messages().isEmpty(),
                 qPrintable(f.sys.messages().texts().join(QLatin1Char('|'))));
        const int id = ed.savedId();
        QVERIFY(id > 0);
        // The name is stored trimmed. The database name is "kv_kasszel_" followed by the name's
        // letters and digits, with spaces and dots dropped, and buildno starts at 0.
        QCOMPARE(rows(f.sys.db(), QStringLiteral("select cegnev, adatbazis, buildno from cegek")),
                 QStringList{QStringLiteral("Minta Kft.|kv_kasszel_MintaKft|0")});
        QVERIFY(statuses.contains(QStringLiteral("Céges adatbázis tábláinak ellenőrzése")));

        // A new database is seeded with one default register, eight titles and a Build setting.
        std::unique_ptr<Database> db = f.open(id);
        QCOMPARE(rows(*db, QStringLiteral("select id, megnevezes, alapertelmezett from penztarak")),
                 QStringList{QStringLiteral("1|Főpénztár|T")});
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from jogcim")).toInt(), 8);
        QVERIFY(db->scalar(QStringLiteral("select ertek from beallitasok where cim = 'Build'")).isValid());

        // The same letters again: a name of its own, a database name with a suffix.
        const int second = f.create(QStringLiteral("Minta Kft"));
        // A name that differs only by its dot is a different company, but its database name is
        // already taken, so 2 is appended.
        QCOMPARE(f.databaseOf(second), QStringLiteral("kv_kasszel_MintaKft2"));
        QVERIFY(f.dbs.exists(QStringLiteral("kv_kasszel_MintaKft2")));
    }

    void copyTakesTheCheckedTablesOver_data() { test::addEngineRows(); }
    void copyTakesTheCheckedTablesOver()
    {
        KASSZEL_FETCH_ENGINE(e);
        Fixture f(e);
        const int alfa = f.create(QStringLiteral("Alfa Kft."));
        f.create(QStringLiteral("Zéta Kft."));
        {
            std::unique_ptr<Database> src = f.open(alfa);
            // Registers 2..5 are added after the seeded register 1, all closed at 30 June 2024;
            // deleting 3 and 4 leaves a gap in the IDs.
            for (const char* name : {"Bolt", "Hármas", "Négyes", "Deviza"}) {
                src->exec(
                    QStringLiteral(
                        "insert into penztarak (megnevezes, penznem, lezartidoszak) values (?, 'EUR', ?)"),
                    {QString::fromUtf8(name), QDate(2024, 6, 30)});
            }
            src->exec(QStringLiteral("delete from penztarak where id in (3, 4)"));
            src->exec(
                QStringLiteral("insert into arfolyam (devizanem, datum, ertek) values ('EUR', ?, 395.5)"),
                {QDate(2024, 6, 28)});
            src->exec(
                QStringLiteral("insert into ugyfel (tipus, megnevezes) values ('M', 'Kovács és Társa')"));
            src->exec(QStringLiteral("insert into beallitasok (cim, ertek) values ('Cégnév', 'Alfa')"));
        }

        CompanyEditor ed = f.editor();
        QVERIFY(ed.load(0));
        // Both existing companies are offered as sources.
        QCOMPARE(ed.sourceCompanies().size(), 2);
        QCOMPARE(ed.sourceCompanyId(), alfa); // the first by name
        ed.setName(QStringLiteral("Gamma Bt."));
        ed.setCopyEnabled(true);
        // Titles are left unchecked, so that table must stay empty in the new database.
        for (CompanyTable t : {CompanyTable::Registers, CompanyTable::Rates, CompanyTable::Settings,
                               CompanyTable::Customers}) {
            ed.setTableChecked(t, true);
        }
        QVERIFY(ed.save());
        QVERIFY2(f.sys.messages().messages().isEmpty(),
                 qPrintable(f.sys.messages().texts().join(QLatin1Char('|'))));
        QVERIFY(ed.databaseReady());

        std::unique_ptr<Database> db = f.open(ed.savedId());
        // Registers 1, 2 and 5 stay 1, 2 and 5, none of them closed.
        QCOMPARE(rows(*db, QStringLiteral("select id, megnevezes, lezartidoszak from penztarak order by id")),
                 (QStringList{"1|Főpénztár|", "2|Bolt|", "5|Deviza|"}));
        QCOMPARE(rows(*db, QStringLiteral("select devizanem, ertek from arfolyam")),
                 QStringList{QStringLiteral("EUR|395.5")});
        QCOMPARE(rows(*db, QStringLiteral("select megnevezes from ugyfel")),
                 QStringList{QStringLiteral("Kovács és Társa")});
        // The source's build number is not taken over; unchecked tables stay empty, unseeded.
        QCOMPARE(rows(*db, QStringLiteral("select cim, ertek from beallitasok")),
                 QStringList{QStringLiteral("Cégnév|Alfa")});
        // When a copy is made, unchecked titles are not seeded either.
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from jogcim")).toInt(), 0);
        // Closes the test's handle on the new database before the company is entered.
        db.reset();

        // Entering the new company records the build number again and keeps the registers.
        f.sys.ctx().currentCompanyId = ed.savedId();
        // EnterCompany writes the Build setting that the copy left out and lists the three copied
        // registers.
        const CompanyEntryResult entry = EnterCompany(f.sys.ctx(), f.sys.messages(), f.dbs);
        QVERIFY(entry.ok);
        QCOMPARE(entry.registers.size(), 3);
        QVERIFY(f.sys.ctx()
                    .companyDb->scalar(QStringLiteral("select ertek from beallitasok where cim = 'Build'"))
                    .isValid());
    }

    void unreachableSourceStillKeepsTheCompany_data() { test::addEngineRows(); }
    void unreachableSourceStillKeepsTheCompany()
    {
        KASSZEL_FETCH_ENGINE(e);
        Fixture f(e);
        f.sys.addCompany(QStringLiteral("Alfa Kft."), QStringLiteral("kv_kasszel_AlfaKft"));
        // Opening any company database fails, the source's included.
        f.dbs.failOpen = true;
        CompanyEditor ed = f.editor();
        QVERIFY(ed.load(0));
        ed.setName(QStringLiteral("Béta Kft."));
        ed.setCopyEnabled(true);
        ed.setTableChecked(CompanyTable::Customers, true);
        QVERIFY(ed.save()); // the window closes with OK
        // The company row is kept, but its database is not built: no ensure call is made, and the
        // only message names the source database.
        QVERIFY(!ed.databaseReady());
        QCOMPARE(
            f.sys.messages().texts(),
            QStringList{QStringLiteral("Nem sikerült a kapcsolódás az adatbázishoz (kv_kasszel_AlfaKft)!")});
        QCOMPARE(f.dbs.ensureCalls, 0);
        QCOMPARE(f.companies(), 2);
    }

    void failedCreationIsCompletedAtTheNextEntry_data() { test::addEngineRows(); }
    void failedCreationIsCompletedAtTheNextEntry()
    {
        KASSZEL_FETCH_ENGINE(e);
        Fixture f(e);
        // Creating the database fails, but the company row is still saved with its database name.
        f.dbs.failEnsure = true;
        CompanyEditor ed = f.editor();
        QVERIFY(ed.load(0));
        ed.setName(QStringLiteral("Kovács és Társa Kft."));
        QVERIFY(ed.save());
        QVERIFY(!ed.databaseReady());
        QCOMPARE(f.sys.messages().texts(),
                 QStringList{QStringLiteral("Nem sikerült a Céges adatbázis létrehozása!")});
        // Accented letters are dropped along with spaces and dots, so only the plain letters of
        // the name remain.
        QCOMPARE(f.databaseOf(ed.savedId()), QStringLiteral("kv_kasszel_KovcssTrsaKft"));
        QVERIFY(!f.dbs.exists(QStringLiteral("kv_kasszel_KovcssTrsaKft")));

        f.dbs.failEnsure = false;
        f.sys.messages().clear();
        f.sys.ctx().currentCompanyId = ed.savedId();
        // letrehozva stays null while the database is not created; entering the company creates
        // and seeds the database, after which the column is set.
        QVERIFY(f.sys.db()
                    .scalar(QStringLiteral("select letrehozva from cegek where id = ?"), {ed.savedId()})
                    .isNull());
        const CompanyEntryResult entry = EnterCompany(f.sys.ctx(), f.sys.messages(), f.dbs);
        QVERIFY(entry.ok);
        QCOMPARE(entry.registers.size(), 1);
        QCOMPARE(entry.registers.first().name, QStringLiteral("Főpénztár"));
        // From now on the database counts as created.
        QVERIFY(!f.sys.db()
                     .scalar(QStringLiteral("select letrehozva from cegek where id = ?"), {ed.savedId()})
                     .isNull());
    }

    // Once a company's database was created, a missing or empty one is reported with where it
    // should be and the advice to restore it; nothing is created in its place (new vouchers
    // would take the lost ones' numbers again) and nothing is deleted.
    void aCreatedDatabaseThatIsGoneIsReportedNotRecreated_data()
    {
        QTest::addColumn<DbEngine>("engine");
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("expected");
        QTest::addRow("sqlite, missing") << DbEngine::Sqlite << "missing"
                                         << "A cég adatbázisa nem található";
        QTest::addRow("sqlite, empty file") << DbEngine::Sqlite << "empty"
                                            << "A cég adatbázisa üres";
        QTest::addRow("sqlite, missing beside its log") << DbEngine::Sqlite << "missing, log kept"
                                                        << "A naplófájlja";
        QTest::addRow("sqlite, not a database") << DbEngine::Sqlite << "junk"
                                                << "sérült";
        QTest::addRow("postgres, missing") << DbEngine::Postgres << "missing"
                                           << "A cég adatbázisa nem található";
    }
    void aCreatedDatabaseThatIsGoneIsReportedNotRecreated()
    {
        KASSZEL_FETCH_ENGINE(e);
        QFETCH(QString, damage);
        QFETCH(QString, expected);
        Fixture f(e);
        const int id = f.create(QStringLiteral("Minta Kft."));
        const QString name = f.databaseOf(id);
        // A successful save sets letrehozva, so the database counts as created from the start.
        QVERIFY(
            !f.sys.db().scalar(QStringLiteral("select letrehozva from cegek where id = ?"), {id}).isNull());
        f.sys.ctx().currentCompanyId = id;
        // The first entry must succeed; the company handle is then released before the database is
        // damaged.
        QVERIFY(EnterCompany(f.sys.ctx(), f.sys.messages(), f.dbs).ok);
        f.sys.ctx().companyDb.reset();

        const QString path = DatabaseFilePath(f.sys.ctx().dataSource.dataFolder, f.dbs.physicalName(name));
        QByteArray left;
        // "missing" drops the database, optionally leaving a -wal file with some bytes beside it;
        // "empty" and "junk" overwrite the file in place.
        if (damage.startsWith(QLatin1String("missing"))) {
            QVERIFY(f.dbs.drop(name));
            if (damage.endsWith(QLatin1String("log kept"))) {
                left = "committed frames";
                QFile wal(path + QStringLiteral("-wal"));
                QVERIFY(wal.open(QIODevice::WriteOnly));
                wal.write(left);
            }
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            left = damage == QLatin1String("junk")
                       ? QByteArray("not a database, only some bytes").repeated(200)
                       : QByteArray();
            file.write(left);
        }
        f.sys.messages().clear();
        // Queues Yes so that any question asked would be answered; a single message shown then
        // proves that no question was asked.
        f.sys.messages().queueAnswer(MessageInterface::Answer::Yes); // no question may take it
        const CompanyEntryResult entry = EnterCompany(f.sys.ctx(), f.sys.messages(), f.dbs);
        QVERIFY(!entry.ok);
        QCOMPARE(f.sys.messages().messages().size(), 1);
        const QString text = f.sys.messages().lastText();
        QVERIFY2(text.contains(expected), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("biztonsági mentésből")), qPrintable(text));
        // Only SQLite has a file path, and it is shown with native separators.
        if (e == DbEngine::Sqlite) {
            QVERIFY2(text.contains(QDir::toNativeSeparators(path)), qPrintable(text));
        }
        if (damage == QLatin1String("missing") || damage == QLatin1String("missing, log kept")) {
            // Not made again (a log kept beside it still holds the name).
            QVERIFY(!DatabaseExists(f.sys.ctx().dataSource, f.dbs.physicalName(name)));
        }
        // The log, or the damaged file, must still hold exactly the bytes written, so nothing was
        // deleted or overwritten.
        if (damage == QLatin1String("missing, log kept")) {
            QFile wal(path + QStringLiteral("-wal"));
            QVERIFY(wal.open(QIODevice::ReadOnly));
            QCOMPARE(wal.readAll(), left);
        } else if (e == DbEngine::Sqlite && !damage.startsWith(QLatin1String("missing"))) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), left);
        }
    }

    // The -RESET switch offers to replace a created database that is damaged (No by default),
    // never one that is missing.
    void resetOffersToReplaceOnlyADamagedDatabase()
    {
        Fixture f(DbEngine::Sqlite);
        const int id = f.create(QStringLiteral("Minta Kft."));
        const QString name = f.databaseOf(id);
        const QString path = DatabaseFilePath(f.sys.ctx().dataSource.dataFolder, f.dbs.physicalName(name));
        f.sys.ctx().currentCompanyId = id;
        f.sys.ctx().resetRequested = true;
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(QByteArray("not a database, only some bytes").repeated(200));
        }
        f.sys.messages().clear();
        // The entry fails, and its first message is a question defaulting to No.
        QVERIFY(!EnterCompany(f.sys.ctx(), f.sys.messages(), f.dbs).ok);
        QCOMPARE(f.sys.messages().messages().first().kind, MessageInterface::Kind::Question);
        QCOMPARE(f.sys.messages().messages().first().defaultAnswer, MessageInterface::Answer::No);

        // Once the file is gone, the same request gives only the not-found message, with no
        // question, and no file is made.
        QVERIFY(QFile::remove(path));
        f.sys.messages().clear();
        QVERIFY(!EnterCompany(f.sys.ctx(), f.sys.messages(), f.dbs).ok);
        QCOMPARE(f.sys.messages().messages().size(), 1);
        QVERIFY(f.sys.messages().lastText().startsWith(QStringLiteral("A cég adatbázisa nem található")));
        QVERIFY(!QFileInfo::exists(path));
    }

    void failedTableCopyIsReported_data() { test::addEngineRows(); }
    void failedTableCopyIsReported()
    {
        KASSZEL_FETCH_ENGINE(e);
        Fixture f(e);
        const int alfa = f.create(QStringLiteral("Alfa Kft."));
        // An extra column in the source's register table makes its structure differ, so that table
        // is refused.
        f.open(alfa)->exec(QStringLiteral("alter table penztarak add column regi_mezo int"));
        CompanyEditor ed = f.editor();
        QVERIFY(ed.load(0));
        ed.setName(QStringLiteral("Béta Kft."));
        ed.setCopyEnabled(true);
        for (CompanyTable t : {CompanyTable::Registers, CompanyTable::Rates, CompanyTable::Titles}) {
            ed.setTableChecked(t, true);
        }
        QVERIFY(ed.save());
        // The save still succeeds, but the database is not marked ready, and the refusal is the
        // only message.
        QVERIFY(!ed.databaseReady());
        QCOMPARE(
            f.sys.messages().texts(),
            QStringList{QStringLiteral("Az átvenni kívánt PENZTARAK tábla adatstruktúrája elavult vagy nem "
                                       "megfelelő, ezért annak tartalma nem vehető át!")});
        std::unique_ptr<Database> db = f.open(ed.savedId());
        // No registers, so no rates either; the titles came over on their own.
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from penztarak")).toInt(), 0);
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from arfolyam")).toInt(), 0);
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from jogcim")).toInt(), 8);
    }

    void renameKeepsTheDatabase_data() { test::addEngineRows(); }
    void renameKeepsTheDatabase()
    {
        KASSZEL_FETCH_ENGINE(e);
        Fixture f(e);
        const int alfa = f.create(QStringLiteral("Alfa Kft."));
        f.create(QStringLiteral("Béta Kft."));
        CompanyEditor ed = f.editor();
        QVERIFY(ed.load(alfa));
        QCOMPARE(ed.caption(), QStringLiteral("Cég módosítása"));
        // An existing company shows no copy group.
        QVERIFY(!ed.copyGroupVisible());
        ed.setName(QStringLiteral("béta kft."));
        // The taken-name check is case-insensitive against the other companies.
        QCOMPARE(ed.validate()->message, QStringLiteral("Ilyen cégnév már szerepel a nyilvántartásban!"));
        ed.setName(QStringLiteral("alfa kft.")); // its own name in another case is fine
        QVERIFY(!ed.validate());
        ed.setName(QStringLiteral("Omega Zrt."));
        QVERIFY(ed.save());
        // The database name stays as it was, while buildno goes from 0 to 1.
        QCOMPARE(rows(f.sys.db(),
                      QStringLiteral("select cegnev, adatbazis, buildno from cegek where id = %1").arg(alfa)),
                 QStringList{QStringLiteral("Omega Zrt.|kv_kasszel_AlfaKft|1")});
        // The two ensure calls are the two creations; the rename adds none.
        QCOMPARE(f.dbs.ensureCalls, 2);
    }

    void secondOfTwoSessionsIsRefused_data() { test::addEngineRows(); }
    void secondOfTwoSessionsIsRefused()
    {
        KASSZEL_FETCH_ENGINE(e);
        Fixture f(e);
        const int alfa = f.sys.addCompany(QStringLiteral("Alfa Kft."));
        CompanyEditor first = f.editor();
        CompanyEditor second = f.editor();
        QVERIFY(first.load(alfa));
        // Both editors hold the same loaded row.
        QVERIFY(second.load(alfa));
        first.setName(QStringLiteral("Alfa Első"));
        second.setName(QStringLiteral("Alfa Második"));
        QVERIFY(first.save());
        // The second save finds the row changed by the first one and is refused.
        QVERIFY(!second.save());
        QCOMPARE(f.sys.messages().texts(),
                 QStringList{QStringLiteral(
                     "A cég adatait egy másik felhasználó módosította, így a mentés nem lehetséges!")});

        QVERIFY(first.load(alfa));
        // The row is deleted through other(), outside both editors.
        f.sys.other().exec(QStringLiteral("delete from cegek where id = ?"), {alfa});
        f.sys.messages().clear();
        // Both the save and a fresh load now fail, each with its own message, in that order.
        QVERIFY(!first.save());
        QVERIFY(!first.load(alfa));
        QCOMPARE(
            f.sys.messages().texts(),
            (QStringList{
                QStringLiteral("Ezt a céget egy másik felhasználó kitörölte, így a mentés nem lehetséges!"),
                QStringLiteral("Ezt a céget egy másik felhasználó törölte a rendszerből!")}));
    }

    void onlyTheAdministratorMaintainsCompanies_data() { test::addEngineRows(); }
    void onlyTheAdministratorMaintainsCompanies()
    {
        KASSZEL_FETCH_ENGINE(e);
        Fixture f(e);
        // A user who is not the administrator is logged in.
        f.sys.loginAs(f.sys.addUser(QStringLiteral("anna"), QStringLiteral("Kiss Anna")));
        CompanyEditor ed = f.editor();
        // Both load and save are refused, a single permission message is shown, and no company is
        // made.
        QVERIFY(!ed.load(0));
        ed.setName(QStringLiteral("Titkos Kft."));
        QVERIFY(!ed.save());
        QCOMPARE(f.sys.messages().texts(),
                 QStringList{QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!")});
        QCOMPARE(f.companies(), 0);
    }

    // After the system database is lost, a company of the same name meets its old book under
    // the database name it would get: the book is used or passed by only as chosen, and it is
    // never deleted, emptied or overwritten.
    void leftoverBookIsUsedOnlyWhenChosen_data()
    {
        QTest::addColumn<DbEngine>("engine");
        QTest::addColumn<LeftoverBookChoice>("choice");
        QTest::addColumn<int>("answer"); // to the window's question: 1 Yes, 0 No, -1 not asked
        QTest::addColumn<bool>("copying");
        QTest::addColumn<QString>("database"); // empty: refused, nothing saved
        // Each case runs on both engines. With Ask a question is shown and the queued answer
        // decides; the other choices are taken without asking.
        const struct {
            const char* tag;
            LeftoverBookChoice choice;
            int answer;
            bool copying;
            const char* database;
        } cases[] = {
            {"window, Yes: the old book", LeftoverBookChoice::Ask, 1, false, "kv_kasszel_RgiKft"},
            {"window, No: a new book beside it", LeftoverBookChoice::Ask, 0, false, "kv_kasszel_RgiKft2"},
            {"tool, --use-existing-book", LeftoverBookChoice::UseExisting, -1, false, "kv_kasszel_RgiKft"},
            {"tool, --new-book", LeftoverBookChoice::NewBook, -1, false, "kv_kasszel_RgiKft2"},
            {"tool without a choice", LeftoverBookChoice::Refuse, -1, false, ""},
            {"old book with tables copied over it", LeftoverBookChoice::UseExisting, -1, true, ""},
        };
        for (DbEngine e : {DbEngine::Sqlite, DbEngine::Postgres}) {
            for (const auto& c : cases) {
                QTest::addRow("%s, %s", e == DbEngine::Sqlite ? "sqlite" : "postgres", c.tag)
                    << e << c.choice << c.answer << c.copying << QString::fromLatin1(c.database);
            }
        }
    }
    void leftoverBookIsUsedOnlyWhenChosen()
    {
        QFETCH(DbEngine, engine);
        QFETCH(LeftoverBookChoice, choice);
        QFETCH(int, answer);
        QFETCH(bool, copying);
        QFETCH(QString, database);
        if (!test::engineAvailable(engine)) {
            QSKIP("no PostgreSQL test server (KASSZEL_TEST_PG)");
        }
        Fixture f(engine);
        const QString old = QStringLiteral("kv_kasszel_RgiKft");
        f.create(QStringLiteral("Forrás Bt.")); // a company to copy from
        const int lost = f.create(QStringLiteral("Régi Kft."));
        QCOMPARE(f.databaseOf(lost), old);
        // Renames the register in the old book so that its content can be recognized later.
        f.open(lost)->exec(QStringLiteral("update penztarak set megnevezes = 'Régi kassza'"));
        // Deleting the row leaves the database behind with no company pointing at it.
        f.sys.db().exec(QStringLiteral("delete from cegek where id = ?"), {lost}); // the lost list
        f.sys.messages().clear();

        CompanyEditor ed = f.editor();
        QVERIFY(ed.load(0));
        ed.setName(QStringLiteral("Régi Kft."));
        ed.setLeftoverBookChoice(choice);
        // Tables can be copied only into a new book; copying over the old one is refused.
        if (copying) {
            ed.setCopyEnabled(true);
            ed.setTableChecked(CompanyTable::Settings, true);
        }
        if (answer >= 0) {
            f.sys.messages().queueAnswer(answer == 1 ? MessageInterface::Answer::Yes
                                                     : MessageInterface::Answer::No);
        }
        const bool saved = ed.save();

        const QString location = f.dbs.location(old);
        // leftoverBook() reports the old book's location, whatever was chosen.
        QCOMPARE(ed.leftoverBook(), location);
        if (answer >= 0) {
            // The question is the first message shown, defaults to No and names the location.
            const ScriptedMessages::Message& q = f.sys.messages().messages().first();
            QCOMPARE(q.kind, MessageInterface::Kind::Question);
            QCOMPARE(q.defaultAnswer, MessageInterface::Answer::No);
            QCOMPARE(q.text, leftoverbooktexts::question(location));
        }
        // The old book is there as it was, whatever was chosen.
        QCOMPARE(rows(*f.dbs.open(old), QStringLiteral("select megnevezes from penztarak")),
                 QStringList{QStringLiteral("Régi kassza")});
        // A refusal saves nothing: only the source company remains, and no database with a suffix
        // is made.
        if (database.isEmpty()) {
            QVERIFY(!saved);
            QCOMPARE(f.sys.messages().lastText(),
                     copying ? leftoverbooktexts::noCopyIntoOldBook : leftoverbooktexts::refused(location));
            QCOMPARE(f.companies(), 1);
            QVERIFY(!f.dbs.exists(QStringLiteral("kv_kasszel_RgiKft2")));
            return;
        }
        QVERIFY(saved);
        QVERIFY(ed.databaseReady());
        QCOMPARE(f.databaseOf(ed.savedId()), database);
        // tookOverLeftoverBook is true only when the old database name was kept.
        QCOMPARE(ed.tookOverLeftoverBook(), database == old);
        QVERIFY(CompanyDatabaseCreated(f.sys.db(), ed.savedId()));
        // The old book keeps its renamed register, while a new one is seeded with the default
        // register.
        QCOMPARE(rows(*f.open(ed.savedId()), QStringLiteral("select megnevezes from penztarak")),
                 QStringList{database == old ? QStringLiteral("Régi kassza") : QStringLiteral("Főpénztár")});
    }

    // A file or database under that name that is no book of the program is never taken over.
    void unusableLeftoverIsLeftAlone_data() { test::addEngineRows(); }
    void unusableLeftoverIsLeftAlone()
    {
        KASSZEL_FETCH_ENGINE(e);
        Fixture f(e);
        // Creates a database without tables under the name the new company would get.
        QVERIFY(f.dbs.ensure(QStringLiteral("kv_kasszel_UresKft"), {})); // a database without tables
        f.sys.messages().clear();
        CompanyEditor ed = f.editor();
        QVERIFY(ed.load(0));
        ed.setName(QStringLiteral("Ures Kft."));
        ed.setLeftoverBookChoice(LeftoverBookChoice::UseExisting);
        // A database without the program's tables is refused as unusable and left in place.
        QVERIFY(!ed.save());
        QCOMPARE(f.sys.messages().texts(), QStringList{leftoverbooktexts::unusable(
                                               f.dbs.location(QStringLiteral("kv_kasszel_UresKft")))});
        QCOMPARE(f.companies(), 0);
        QVERIFY(f.dbs.exists(QStringLiteral("kv_kasszel_UresKft")));
        // A new book beside it is still possible.
        ed.setLeftoverBookChoice(LeftoverBookChoice::NewBook);
        // The same editor can save again after the refusal, and the new book gets the suffix 2.
        QVERIFY(ed.save());
        QCOMPARE(f.databaseOf(ed.savedId()), QStringLiteral("kv_kasszel_UresKft2"));
    }
};

QTEST_GUILESS_MAIN(TestCompanyEditor)
#include "tst_companyeditor.moc"
