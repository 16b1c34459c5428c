#include "db/rowcursor.h"
#include "scratchdatabase.h"

#include <QTest>

using namespace kasszel;

namespace {
using Rows = RowCursor::Rows;

// Each engine with the rows read the driver's way, streamed and in batches (or only the
// latter two, which hold the server's rows while they are read).
void addEngineAndReadRows(bool driversWayToo = true)
{
    QTest::addColumn<DbEngine>("engine");
    QTest::addColumn<Rows>("rows");
    for (const DbEngine e : {DbEngine::Sqlite, DbEngine::Postgres}) {
        const char* engine = e == DbEngine::Sqlite ? "sqlite" : "postgres";
        if (driversWayToo) {
            QTest::addRow("%s", engine) << e << Rows::Default;
        }
        QTest::addRow("%s streamed", engine) << e << Rows::Streamed;
        QTest::addRow("%s batched", engine) << e << Rows::Batched;
    }
}

// Rows 1..count of a table t (id, ertek = 2 * id).
void fillNumbers(Database& db, int count)
{
    db.exec(QStringLiteral("create table t (id bigint, ertek bigint)"));
    Transaction tx(db);
    for (int i = 1; i <= count; i += 500) {
        QString sql = QStringLiteral("insert into t values (?,?)");
        QVariantList params{i, i * 2};
        for (int j = i + 1; j < i + 500; ++j) {
            sql += QStringLiteral(",(?,?)");
            params << j << j * 2;
        }
        db.exec(sql, params);
    }
    tx.commit();
}
} // namespace

