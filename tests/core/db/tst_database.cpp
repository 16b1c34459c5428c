/*
 * Checks the Database wrapper against each engine row. It covers bound parameters, dates and
 * 64-bit integers surviving a round trip, the hu_ci collation with the lowerForLike helper, and
 * the Transaction guard rolling back when an exception leaves its scope. Each test gets a fresh
 * ScratchDatabase and creates its own tables through exec, which throws DbError when a statement
 * fails.
 */
#include "db/database.h"
#include "scratchdatabase.h"

#include <QDate>
#include <QTest>

using namespace kasszel;

class TestDatabase : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void boundValuesRoundTrip_data() { test::addEngineRows(); }
    void boundValuesRoundTrip()
    {
        KASSZEL_FETCH_ENGINE(e);
        test::ScratchDatabase s(e);
        Database& db = s.db();
        // SQLite and PostgreSQL spell an auto-numbered key differently, so the column text is
        // chosen per engine.
        const QString idColumn = db.isSqlite() ? QStringLiteral("id integer primary key autoincrement")
                                               : QStringLiteral("id serial primary key");
        db.exec(
            QStringLiteral("create table t (%1, nev varchar(50), datum date, osszeg bigint)").arg(idColumn));
        // The value holds quotes, a statement separator, a comment marker, LIKE wildcards and
        // accented letters; any of these would corrupt a query that pasted the value into SQL
        // text.
        const QString tricky = QStringLiteral("O'Brien \"; drop table t; -- 50% ő_Ű");
        const qint64 id =
            db.insertReturningId(QStringLiteral("insert into t (nev, datum, osszeg) values (?, ?, ?)"),
                                 {tricky, QDate(2024, 2, 29), qint64(9223372036854775000LL)});
        // insertReturningId yields the new key; a non-positive value would mean no id came back.
        QVERIFY(id > 0);
        QSqlQuery q = db.exec(QStringLiteral("select nev, datum, osszeg from t where id = ?"), {id});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), tricky);
        // 29 February 2024 is a leap day, which a sloppy date conversion could shift or reject.
        QCOMPARE(q.value(1).toDate(), QDate(2024, 2, 29));
        QCOMPARE(q.value(2).toLongLong(), qint64(9223372036854775000LL));
        // Dates compare as dates on both engines.
        QCOMPARE(db.scalar(QStringLiteral("select count(*) from t where datum between ? and ?"),
                           {QDate(2024, 1, 1), QDate(2024, 12, 31)})
                     .toInt(),
                 1);
    }

    void hungarianCollationAndLower_data() { test::addEngineRows(); }
    void hungarianCollationAndLower()
    {
        KASSZEL_FETCH_ENGINE(e);
        test::ScratchDatabase s(e);
        Database& db = s.db();
        // On SQLite no statement runs here, so the table below can only be created if the
        // connection already knows hu_ci.
        if (!db.isSqlite()) {
            // The level2 strength compares letters and accents but not case, and deterministic =
            // false lets strings with different bytes compare equal.
            db.exec(QStringLiteral(
                "create collation if not exists hu_ci (provider = icu, locale = 'hu-u-ks-level2', "
                "deterministic = false)"));
        }
        db.exec(QStringLiteral("create table n (nev varchar(50) collate hu_ci)"));
        // The unique index turns the collation's idea of equality into a refused insert.
        db.exec(QStringLiteral("create unique index n_nev on n (nev)"));
        for (const char* name : {"csak", "cukor", "Kovács", "Kovacs", "ábra", "zebra"}) {
            db.exec(QStringLiteral("insert into n values (?)"), {QString::fromUtf8(name)});
        }
        // KOVÁCS differs from Kovács only in case, so it must hit the unique index, while Kovacs
        // and Kovács were both accepted because accents count.
        bool refused = false;
        try {
            db.exec(QStringLiteral("insert into n values (?)"), {QStringLiteral("KOVÁCS")});
        } catch (const DbError&) {
            refused = true;
        }
        QVERIFY2(refused, "KOVÁCS must collide with Kovács");
        QStringList order;
        QSqlQuery q = db.exec(QStringLiteral("select nev from n order by nev"));
        while (q.next()) {
            order << q.value(0).toString();
        }
        // Hungarian order treats cs as its own letter after c, so cukor precedes csak; unaccented
        // Kovacs sorts before Kovács.
        QCOMPARE(order,
                 (QStringList{QStringLiteral("ábra"), QStringLiteral("cukor"), QStringLiteral("csak"),
                              QStringLiteral("Kovacs"), QStringLiteral("Kovács"), QStringLiteral("zebra")}));
        // KOVÁ% is lowered to ková%, which matches the folded Kovács but not Kovacs, giving a
        // count of 1.
        QCOMPARE(db.scalar(QStringLiteral("select count(*) from n where %1 like lower(?)")
                               .arg(db.lowerForLike(QStringLiteral("nev"))),
                           {QStringLiteral("KOVÁ%")})
                     .toInt(),
                 1);
    }

    void transactionRollsBackOnException_data() { test::addEngineRows(); }
    void transactionRollsBackOnException()
    {
        KASSZEL_FETCH_ENGINE(e);
        test::ScratchDatabase s(e);
        Database& db = s.db();
        db.exec(QStringLiteral("create table x (a int)"));
        try {
            // The insert into the missing table throws before commit, so leaving the block must
            // undo the first insert.
            Transaction tx(db, Database::TxMode::Immediate);
            db.exec(QStringLiteral("insert into x values (?)"), {1});
            db.exec(QStringLiteral("insert into nosuchtable values (1)"));
            tx.commit();
        } catch (const DbError&) {
        }
        // After unwinding, no transaction is left open and the row inserted inside it is gone.
        QVERIFY(!db.inTransaction());
        QCOMPARE(db.scalar(QStringLiteral("select count(*) from x")).toInt(), 0);
    }
};

QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
