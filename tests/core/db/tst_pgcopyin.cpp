/*
 * Tests PgCopyIn, which loads rows into a PostgreSQL table, against the test server. Rows are
 * passed as one byte view per column through addRow. finish() completes the copy and throws
 * DbError if the server refuses a row. RowCursor then reads the rows back for comparison. A
 * refused row, an abandoned copy and an unknown table are each shown to store nothing.
 */
#include "db/pgcopy.h"
#include "db/rowcursor.h"
#include "scratchdatabase.h"

#include <QTest>

using namespace kasszel;

class TestPgCopyIn : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase()
    {
        // Every test here needs the server, so the whole class is skipped without it.
        if (!test::engineAvailable(DbEngine::Postgres)) {
            QSKIP("no PostgreSQL test server (KASSZEL_TEST_PG)");
        }
    }

    // Texts with COPY's own separators and escapes arrive as they were given; a null view is
    // NULL, an empty one an empty text.
    void rowsArriveAsGiven()
    {
        test::ScratchDatabase s(DbEngine::Postgres);
        Database& db = s.db();
        db.exec(QStringLiteral("create table t (id integer, szoveg text)"));
        // The tabs, line breaks, backslashes and literal backslash-N would clash with COPY's text
        // format if sent unescaped. The null QByteArray must arrive as NULL and the empty one as
        // an empty text.
        const QList<QByteArray> texts{"tab\there", "line\nbreak\r\n", "back\\slash \\N",
                                      "ékezet őű", QByteArray(),      ""};
        {
            Transaction tx(db);
            PgCopyIn copy(db, QStringLiteral("t"), {QStringLiteral("id"), QStringLiteral("szoveg")});
            for (qsizetype i = 0; i < texts.size(); ++i) {
                const QByteArray id = QByteArray::number(i);
                // A null QByteArray becomes a default QByteArrayView, the null marker; each id is
                // the list index so that the rows read back can be ordered.
                copy.addRow({id, texts.at(i).isNull() ? QByteArrayView() : QByteArrayView(texts.at(i))});
            }
            copy.finish();
            tx.commit();
        }
        RowCursor c(db, QStringLiteral("select id,szoveg from t order by id"));
        for (qsizetype i = 0; i < texts.size(); ++i) {
            QVERIFY(c.next());
            QCOMPARE(c.int64(0), qint64(i));
            // Ordering by id matches the list, so row i is compared with texts[i], including
            // whether it is null.
            QCOMPARE(c.isNull(1), texts.at(i).isNull());
            QCOMPARE(c.utf8(1).toByteArray(), texts.at(i));
        }
        QVERIFY(!c.next());
    }

    // A row the server refuses fails finish(); a copy left unfinished stores nothing; the
    // connection serves the next statement either way.
    void refusedAndAbandonedCopiesStoreNothing()
    {
        test::ScratchDatabase s(DbEngine::Postgres);
        Database& db = s.db();
        db.exec(QStringLiteral("create table t (id integer not null)"));
        {
            // There is no Transaction here, yet the refused second row must also take the valid
            // first row with it.
            PgCopyIn copy(db, QStringLiteral("t"), {QStringLiteral("id")});
            copy.addRow({"1"});
            copy.addRow({"nem szám"});
            QVERIFY_THROWS_EXCEPTION(DbError, copy.finish());
        }
        {
            PgCopyIn copy(db, QStringLiteral("t"), {QStringLiteral("id")});
            // This copy is destroyed without finish(), so its row must not be stored either.
            copy.addRow({"2"});
        }
        QCOMPARE(db.scalar(QStringLiteral("select count(*) from t")).toInt(), 0);
        // An unknown table throws already in the constructor, and the connection still answers the
        // count afterwards.
        QVERIFY_THROWS_EXCEPTION(DbError,
                                 PgCopyIn(db, QStringLiteral("nosuchtable"), {QStringLiteral("id")}));
        QCOMPARE(db.scalar(QStringLiteral("select count(*) from t")).toInt(), 0);
    }
};

QTEST_GUILESS_MAIN(TestPgCopyIn)
#include "tst_pgcopyin.moc"