class TestRowCursor : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // The typed reads give what was stored, and bound values of every kind find the same rows
    // as the ordinary statement path.
    void readsWhatWasStored_data() { addEngineAndReadRows(); }
    void readsWhatWasStored()
    {
        KASSZEL_FETCH_ENGINE(e);
        QFETCH(Rows, rows);
        test::ScratchDatabase s(e);
        Database& db = s.db();
        db.exec(
            QStringLiteral("create table t (id bigint, nev varchar(50), datum date, rate double precision, "
                           "flag char(1))"));
        const QString name = QStringLiteral("Őrült Ürge \"O'Brien\" 50%_");
        db.exec(QStringLiteral("insert into t values (?,?,?,?,?)"),
                {qint64(9007199254740993LL), name, QDate(2024, 2, 29), 400.25, QStringLiteral("T")});
        db.exec(QStringLiteral("insert into t values (?,?,?,?,?)"),
                {qint64(-5), QVariant(QMetaType::fromType<QString>()), QDate(1999, 12, 31), 0.0,
                 QVariant(QMetaType::fromType<QString>())});
        const QString sql =
            QStringLiteral("select id,nev,datum,rate,flag from t where datum>=? and nev=? and id>? "
                           "and rate>? order by id");
        const QVariantList params{QDate(2024, 2, 29), name, 0, 1.5};
        RowCursor c(db, sql, params, rows);
        QCOMPARE(c.columnCount(), 5);
        QVERIFY(c.next());
        QCOMPARE(c.int64(0), qint64(9007199254740993LL));
        QCOMPARE(c.text(1), name);
        QCOMPARE(c.date(2), QDate(2024, 2, 29));
        QCOMPARE(c.real(3), 400.25);
        QCOMPARE(c.letter(4), 'T');
        QVERIFY(!c.next());
        QCOMPARE(
            db.scalar(QStringLiteral("select count(*) from (") + sql + QStringLiteral(") x"), params).toInt(),
            1);

        RowCursor nulls(db, QStringLiteral("select nev,flag,id from t where id<?"), {0}, rows);
        QVERIFY(nulls.next());
        QVERIFY(nulls.isNull(0));
        QVERIFY(nulls.text(0).isNull());
        QVERIFY(nulls.utf8(0).isNull());
        QCOMPARE(nulls.letter(1, 'x'), 'x');
        QVERIFY(!nulls.isNull(2));
        char digits[24];
        QCOMPARE(nulls.decimal(2, digits), QByteArrayView("-5"));

        // A question mark inside quotes is text, not a value to bind; an empty text is not NULL.
        RowCursor quoted(db, QStringLiteral("select 'a?b', ?, '' from t where id=?"),
                         {QStringLiteral("it's"), qint64(-5)}, rows);
        QVERIFY(quoted.next());
        QCOMPARE(quoted.text(0), QStringLiteral("a?b"));
        QCOMPARE(quoted.text(1), QStringLiteral("it's"));
        QVERIFY(!quoted.utf8(2).isNull());
        QCOMPARE(quoted.utf8(2).size(), 0);
        QVERIFY(!quoted.next());

        // A null text and an invalid date bind as NULL, as through the driver.
        RowCursor nullValues(
            db,
            QStringLiteral("select id from t where id=? and cast(? as varchar(10)) is null and "
                           "cast(? as date) is null"),
            {qint64(-5), QVariant(QString()), QVariant(QDate())}, rows);
        QVERIFY(nullValues.next());
    }

    void badStatementThrows_data() { addEngineAndReadRows(); }
    void badStatementThrows()
    {
        KASSZEL_FETCH_ENGINE(e);
        QFETCH(Rows, rows);
        test::ScratchDatabase s(e);
        QVERIFY_THROWS_EXCEPTION(
            DbError, RowCursor(s.db(), QStringLiteral("select * from nosuchtable where id=?"), {1}, rows));
        // The connection is still usable afterwards.
        QCOMPARE(s.db().scalar(QStringLiteral("select 1+?"), {1}).toInt(), 2);
    }

    // While a streamed or batched cursor's rows are still coming (several batches of them),
    // other statements on the same connection (in the same transaction) run, and the cursor
    // goes on with every row in order; a cursor left early frees the connection; a row the
    // server fails on is an error of next().
    void rowsShareTheConnection_data() { addEngineAndReadRows(false); }
    void rowsShareTheConnection()
    {
        KASSZEL_FETCH_ENGINE(e);
        QFETCH(Rows, rows);
        test::ScratchDatabase s(e);
        Database& db = s.db();
        constexpr int kRows = 10000;
        fillNumbers(db, kRows);
        Transaction tx(db);
        {
            RowCursor c(db, QStringLiteral("select id,ertek from t where id>? order by id"), {0}, rows);
            qint64 expected = 0;
            while (c.next()) {
                ++expected;
                QCOMPARE(c.int64(0), expected);
                QCOMPARE(c.int64(1), expected * 2);
                if (expected == 10) {
                    db.exec(QStringLiteral("update t set ertek=0 where id=?"), {kRows - 1});
                    QCOMPARE(db.scalar(QStringLiteral("select ertek from t where id=?"), {kRows - 1}).toInt(),
                             0);
                    RowCursor other(db, QStringLiteral("select count(*) from t where id>?"), {0}, rows);
                    QVERIFY(other.next());
                    QCOMPARE(other.int64(0), qint64(kRows));
                }
            }
            QCOMPARE(expected, qint64(kRows)); // the rows as they were when the cursor started
        }
        if (e == DbEngine::Postgres) {
            // The planner's settings of the cursor's statement are not left to the transaction.
            QCOMPARE(db.scalar(QStringLiteral("select current_setting('enable_sort')")).toString(),
                     QStringLiteral("on"));
        }
        {
            RowCursor left(db, QStringLiteral("select id from t where id>? order by id"), {0}, rows);
            QVERIFY(left.next());
        }
        QCOMPARE(db.scalar(QStringLiteral("select ertek from t where id=?"), {kRows - 1}).toInt(), 0);
        tx.commit();
        QCOMPARE(db.scalar(QStringLiteral("select count(*) from t where ertek=?"), {0}).toInt(), 1);

        if (e == DbEngine::Postgres) {
            RowCursor failing(
                db, QStringLiteral("select 1/(i-9000) from generate_series(1,10000) i where i>?"), {0}, rows);
            int read = 0;
            QVERIFY_THROWS_EXCEPTION(DbError, [&] {
                while (failing.next()) {
                    ++read;
                }
            }());
            // Every row before the failing one, or before the batch it is in.
            QVERIFY2(read >= 8000 && read < 9000, qPrintable(QString::number(read)));
            QCOMPARE(db.scalar(QStringLiteral("select count(*) from t")).toInt(), kRows);
        }
    }

    // Outside a transaction the batches come from a read-only transaction of the cursor's own:
    // a change made while its rows are read is not refused but stored, whether the cursor is
    // read to its end or left early.
    void batchesOutsideATransaction_data() { test::addEngineRows(); }
    void batchesOutsideATransaction()
    {
        KASSZEL_FETCH_ENGINE(e);
        test::ScratchDatabase s(e);
        Database& db = s.db();
        fillNumbers(db, 9000);
        qint64 sum = 0;
        {
            RowCursor c(db, QStringLiteral("select id from t where id>? order by id"), {0}, Rows::Batched);
            while (c.next()) {
                sum += c.int64(0);
                if (c.int64(0) == 5) {
                    db.exec(QStringLiteral("update t set ertek=-1 where id=?"), {1});
                }
            }
        }
        QCOMPARE(sum, qint64(9000) * 9001 / 2);
        {
            RowCursor left(db, QStringLiteral("select id from t order by id"), {}, Rows::Batched);
            QVERIFY(left.next());
        }
        db.exec(QStringLiteral("update t set ertek=-1 where id=?"), {2});
        auto other = s.openAnother();
        QCOMPARE(other->scalar(QStringLiteral("select count(*) from t where ertek=-1")).toInt(), 2);
    }
};

QTEST_GUILESS_MAIN(TestRowCursor)
#include "tst_rowcursor.moc"
