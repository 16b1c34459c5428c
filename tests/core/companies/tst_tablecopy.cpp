/*
 * Checks CopyCompanyTable, which copies one table from a source company database into a target
 * one, against each engine. The copy either keeps source IDs when a key column is given or
 * renumbers rows in source order when it is not, and it reports progress through an optional
 * status callback. The tests cover table-structure mismatches, a missing source table and a
 * failing row, each with its message to the user. They also show that the target table is left
 * empty when the copy fails, and that malformed table names throw DbError.
 */
#include "companies/tablecopy.h"
#include "db/companyschema.h"
#include "scratchdatabase.h"
#include "testsupport.h"

#include <QDate>
#include <QSqlRecord>
#include <QTest>

using namespace kasszel;

namespace {

// Both databases get the company schema, but with different final flags. Schema messages go to a
// separate quiet instance, so each test starts with an empty messages list.
struct TwoCompanies {
    explicit TwoCompanies(DbEngine e) : source(e, QStringLiteral("src")), target(e, QStringLiteral("dst"))
    {
        ScriptedMessages quiet;
        if (!EnsureCompanySchema(source.db(), quiet, {}, true) ||
            !EnsureCompanySchema(target.db(), quiet, {}, false)) {
            qFatal("company schema failed");
        }
    }
    test::ScratchDatabase source;
    test::ScratchDatabase target;
    ScriptedMessages messages;
};

// Returns each row as its column values joined by '|', so expected tables can be written as short
// string lists.
QStringList rows(Database& db, const QString& sql)
{
    return test::QueryRows(db, sql);
}

} // namespace

