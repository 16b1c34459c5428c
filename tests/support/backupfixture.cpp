/*
 * Builds a throwaway environment for backup and restore tests: a scratch data source with its own
 * system database, companies whose databases get the full company schema, and a fixed sample book
 * written into one of them. The constructor must run first, since it creates and opens the system
 * database in the shared RuntimeContext and logs in user 1. addCompany and open then reach company
 * databases through that context. DumpTables renders a database as sorted text so a restored book
 * can be compared with its source on either engine, and ResealBackupInfo lets a test alter a
 * backup yet keep its checksum valid.
 */
#include "backupfixture.h"

#include "backup/backupfile.h"
#include "backup/tableshape.h"
#include "cashbook/periodseal.h"
#include "companies/companydatabases.h"
#include "db/companyschema.h"
#include "db/databasenames.h"
#include "db/servermaintenance.h"
#include "db/systemschema.h"
#include "registers/registersettings.h"

#include <QDateTime>
#include <QDir>
#include <QSqlQuery>
#include <QTest>

namespace kasszel::test {

BackupFixture::BackupFixture(DbEngine engine) : m_source(engine)
{
    RuntimeContext& c = ctx();
    // Only an embedded engine keeps its databases as files in a folder. A server engine needs no
    // folder.
    if (c.dataSource.isEmbedded() && !QDir().mkpath(c.dataSource.dataFolder)) {
        qFatal("no data folder");
    }
    const QString name = uniqueName(QStringLiteral("sys"));
    // The database is created under a name from uniqueName and then opened, as a file path on
    // SQLite or through the login on PostgreSQL.
    CreateEmptyDatabase(c.dataSource, name);
    c.systemDb = c.dataSource.isEmbedded()
                     ? Database::openSqlite(DatabaseFilePath(c.dataSource.dataFolder, name), false)
                     : Database::openPostgres(c.dataSource.login, name);
    // Any failure aborts the whole test run and prints the collected messages joined by '|'.
    if (!EnsureSystemSchema(*c.systemDb, messages())) {
        qFatal("system schema could not be made: %s", qPrintable(messages().texts().join(QLatin1Char('|'))));
    }
    // Relies on the fresh system schema holding a user with ID 1; loginAs aborts otherwise.
    loginAs(1);
}

BackupFixture::~BackupFixture() = default;

QString BackupFixture::uniqueName(const QString& tag)
{
    return m_source.uniqueName(tag);
}

int BackupFixture::addCompanyRow(const QString& name, const QString& databaseName)
{
    return InsertCompanyRow(*ctx().systemDb, name, databaseName);
}

int BackupFixture::addUser(const QString& login, const QString& fullName)
{
    return int(ctx().systemDb->insertReturningId(
        QStringLiteral("insert into felhasznalok (loginname, password, fullname) values (?, '', ?)"),
        {login, fullName}));
}

// Copies the user's login name and full name into the context. An unknown ID aborts the run.
void BackupFixture::loginAs(int userId)
{
    QSqlQuery q = ctx().systemDb->exec(
        QStringLiteral("select loginname, fullname from felhasznalok where id = ?"), {userId});
    if (!q.next()) {
        qFatal("no user %d", userId);
    }
    ctx().currentUserId = userId;
    ctx().currentLoginName = q.value(0).toString();
    ctx().currentFullName = q.value(1).toString();
}

// The row comes first to get the ID, then the database and its schema. Only after both succeed is
// the row marked as having its database created.
int BackupFixture::addCompany(const QString& name)
{
    const QString databaseName = uniqueName(QStringLiteral("bk"));
    const int id = addCompanyRow(name, databaseName);
    auto db = DataSourceCompanyDatabases(ctx()).ensure(databaseName, {});
    if (!db || !EnsureCompanySchema(*db, messages())) {
        qFatal("company database could not be made: %s",
               qPrintable(messages().texts().join(QLatin1Char('|'))));
    }
    MarkCompanyDatabaseCreated(*ctx().systemDb, id);
    return id;
}

// Reads the database name from the company row, so it also works for rows added only by
// addCompanyRow.
QString BackupFixture::databaseOf(int companyId)
{
    return ctx()
        .systemDb->scalar(QStringLiteral("select adatbazis from cegek where id = ?"), {companyId})
        .toString();
}

std::unique_ptr<Database> BackupFixture::open(int companyId)
{
    return DataSourceCompanyDatabases(ctx()).open(databaseOf(companyId));
}

void BackupFixture::fillSample(Database& db)
{
    // The lowest register ID is the register that came with the company schema.
    const int reg = db.scalar(QStringLiteral("select min(id) from penztarak")).toInt();
    // A second register in euro with two decimals and a name holding double quotes. Voucher 7 is
    // booked here.
    const int euro = int(db.insertReturningId(
        QStringLiteral(
            "insert into penztarak (megnevezes, penznem, tizedesekszama, maxnapizaro, bkkulonsorszam, "
            "alapertelmezett) values (?, ?, ?, ?, ?, ?)"),
        {QStringLiteral("Valuta \"EUR\""), QStringLiteral("EUR"), 2, qint64(0), 0, QString()}));
    // The rate's many digits check that real values survive a backup without rounding.
    db.exec(QStringLiteral("insert into arfolyam (devizanem, datum, ertek) values (?, ?, ?)"),
            {QStringLiteral("EUR"), QDate(2026, 3, 1), 391.123456789});
    db.exec(QStringLiteral("insert into ugyfel (tipus, megnevezes) values (?, ?)"),
            {QStringLiteral("M"), QStringLiteral("Árvíztűrő Tükörfúrógép Kft.")});
    db.exec(QStringLiteral("insert into beallitasok (cim, ertek) values (?, ?)"),
            {QStringLiteral("Próba kulcs"), QStringLiteral("tab\there, back\\slash, 'quote'")});
    const QStringList partners{QStringLiteral("Kovács Béla"), QStringLiteral("Tab\tés\\perjel"),
                               QStringLiteral("Sor\r\ntörés \"idézet\""), QStringLiteral("ŐŰ őű ÁÉ")};
    // Writes twelve vouchers, dated 1 to 12 March. An i divisible by 3 (0, 3, 6, 9) makes a
    // payment and the rest are receipts. The amount in units is (1000 + 137·i)·10000, so voucher 1
    // carries 11 370 000. Partners cycle through the four awkward names, odd i leave szoveg1 NULL,
    // i = 4 gets a second document number, i = 5 is voided, and i = 7 goes to the euro register at
    // the stored rate.
    for (int i = 0; i < 12; ++i) {
        const bool receipt = i % 3 != 0;
        const qint64 units = qint64(1000 + i * 137) * 10000;
        db.exec(QStringLiteral(
                    "insert into penzmozgasok (tipus, sorszam, bevetel, kiadas, datum, ugyfelnev, "
                    "bizonylatszam1, jogcim1, szoveg1, osszeg1, bizonylatszam2, rontott, felhasznalonev, "
                    "penztarid, arfolyam) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {receipt ? QStringLiteral("B") : QStringLiteral("K"), i + 1, receipt ? units : qint64(0),
                 receipt ? qint64(0) : units, QDate(2026, 3, 1 + i), partners.at(i % partners.size()),
                 QStringLiteral("SZ-%1").arg(i), QStringLiteral("Befizetés"),
                 i % 2 ? QVariant(QString()) : QVariant(QStringLiteral("szöveg %1").arg(i)), units,
                 i == 4 ? QVariant(QStringLiteral("M-2")) : QVariant(QString()),
                 i == 5 ? QVariant(QStringLiteral("T")) : QVariant(QString()),
                 QStringLiteral("Rendszergazda"), i == 7 ? euro : reg, i == 7 ? 391.123456789 : 1.0});
    }
    // The seal over the period up to 6 March, dated 7 March 09:00, and the register's closed-until
    // date are written in one immediate transaction.
    Transaction tx(db, Database::TxMode::Immediate);
    SealPeriod(db, OpenRegisterSettings(db, reg), QDate(2026, 3, 6), QStringLiteral("Rendszergazda"),
               QDateTime(QDate(2026, 3, 7), QTime(9, 0)));
    db.exec(QStringLiteral("update penztarak set lezartidoszak = ? where id = ?"), {QDate(2026, 3, 6), reg});
    tx.commit();
}

// Reads each table's columns in the order DatabaseTables lists them and turns every value into
// text by its declared type, so the same data gives identical strings on SQLite and PostgreSQL.
QMap<QString, QStringList> DumpTables(Database& db)
{
    QMap<QString, QStringList> dump;
    for (const TableShape& t : DatabaseTables(db)) {
        QStringList rows;
        QSqlQuery q =
            db.exec(QStringLiteral("select %1 from %2").arg(t.columns.join(QStringLiteral(", ")), t.name));
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < t.columns.size(); ++i) {
                const QVariant v = q.value(i);
                if (v.isNull()) {
                    values << QStringLiteral("NULL");
                } else if (t.types.at(i) == QLatin1String("real")) {
                    // 17 significant digits are enough to tell any two doubles apart, so a changed
                    // real value never prints the same.
                    values << QString::number(v.toDouble(), 'g', 17);
                } else if (t.types.at(i) == QLatin1String("date")) {
                    values << v.toDate().toString(Qt::ISODate);
                } else if (t.types.at(i) == QLatin1String("datetime")) {
                    values << v.toDateTime().toString(Qt::ISODateWithMs);
                } else {
                    // Other values are trimmed, so leading or trailing spaces do not count as
                    // differences.
                    values << v.toString().trimmed();
                }
            }
            // Columns are joined by '|' and the rows are sorted, so the order in which the engine
            // returns rows does not matter.
            rows << values.join(QLatin1Char('|'));
        }
        rows.sort();
        dump.insert(t.name, rows);
    }
    return dump;
}

