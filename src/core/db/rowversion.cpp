/*
 * Versioned saves and deletes put the loaded BUILDNO into the statement's where clause, so a row
 * saved or deleted by someone else meanwhile is simply not matched. When no row is affected,
 * whyNotSaved rereads the stored number to tell a deleted row from a changed one. Every entry
 * point first checks the table name with IsPlainIdentifier, because the name is pasted into the
 * SQL text.
 */
#include "rowversion.h"

#include "inspection.h"

namespace kasszel {

namespace {
void requireTable(const QString& table)
{
    if (!IsPlainIdentifier(table)) {
        throw DbError(QStringLiteral("Belső hiba: érvénytelen táblanév: ") + table);
    }
}

// Why a versioned statement touched no row.
RowVersionResult whyNotSaved(Database& db, const QString& table, qint64 id)
{
    // A negative stored number means no row has that ID.
    return StoredBuildNumber(db, id, table) < 0 ? RowVersionResult::Gone : RowVersionResult::Changed;
}
} // namespace

RowVersionResult CheckRowVersion(Database& db, const QString& table, qint64 id, int loadedBuildNo)
{
    requireTable(table);
    const int stored = StoredBuildNumber(db, id, table);
    if (stored < 0) {
        return RowVersionResult::Gone;
    }
    return stored == loadedBuildNo ? RowVersionResult::Ok : RowVersionResult::Changed;
}

RowVersionResult SaveVersionedRow(Database& db, const QString& table, qint64 id, int loadedBuildNo,
                                  const QString& assignments, const QVariantList& values)
{
    requireTable(table);
    QString sql = QStringLiteral("update %1 set ").arg(table);
    // With blank assignments the update only raises the version: "update T set BUILDNO = BUILDNO +
    // 1 where ID = ? and BUILDNO = ?".
    if (!assignments.trimmed().isEmpty()) {
        sql += assignments + QStringLiteral(", ");
    }
    sql += QStringLiteral("BUILDNO = BUILDNO + 1 where ID = ? and BUILDNO = ?");
    QVariantList params = values;
    // The ID and version follow the caller's values, matching the two placeholders at the end of
    // the statement.
    params << id << loadedBuildNo;
    if (db.execAffected(sql, params) > 0) {
        return RowVersionResult::Ok;
    }
    return whyNotSaved(db, table, id);
}

RowVersionResult DeleteVersionedRow(Database& db, const QString& table, qint64 id, int loadedBuildNo)
{
    requireTable(table);
    if (db.execAffected(QStringLiteral("delete from %1 where ID = ? and BUILDNO = ?").arg(table),
                        {id, loadedBuildNo}) > 0) {
        return RowVersionResult::Ok;
    }
    return whyNotSaved(db, table, id);
}

} // namespace kasszel