class TestTableCopy : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void keyedCopyKeepsIdsWithGaps_data() { test::addEngineRows(); }
    void keyedCopyKeepsIdsWithGaps()
    {
        KASSZEL_FETCH_ENGINE(e);
        TwoCompanies c(e);
        Database& src = c.source.db();
        // Registers 1, 2 and 5: the seeded one, four more, then 3 and 4 removed.
        for (const char* name : {"Bolt", "Hármas", "Négyes", "Deviza"}) {
            src.exec(
                QStringLiteral("insert into penztarak (megnevezes, penznem, buildno) values (?, 'Ft', 7)"),
                {QString::fromUtf8(name)});
        }
        // Four inserts after the seeded register give IDs 1 to 5. Removing 3 and 4 leaves the
        // gapped set 1, 2, 5 that the copy must preserve.
        src.exec(QStringLiteral("delete from penztarak where id in (3, 4)"));
        // The target already holds something of its own: it goes.
        c.target.db().exec(
            QStringLiteral("insert into penztarak (megnevezes, penznem) values ('Régi', 'Ft')"));

        // Collects status texts, showing that the callback fires once per table with the title
        // followed by "átvétele".
        QStringList statuses;
        QVERIFY(
            CopyCompanyTable(src, c.target.db(),
                             {QStringLiteral("PENZTARAK"), QStringLiteral("ID"), QStringLiteral("Pénztárak")},
                             c.messages, [&](const QString& s) { statuses << s; }));
        QVERIFY(c.messages.messages().isEmpty());
        QCOMPARE(statuses, QStringList{QStringLiteral("Pénztárak átvétele")});
        // The target's own row is gone, and buildno reads 0 in every copied row even though the
        // source inserts used 7.
        QCOMPARE(
            rows(c.target.db(), QStringLiteral("select id, megnevezes, buildno from penztarak order by id")),
            (QStringList{"1|Főpénztár|0", "2|Bolt|0", "5|Deviza|0"}));
        // The next register of the new company follows the largest copied ID.
        const qint64 next = c.target.db().insertReturningId(
            QStringLiteral("insert into penztarak (megnevezes, penznem) values ('Új', 'Ft')"));
        // The copied maximum ID is 5, so the target's identity counter must continue at 6 and not
        // at the count of copied rows.
        QCOMPARE(next, qint64(6));
    }

    void unkeyedCopyRenumbersInSourceOrder_data() { test::addEngineRows(); }
    void unkeyedCopyRenumbersInSourceOrder()
    {
        KASSZEL_FETCH_ENGINE(e);
        TwoCompanies c(e);
        Database& src = c.source.db();
        // Keeps only one seeded row and adds another, so renumbering from 1 in source order can be
        // checked against known IDs.
        src.exec(QStringLiteral("delete from jogcim where megnevezes <> 'Előleg'"));
        src.exec(QStringLiteral(
            "insert into jogcim (tipus, megnevezes, alapertelmezett) values ('K', 'Posta', 'T')"));
        src.exec(QStringLiteral("insert into arfolyam (devizanem, datum, ertek) values ('EUR', ?, 390.25)"),
                 {QDate(2024, 3, 1)});
        QVERIFY(CopyCompanyTable(src, c.target.db(),
                                 {QStringLiteral("JOGCIM"), {}, QStringLiteral("Törzsadatok - Jogcímek")},
                                 c.messages));
        // The empty trailing field on the first row is its null alapertelmezett carried over from
        // the source.
        QCOMPARE(
            rows(c.target.db(),
                 QStringLiteral("select id, tipus, megnevezes, alapertelmezett from jogcim order by id")),
            (QStringList{"1|M|Előleg|", "2|K|Posta|T"}));
        QVERIFY(CopyCompanyTable(src, c.target.db(),
                                 {QStringLiteral("ARFOLYAM"), {}, QStringLiteral("Árfolyamok")}, c.messages));
        // Checks that date and decimal values survive the copy across engines without loss of type
        // or precision.
        QCOMPARE(c.target.db().scalar(QStringLiteral("select datum from arfolyam")).toDate(),
                 QDate(2024, 3, 1));
        QCOMPARE(c.target.db().scalar(QStringLiteral("select ertek from arfolyam")).toDouble(), 390.25);
    }

    void differentStructureIsRefused_data() { test::addEngineRows(); }
    void differentStructureIsRefused()
    {
        KASSZEL_FETCH_ENGINE(e);
        TwoCompanies c(e);
        c.target.db().exec(
            QStringLiteral("insert into ugyfel (tipus, megnevezes) values ('M', 'Régi ügyfél')"));
        // An extra column in the source makes the structures differ. The pre-existing target row
        // is also gone after the refusal, so the target table ends up emptied.
        c.source.db().exec(QStringLiteral("alter table ugyfel add column megjegyzes varchar(20)"));
        QVERIFY(!CopyCompanyTable(c.source.db(), c.target.db(),
                                  {QStringLiteral("UGYFEL"), {}, QStringLiteral("Törzsadatok - Nevek")},
                                  c.messages));
        QCOMPARE(c.messages.texts(),
                 QStringList{QStringLiteral(
                     "Az átvenni kívánt UGYFEL tábla adatstruktúrája elavult vagy nem megfelelő, "
                     "ezért annak tartalma nem vehető át!")});
        QCOMPARE(c.target.db().scalar(QStringLiteral("select count(*) from ugyfel")).toInt(), 0);

        c.messages.clear();
        // Dropping the source table turns the failure into an open error with a different message.
        // The earlier clear keeps that message the only one recorded.
        c.source.db().exec(QStringLiteral("drop table szovegtorzs"));
        QVERIFY(!CopyCompanyTable(
            c.source.db(), c.target.db(),
            {QStringLiteral("SZOVEGTORZS"), {}, QStringLiteral("Törzsadatok - Szövegtörzs")}, c.messages));
        QCOMPARE(c.messages.texts(),
                 QStringList{QStringLiteral("Az átvenni kívánt SZOVEGTORZS tábla megnyitása nem sikerült!")});
    }

    void failedRowLeavesTheTableEmpty_data() { test::addEngineRows(); }
    void failedRowLeavesTheTableEmpty()
    {
        KASSZEL_FETCH_ENGINE(e);
        TwoCompanies c(e);
        Database& src = c.source.db();
        src.exec(QStringLiteral("insert into ugyfel (tipus, megnevezes) values ('B', 'Első')"));
        src.exec(QStringLiteral("insert into ugyfel (tipus, megnevezes) values ('B', 'Második')"));
        // The new company refuses the second row.
        c.target.db().exec(QStringLiteral("create unique index ugyfel_tipus on ugyfel (tipus)"));
        // The unique index rejects the second row because both rows share tipus 'B'. The first row
        // must not stay behind, so the target count is back to 0.
        QVERIFY(!CopyCompanyTable(src, c.target.db(),
                                  {QStringLiteral("UGYFEL"), {}, QStringLiteral("Törzsadatok - Nevek")},
                                  c.messages));
        QCOMPARE(c.messages.texts(),
                 QStringList{QStringLiteral("A(z) Törzsadatok - Nevek átvétele során hiba lépett fel!")});
        QCOMPARE(c.target.db().scalar(QStringLiteral("select count(*) from ugyfel")).toInt(), 0);
    }

    void tableNamesMustBePlain()
    {
        // Runs on SQLite only, because name checking happens before any engine-specific SQL is
        // built.
        TwoCompanies c(DbEngine::Sqlite);
        // A table name carrying a second statement, or a space, must throw instead of being run.
        // The final check proves penztarak still exists afterwards.
        QVERIFY_THROWS_EXCEPTION(
            DbError, CopyCompanyTable(c.source.db(), c.target.db(),
                                      {QStringLiteral("UGYFEL; drop table penztarak"), {}, {}}, c.messages));
        QVERIFY_THROWS_EXCEPTION(DbError, TruncateTable(c.target.db(), QStringLiteral("x y")));
        QVERIFY(c.target.db().scalar(QStringLiteral("select count(*) from penztarak")).isValid());
    }
};

QTEST_GUILESS_MAIN(TestTableCopy)
#include "tst_tablecopy.moc"