QMap<QString, QStringList> DumpRestoredTables(Database& db)
{
    // The left join gives a register with no 'V' history row a count of 0, so every register must
    // show exactly one such row.
    QSqlQuery q =
        db.exec(QStringLiteral("select p.id, count(n.id) from penztarak p left join penzmozgasnaplo n "
                               "on n.penztarid = p.id and n.muvelet = 'V' group by p.id"));
    while (q.next()) {
        if (q.value(1).toInt() != 1) {
            qWarning("register %d has %d rows of the restore in its history", q.value(0).toInt(),
                     q.value(1).toInt());
            return {};
        }
    }
    // The rows are deleted from the given database itself before dumping, so the caller's book is
    // changed.
    db.exec(QStringLiteral("delete from penzmozgasnaplo where muvelet = 'V'"));
    return DumpTables(db);
}

void ResealBackupInfo(const QString& file, const std::function<void(BackupInfo&)>& change)
{
    BackupInfo info;
    // QVERIFY returns from this function on failure, leaving the information file untouched.
    QVERIFY(ReadBackupInfo(InfoFilePath(file), &info));
    if (change) {
        change(info);
    }
    // The checksum is recomputed over the backup file as it stands after `change`, so the altered
    // backup still passes the checksum check.
    info.checksum = FileChecksum(file);
    QVERIFY(WriteBackupInfo(InfoFilePath(file), info));
}

} // namespace kasszel::test
