/*
 * Rebuilds an SQLite table under its own name. It records the old columns and the AUTOINCREMENT
 * counter, drops the table's explicit indexes, renames it aside and runs the creation script. It
 * then copies the shared columns, drops the old table and puts back the counter.
 * RebuildSqliteTable checks the name and runs all of this in the caller's transaction or in one of
 * its own, so the steps commit together.
 */
#include "sqlitetablerebuild.h"

#include "inspection.h"
#include "scriptrunner.h"

#include <QSet>
#include <optional>

namespace kasszel {

namespace {
QStringList columnsOf(Database& db, const QString& table)
{
    QStringList columns;
    QSqlQuery q = db.exec(QStringLiteral("pragma table_info(%1)").arg(table));
    while (q.next()) {
        columns << q.value(1).toString();
    }
    return columns;
}

void rebuild(Database& db, const QString& table, const QStringList& createScript)
{
    // Example: table KESZLET is moved aside as KESZLET_atepites.
    const QString old = table + QStringLiteral("_atepites");
    const QStringList oldColumns = columnsOf(db, table);

    std::optional<qint64> sequence;
    // sqlite_sequence only exists once some table has used AUTOINCREMENT, so it is looked for
    // before it is read.
    if (db.scalar(QStringLiteral("select count(*) from sqlite_master where name = 'sqlite_sequence'"))
            .toInt() > 0) {
        const QVariant v = db.scalar(
            QStringLiteral("select seq from sqlite_sequence where name = ? collate nocase"), {table});
        if (v.isValid()) {
            sequence = v.toLongLong();
        }
    }

    // The indexes keep their names when the table is renamed; free the names for the new table.
    QStringList indexes;
    QSqlQuery q =
        db.exec(QStringLiteral("select name from sqlite_master where type = 'index' and sql is not null "
                               "and tbl_name = ? collate nocase"),
                {table});
    while (q.next()) {
        indexes << q.value(0).toString();
    }
    for (const QString& index : indexes) {
        db.exec(QStringLiteral("drop index \"%1\"").arg(index));
    }

    db.exec(QStringLiteral("alter table %1 rename to %2").arg(table, old));
    for (const QString& batch : ScriptBatches(createScript)) {
        for (const QString& statement : SplitStatements(batch)) {
            db.exec(statement);
        }
    }
    QSet<QString> newColumns;
    for (const QString& c : columnsOf(db, table)) {
        // Names are matched without regard to case: an old "Nev" matches a new "NEV" and is
        // copied.
        newColumns.insert(c.toUpper());
    }
    QStringList common;
    for (const QString& c : oldColumns) {
        if (newColumns.contains(c.toUpper())) {
            common << c;
        }
    }
    const QString list = common.join(QStringLiteral(", "));
    // The same list names the columns on both sides. New columns take their defaults; old columns
    // the script no longer has are lost.
    db.exec(QStringLiteral("insert into %1 (%2) select %2 from %3").arg(table, list, old));
    db.exec(QStringLiteral("drop table %1").arg(old));
    if (sequence) {
        // Keep IDs of deleted rows from being handed out again.
        const QString name =
            db.scalar(QStringLiteral(
                          "select name from sqlite_master where type = 'table' and name = ? collate nocase"),
                      {table})
                .toString();
        // max() keeps a counter the copy already raised. Example: old seq 120 and highest copied
        // ID 95 gives 120. When no row exists (nothing was copied), one is inserted.
        if (db.execAffected(QStringLiteral("update sqlite_sequence set seq = max(seq, ?) where name = ?"),
                            {*sequence, name}) == 0) {
            db.exec(QStringLiteral("insert into sqlite_sequence (name, seq) values (?, ?)"),
                    {name, *sequence});
        }
    }
}
} // namespace

void RebuildSqliteTable(Database& db, const QString& table, const QStringList& createScript)
{
    if (!IsPlainIdentifier(table)) {
        throw DbError(QStringLiteral("Belső hiba: érvénytelen táblanév: ") + table);
    }
    // An open transaction is joined, so the rebuild commits or rolls back with the caller's work.
    if (db.inTransaction()) {
        rebuild(db, table, createScript);
        return;
    }
    Transaction tx(db);
    rebuild(db, table, createScript);
    tx.commit();
}

} // namespace kasszel
