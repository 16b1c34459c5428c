/*
 * Tests splitting SQL scripts and running them on both engines. ScriptBatches cuts a list of lines
 * into batches at lines that hold GO alone. SplitStatements cuts one batch into statements at
 * semicolons outside quotes and comments. RunScript executes the batches, and its last argument
 * chooses whether the whole script runs in one transaction. CreateTable reports a failed script as
 * a warning, and SchemaScript looks up the bundled schema scripts for each engine.
 */
#include "common/messages.h"
#include "db/inspection.h"
#include "db/scriptrunner.h"
#include "scratchdatabase.h"

#include <QTest>

using namespace kasszel;

class TestScriptRunner : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void batches_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("expected");
        // Each line of a batch ends in CRLF; text with no GO after it never forms a batch.
        QTest::addRow("text after the last GO is dropped")
            << QStringList{"a", "GO", "b"} << QStringList{"a\r\n"};
        // Spaces and tabs around GO are ignored, so the line still separates.
        QTest::addRow("GO between spaces separates")
            << QStringList{"a", "  GO\t", "b", "GO"} << QStringList{"a\r\n", "b\r\n"};
        // Only upper-case GO separates; a lower-case go stays in the batch text.
        QTest::addRow("lower-case go is text") << QStringList{"a", "go", "GO"} << QStringList{"a\r\ngo\r\n"};
        QTest::addRow("GO inside a line is text") << QStringList{"GO TO", "GO"} << QStringList{"GO TO\r\n"};
        // An empty line stays in its batch, and a second GO right after the first yields an empty
        // batch.
        QTest::addRow("empty lines belong to the batch")
            << QStringList{"a", "", "GO", "GO"} << QStringList{"a\r\n\r\n", ""};
        // Without any GO, no batch is produced at all.
        QTest::addRow("no GO at all") << QStringList{"a", "b"} << QStringList{};
    }
    void batches()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, expected);
        QCOMPARE(ScriptBatches(lines), expected);
    }

    void statements_data()
    {
        QTest::addColumn<QString>("batch");
        QTest::addColumn<QStringList>("expected");
        QTest::addRow("two statements") << "select 1; select 2;" << QStringList{"select 1", "select 2"};
        // Semicolons inside single quotes do not split, even after a doubled quote.
        QTest::addRow("semicolon in a string")
            << "insert into t values ('a;b', 'O''Brien;');select 3"
            << QStringList{"insert into t values ('a;b', 'O''Brien;')", "select 3"};
        QTest::addRow("semicolon in a quoted name")
            << "select 1 as \"x;y\"" << QStringList{"select 1 as \"x;y\""};
        // Pieces that hold only comments and spaces produce no statement.
        QTest::addRow("comments only are dropped")
            << "-- nothing; here\r\n  ;  /* nor; here */" << QStringList{};
        // A comment before a statement stays attached to that statement.
        QTest::addRow("comment before a statement")
            << "-- why;\r\nselect 1" << QStringList{"-- why;\r\nselect 1"};
        // Semicolons between the $$ markers do not split, but the one after the closing marker
        // does.
        QTest::addRow("dollar quoting") << "do $$ begin perform 1; end $$; select 2"
                                        << QStringList{"do $$ begin perform 1; end $$", "select 2"};
        // A dollar followed by a digit is a placeholder, not the start of a quote, so the
        // semicolon after it still splits.
        QTest::addRow("placeholder-like dollar")
            << "select $1; select 2" << QStringList{"select $1", "select 2"};
    }
    void statements()
    {
        QFETCH(QString, batch);
        QFETCH(QStringList, expected);
        QCOMPARE(SplitStatements(batch), expected);
    }

    void failingBatchLeavesNothingInTransaction_data() { test::addEngineRows(); }
    void failingBatchLeavesNothingInTransaction()
    {
        KASSZEL_FETCH_ENGINE(e);
        test::ScratchDatabase s(e);
        Database& db = s.db();
        db.exec(QStringLiteral("create table t (a int)"));
        // The first batch holds two inserts, the second creates u, and the third fails on a
        // missing table.
        const QStringList script{"insert into t values (1);",
                                 "insert into t values (2)",
                                 "GO",
                                 "create table u (b int)",
                                 "GO",
                                 "insert into nosuchtable values (3)",
                                 "GO"};
        // With true, the failure undoes both earlier batches, and no transaction is left open
        // afterwards.
        QVERIFY(!RunScript(db, script, true));
        QVERIFY(!db.inTransaction());
        QCOMPARE(CountRows(db, QStringLiteral("*"), QStringLiteral("t")), 0);
        QVERIFY(!TableExists(db, QStringLiteral("u")));

        // Without a transaction the batches before the failure stay done.
        QVERIFY(!RunScript(db, script, false));
        // Without a transaction, the two inserts and the new table stay, since their batches came
        // before the failing one.
        QCOMPARE(CountRows(db, QStringLiteral("*"), QStringLiteral("t")), 2);
        QVERIFY(TableExists(db, QStringLiteral("u")));
    }

    void scriptInsideCallersTransaction_data() { test::addEngineRows(); }
    void scriptInsideCallersTransaction()
    {
        KASSZEL_FETCH_ENGINE(e);
        test::ScratchDatabase s(e);
        Database& db = s.db();
        db.exec(QStringLiteral("create table t (a int)"));
        Transaction tx(db);
        db.exec(QStringLiteral("insert into t values (1)"));
        // Inside the caller's transaction, the failed script undoes only its own insert of 2; the
        // caller's insert of 1 and the open transaction survive.
        QVERIFY(!RunScript(db, {"insert into t values (2)", "GO", "insert into nosuchtable values (3)", "GO"},
                           true));
        // A later successful script in the same transaction adds 4.
        QVERIFY(RunScript(db, {"insert into t values (4)", "GO"}, true));
        tx.commit();
        QSqlQuery q = db.exec(QStringLiteral("select a from t order by a"));
        QList<int> values;
        while (q.next()) {
            values << q.value(0).toInt();
        }
        // The caller's own work and the later script survive; the failed script left nothing.
        QCOMPARE(values, (QList<int>{1, 4}));
    }

    void createTableWarnsOnFailure_data() { test::addEngineRows(); }
    void createTableWarnsOnFailure()
    {
        KASSZEL_FETCH_ENGINE(e);
        test::ScratchDatabase s(e);
        ScriptedMessages messages;
        // The first run creates X1 with no message; the second run fails because X1 already exists
        // and yields exactly one warning naming the table.
        QVERIFY(CreateTable(s.db(), QStringLiteral("X1"), {"create table X1 (a int)", "GO"}, messages));
        QVERIFY(messages.messages().isEmpty());
        QVERIFY(!CreateTable(s.db(), QStringLiteral("X1"), {"create table X1 (a int)", "GO"}, messages));
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Nem sikerült a X1 tábla létrehozása!")});
        QCOMPARE(messages.messages().first().caption, captions::warning);
    }

    void everySchemaScriptIsCarried()
    {
        for (const DbEngine engine : {DbEngine::Sqlite, DbEngine::Postgres}) {
            // Each named script must exist for both engines and end with a GO line, since text
            // after the last GO is dropped.
            for (const char* name : {"beallitasok", "penztarak", "jogcim", "ugyfel", "szovegtorzs",
                                     "arfolyam", "penzmozgasok", "company_indexes", "jogcim_seed", "cegek",
                                     "felhasznalok", "jogosultsagok", "felhasznalok_seed"}) {
                const QStringList lines = SchemaScript(engine, QString::fromLatin1(name));
                QVERIFY2(!lines.isEmpty() && lines.last().trimmed() == QLatin1String("GO"), name);
            }
        }
        // An unknown script name throws DbError instead of returning an empty list.
        QVERIFY_THROWS_EXCEPTION(DbError, SchemaScript(DbEngine::Sqlite, QStringLiteral("nosuchscript")));
    }
};

QTEST_GUILESS_MAIN(TestScriptRunner)
#include "tst_scriptrunner.moc"
