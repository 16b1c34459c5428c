/*
 * Copies one company table's rows from a source database into the same-named table of a target
 * database, on SQLite or PostgreSQL. CopyCompanyTable checks the names, reads the source columns,
 * empties the target with TruncateTable, then requires both tables to have the same column set. It
 * builds one select and one parameterised insert from the shared columns and copies every row
 * inside a single target transaction. Each failure shows its own warning and returns false.
 */
#include "tablecopy.h"

#include "db/inspection.h"

#include <QSqlField>
#include <QSqlRecord>

namespace kasszel {

namespace {

QStringList columnNames(const QSqlRecord& record)
{
    QStringList names;
    for (int i = 0; i < record.count(); ++i) {
        // Names are lower-cased so the two engines' reports compare equally; the "buildno" lookup
        // in CopyCompanyTable depends on this.
        names << record.fieldName(i).toLower();
    }
    return names;
}

// Column names as the database reports them, or an empty list when the table is
// missing.
QStringList tableColumns(Database& db, const QString& table)
{
    // PostgreSQL keeps unquoted names in lower case, so the upper-case plan name is lowered there;
    // a missing table gives a record with no fields, hence the empty list.
    return columnNames(db.handle().record(db.isSqlite() ? table : table.toLower()));
}

// After rows were written with explicit IDs, the next generated one must follow
// the largest.
void restartIdentityAfterMax(Database& db, const QString& table, const QString& key)
{
    if (db.isSqlite()) {
        return; // autoincrement tables follow explicit IDs by themselves
    }
    // With is_called false the next generated value is exactly the given one: largest ID 40 gives
    // 41, an empty table gives 1.
    db.exec(QStringLiteral("select setval(pg_get_serial_sequence('%1', '%2'), "
                           "coalesce(max(%2), 0) + 1, false) from %1")
                .arg(table.toLower(), key.toLower()));
}

} // namespace

void TruncateTable(Database& db, const QString& table)
{
    // The name is spliced into the SQL text, so only plain identifiers are let through.
    if (!IsPlainIdentifier(table)) {
        throw DbError(QStringLiteral("Érvénytelen táblanév: ") + table);
    }
    if (db.isSqlite()) {
        db.exec(QStringLiteral("delete from %1").arg(table));
        // sqlite_sequence exists only once some autoincrement table does; removing the table's row
        // restarts its numbering at 1.
        if (TableExists(db, QStringLiteral("sqlite_sequence"))) {
            db.exec(QStringLiteral("delete from sqlite_sequence where upper(name) = ?"), {table.toUpper()});
        }
    } else {
        db.exec(QStringLiteral("truncate table %1 restart identity").arg(table));
    }
}

bool CopyCompanyTable(Database& source, Database& target, const TableCopyPlan& plan,
                      MessageInterface& messages, const StatusCallback& status)
{
    const QString table = plan.table;
    if (!IsPlainIdentifier(table) || (!plan.keyColumn.isEmpty() && !IsPlainIdentifier(plan.keyColumn))) {
        throw DbError(QStringLiteral("Érvénytelen táblanév: ") + table);
    }
    reportStatus(status, plan.caption + QStringLiteral(" átvétele"));

    const QStringList sourceColumns = tableColumns(source, table);
    if (sourceColumns.isEmpty()) {
        messages.showWarning(QStringLiteral("Az átvenni kívánt ") + table +
                             QStringLiteral(" tábla megnyitása nem sikerült!"));
        return false;
    }
    try {
        // The target is emptied before its shape is checked, so a mismatch found below also leaves
        // it empty.
        TruncateTable(target, table);
    } catch (const DbError&) {
        messages.showWarning(QStringLiteral("Az új céghez létrehozott adatbázis ") + table +
                             QStringLiteral(" táblájának kiürítése nem sikerült!"));
        return false;
    }
    const QStringList targetColumns = tableColumns(target, table);
    if (targetColumns.isEmpty()) {
        messages.showWarning(QStringLiteral("Az új cég ") + table +
                             QStringLiteral(" táblájának megnyitása nem sikerült!"));
        return false;
    }
    // Equal counts plus every target column found in the source mean equal sets: source (id, nev,
    // buildno) against target (id, nev, osszeg) fails on "osszeg".
    bool sameShape = sourceColumns.size() == targetColumns.size();
    for (const QString& c : targetColumns) {
        sameShape = sameShape && sourceColumns.contains(c);
    }
    if (!sameShape) {
        messages.showWarning(QStringLiteral("Az átvenni kívánt ") + table +
                             QStringLiteral(" tábla adatstruktúrája elavult vagy nem megfelelő, ezért annak "
                                            "tartalma nem vehető át!"));
        return false;
    }

    // Generated IDs are left to the target unless the key is to be kept.
    const QString key = plan.keyColumn.toLower();
    QStringList written;
    for (const QString& c : targetColumns) {
        // Without a key, "id" is left out so the target generates it: columns (id, nev) write only
        // nev; with key "id" both are written.
        if (c != QLatin1String("id") || c == key) {
            written << c;
        }
    }
    const bool hasId = sourceColumns.contains(QStringLiteral("id"));
    QString select = QStringLiteral("select %1 from %2").arg(written.join(QStringLiteral(", ")), table);
    // Reading in key or ID order inserts the rows in their old order, so newly generated IDs keep
    // that order.
    if (!key.isEmpty()) {
        select += QStringLiteral(" order by ") + key;
    } else if (hasId) {
        select += QStringLiteral(" order by id");
    }
    QStringList marks;
    for (qsizetype i = 0; i < written.size(); ++i) {
        marks << QStringLiteral("?");
    }
    const QString insert =
        QStringLiteral("insert into %1 (%2) values (%3)")
            .arg(table, written.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    const qsizetype buildNoIndex = written.indexOf(QStringLiteral("buildno"));

    try {
        QSqlQuery rows = source.exec(select);
        Transaction tx(target);
        while (rows.next()) {
            QVariantList values;
            for (qsizetype i = 0; i < written.size(); ++i) {
                // Whatever BUILDNO the source row holds, the copy stores 0.
                values << (i == buildNoIndex ? QVariant(0) : rows.value(int(i)));
            }
            target.exec(insert, values);
        }
        if (!key.isEmpty()) {
            // Only explicit keys were written, so only then must the sequence be moved past them.
            restartIdentityAfterMax(target, table, key);
        }
        tx.commit();
    } catch (const DbError&) {
        messages.showWarning(QStringLiteral("A(z) ") + plan.caption +
                             QStringLiteral(" átvétele során hiba lépett fel!"));
        try {
            // Emptied again so a failed copy never leaves partial rows.
            TruncateTable(target, table);
        } catch (const DbError&) {
            // The rolled-back copy left nothing behind in the table anyway.
        }
        return false;
    }
    return true;
}

} // namespace kasszel
