#include "db/rowcursor.h"
#include "scratchdatabase.h"

#include <QTest>

using namespace kasszel;

class TestRowCursor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The typed reads give what was stored, and bound values of every kind find the same rows
    // as the ordinary statement path.
    void readsWhatWasStored_data() { test::addEngineRows(); }
    void readsWhatWasStored()
    {
        KASSZEL_FETCH_ENGINE(e);
        test::ScratchDatabase s(e);
        Database& db = s.db();
        db.exec(QStringLiteral("create table t (id bigint, nev varchar(50), datum date, rate double precision, "
                               "flag char(1))"));
        const QString name = QStringLiteral("Őrült Ürge \"O'Brien\" 50%_");
        db.exec(QStringLiteral("insert into t values (?,?,?,?,?)"),
                {qint64(9007199254740993LL), name, QDate(2024, 2, 29), 400.25, QStringLiteral("T")});
        db.exec(QStringLiteral("insert into t values (?,?,?,?,?)"),
                {qint64(-5), QVariant(QMetaType::fromType<QString>()), QDate(1999, 12, 31), 0.0,
                 QVariant(QMetaType::fromType<QString>())});
        const QString sql = QStringLiteral("select id,nev,datum,rate,flag from t where datum>=? and nev=? and id>? "
                                           "and rate>? order by id");
        const QVariantList params{QDate(2024, 2, 29), name, 0, 1.5};
        RowCursor c(db, sql, params);
        QCOMPARE(c.columnCount(), 5);
        QVERIFY(c.next());
        QCOMPARE(c.int64(0), qint64(9007199254740993LL));
        QCOMPARE(c.text(1), name);
        QCOMPARE(c.date(2), QDate(2024, 2, 29));
        QCOMPARE(c.real(3), 400.25);
        QCOMPARE(c.letter(4), 'T');
        QVERIFY(!c.next());
        QCOMPARE(db.scalar(QStringLiteral("select count(*) from (") + sql + QStringLiteral(") x"), params).toInt(), 1);

        RowCursor nulls(db, QStringLiteral("select nev,flag,id from t where id<0"));
        QVERIFY(nulls.next());
        QVERIFY(nulls.isNull(0));
        QVERIFY(nulls.text(0).isNull());
        QCOMPARE(nulls.letter(1, 'x'), 'x');
        QVERIFY(!nulls.isNull(2));
    }

    void badStatementThrows_data() { test::addEngineRows(); }
    void badStatementThrows()
    {
        KASSZEL_FETCH_ENGINE(e);
        test::ScratchDatabase s(e);
        QVERIFY_THROWS_EXCEPTION(DbError, RowCursor(s.db(), QStringLiteral("select * from nosuchtable")));
    }
};

QTEST_GUILESS_MAIN(TestRowCursor)
#include "tst_rowcursor.moc"
