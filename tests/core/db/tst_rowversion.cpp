/*
 * Tests optimistic locking through a BUILDNO column on both engines. CheckRowVersion compares the
 * version a caller loaded with the stored one, and SaveVersionedRow and DeleteVersionedRow act
 * only when the two match. Each reports Ok, Changed when the stored number differs, or Gone when
 * the row no longer exists. A second connection from openAnother plays another workstation that
 * still holds an older version.
 */
#include "db/inspection.h"
#include "db/rowversion.h"
#include "scratchdatabase.h"

#include <QTest>

using namespace kasszel;

class TestRowVersion : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void saveOnlyTheLoadedVersion_data() { test::addEngineRows(); }
    void saveOnlyTheLoadedVersion()
    {
        KASSZEL_FETCH_ENGINE(e);
        test::ScratchDatabase s(e);
        Database& db = s.db();
        db.exec(QStringLiteral("create table UGYFEL (ID int primary key, MEGNEVEZES varchar(100), BUILDNO "
                               "int not null default 0)"));
        db.exec(QStringLiteral("insert into UGYFEL values (1, 'Első', 0), (2, 'Második', 0)"));
        auto other = s.openAnother(); // another workstation

        QCOMPARE(CheckRowVersion(db, QStringLiteral("UGYFEL"), 1, 0), RowVersionResult::Ok);
        // Saving with loaded version 0 applies the given SET fragment with its bound value and
        // raises the stored number from 0 to 1.
        QCOMPARE(SaveVersionedRow(db, QStringLiteral("UGYFEL"), 1, 0, QStringLiteral("MEGNEVEZES = ?"),
                                  {QStringLiteral("Első Kft.")}),
                 RowVersionResult::Ok);
        QCOMPARE(StoredBuildNumber(db, 1, QStringLiteral("UGYFEL")), 1);

        // The other workstation still holds version 0: refused, and its values are not written.
        QCOMPARE(CheckRowVersion(*other, QStringLiteral("UGYFEL"), 1, 0), RowVersionResult::Changed);
        // The stale save is refused and leaves the first connection's value in place.
        QCOMPARE(SaveVersionedRow(*other, QStringLiteral("UGYFEL"), 1, 0, QStringLiteral("MEGNEVEZES = ?"),
                                  {QStringLiteral("Felülírt")}),
                 RowVersionResult::Changed);
        QCOMPARE(db.scalar(QStringLiteral("select MEGNEVEZES from UGYFEL where ID = 1")).toString(),
                 QStringLiteral("Első Kft."));

        db.exec(QStringLiteral("delete from UGYFEL where ID = 2"));
        // Once the row is deleted, both the check and the save report Gone rather than Changed.
        QCOMPARE(CheckRowVersion(*other, QStringLiteral("UGYFEL"), 2, 0), RowVersionResult::Gone);
        QCOMPARE(SaveVersionedRow(*other, QStringLiteral("UGYFEL"), 2, 0, QStringLiteral("MEGNEVEZES = ?"),
                                  {QStringLiteral("x")}),
                 RowVersionResult::Gone);
        // A bare version raise (no other column) is a save too.
        QCOMPARE(SaveVersionedRow(db, QStringLiteral("UGYFEL"), 1, 1, QString(), {}), RowVersionResult::Ok);
        // The bare raise took the stored number from 1 to 2.
        QCOMPARE(StoredBuildNumber(db, 1, QStringLiteral("UGYFEL")), 2);
    }

    void deleteOnlyTheLoadedVersion_data() { test::addEngineRows(); }
    void deleteOnlyTheLoadedVersion()
    {
        KASSZEL_FETCH_ENGINE(e);
        test::ScratchDatabase s(e);
        Database& db = s.db();
        db.exec(QStringLiteral("create table JOGCIM (ID int primary key, BUILDNO int not null default 0)"));
        db.exec(QStringLiteral("insert into JOGCIM values (1, 3)"));
        // The stored version is 3 but the loaded one is 2, so the delete reports Changed and the
        // row count stays 1.
        QCOMPARE(DeleteVersionedRow(db, QStringLiteral("JOGCIM"), 1, 2), RowVersionResult::Changed);
        QCOMPARE(CountRows(db, QStringLiteral("*"), QStringLiteral("JOGCIM")), 1);
        QCOMPARE(DeleteVersionedRow(db, QStringLiteral("JOGCIM"), 1, 3), RowVersionResult::Ok);
        // The second delete finds no row, so it reports Gone.
        QCOMPARE(DeleteVersionedRow(db, QStringLiteral("JOGCIM"), 1, 3), RowVersionResult::Gone);
    }
};

QTEST_GUILESS_MAIN(TestRowVersion)
#include "tst_rowversion.moc"
