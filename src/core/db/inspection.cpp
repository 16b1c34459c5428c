/*
 * Answers questions about a database's catalogue and contents on both engines: whether tables and
 * columns exist, a column's character length, row counts, stored build numbers and the last
 * generated key; it also drops temporary tables. Table and column names put into SQL text first
 * pass IsPlainIdentifier, mostly through requireIdentifier, which throws DbError; values go in as
 * bound parameters. TableExists, ColumnExists and ColumnPrecision turn a DbError into "no" or -1,
 * while the other functions let it reach the caller.
 */
#include "inspection.h"

#include <QRegularExpression>
#include <QSet>
#include <optional>

namespace kasszel {

namespace {
void requireIdentifier(const QString& name)
{
    if (!IsPlainIdentifier(name)) {
        throw DbError(QStringLiteral("Belső hiba: érvénytelen tábla- vagy mezőnév: ") + name);
    }
}

struct ColumnInfo {
    // -1 means no declared character length: not a char or varchar type, or no length given.
    int charLength = -1;
};

// The column as the catalogue describes it; nothing when the table or column is missing.
std::optional<ColumnInfo> columnInfo(Database& db, const QString& table, const QString& column)
{
    requireIdentifier(table);
    requireIdentifier(column);
    if (db.isSqlite()) {
        // Each table_info row has the column name at index 1 and the declared type at index 2;
        // names match without case.
        QSqlQuery q = db.exec(QStringLiteral("pragma table_info(%1)").arg(table));
        while (q.next()) {
            if (q.value(1).toString().compare(column, Qt::CaseInsensitive) != 0) {
                continue;
            }
            ColumnInfo info;
            // Only a declared type starting with char(n) or varchar(n) gives a length:
            // "VARCHAR(40)" gives 40, "TEXT" or "nvarchar(40)" keeps -1.
            static const QRegularExpression charType(
                QStringLiteral("^\\s*(var)?char\\s*\\(\\s*(\\d+)\\s*\\)"),
                QRegularExpression::CaseInsensitiveOption);
            const QRegularExpressionMatch m = charType.match(q.value(2).toString());
            if (m.hasMatch()) {
                info.charLength = m.captured(2).toInt();
            }
            return info;
        }
        return std::nullopt;
    }
    // PostgreSQL folds unquoted names to lower case, so both names are lowered here; only the
    // current schema is searched.
    QSqlQuery q = db.exec(QStringLiteral("select character_maximum_length from information_schema.columns "
                                         "where table_schema = current_schema() and table_name = lower(?) "
                                         "and column_name = lower(?)"),
                          {table, column});
    if (!q.next()) {
        return std::nullopt;
    }
    ColumnInfo info;
    // The length is null for non-character or unbounded columns, which keeps -1.
    if (!q.value(0).isNull()) {
        info.charLength = q.value(0).toInt();
    }
    return info;
}
} // namespace

bool IsPlainIdentifier(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

bool TableExists(Database& db, const QString& table)
{
    // An invalid name gives false instead of throwing.
    if (table.trimmed().isEmpty() || !IsPlainIdentifier(table)) {
        return false;
    }
    try {
        if (db.isSqlite()) {
            return db.scalar(QStringLiteral("select count(*) from sqlite_master where type = 'table' "
                                            "and name = ? collate nocase"),
                             {table})
                       .toInt() > 0;
        }
        return db.scalar(QStringLiteral("select count(*) from pg_catalog.pg_tables "
                                        "where schemaname = current_schema() and tablename = lower(?)"),
                         {table})
                   .toInt() > 0;
    } catch (const DbError&) {
        return false;
    }
}

QStringList MissingTables(Database& db, const QStringList& tables)
{
    for (const QString& table : tables) {
        requireIdentifier(table);
    }
    // One catalogue read serves the whole list; names compare upper-cased, and missing names keep
    // the caller's spelling and order.
    QSqlQuery q =
        db.exec(db.isSqlite() ? QStringLiteral("select upper(name) from sqlite_master where type = 'table'")
                              : QStringLiteral("select upper(tablename) from pg_catalog.pg_tables "
                                               "where schemaname = current_schema()"));
    QSet<QString> present;
    while (q.next()) {
        present.insert(q.value(0).toString());
    }
    QStringList missing;
    for (const QString& table : tables) {
        if (!present.contains(table.toUpper())) {
            missing << table;
        }
    }
    return missing;
}

bool ColumnExists(Database& db, const QString& table, const QString& column)
{
    try {
        return columnInfo(db, table, column).has_value();
    } catch (const DbError&) {
        return false;
    }
}

int ColumnPrecision(Database& db, const QString& table, const QString& column)
{
    try {
        const auto info = columnInfo(db, table, column);
        return info ? info->charLength : -1;
    } catch (const DbError&) {
        return -1;
    }
}

qint64 CountRows(Database& db, const QString& column, const QString& table, const QString& condition,
                 const QVariantList& values)
{
    requireIdentifier(table);
    // "*" is the only column accepted that is not an identifier; the condition is inserted as
    // written, with its values bound.
    if (column != QLatin1String("*")) {
        requireIdentifier(column);
    }
    QString sql = QStringLiteral("select count(%1) from %2").arg(column, table);
    if (!condition.trimmed().isEmpty()) {
        sql += QStringLiteral(" where ") + condition;
    }
    return db.scalar(sql, values).toLongLong();
}

bool RecordExists(Database& db, qint64 number, const QString& table, const QString& column)
{
    // Zero is treated as no record without running a query.
    if (number == 0) {
        return false;
    }
    requireIdentifier(table);
    requireIdentifier(column);
    return db.scalar(QStringLiteral("select 1 from %1 where %2 = ? limit 1").arg(table, column), {number})
        .isValid();
}

int StoredBuildNumber(Database& db, qint64 id, const QString& table)
{
    requireIdentifier(table);
    // BEALLITASOK keeps the build as text under CIM "Build" and ignores `id`; a missing row gives
    // -1, a text that is not a number gives 0.
    if (table.toUpper() == QLatin1String("BEALLITASOK")) {
        const QVariant v = db.scalar(QStringLiteral("select ERTEK from BEALLITASOK where CIM = 'Build'"));
        return v.isValid() ? v.toString().trimmed().toInt() : -1;
    }
    const QVariant v = db.scalar(QStringLiteral("select BUILDNO from %1 where ID = ?").arg(table), {id});
    return v.isValid() ? v.toInt() : -1;
}

int BuildNumber(const QString& version)
{
    // The digits after the last dot count: "2.4.1187" gives 1187; with no dot the whole text is
    // read, and a non-number gives 0.
    const qsizetype dot = version.lastIndexOf(QLatin1Char('.'));
    bool ok = false;
    const int n = version.mid(dot + 1).trimmed().toInt(&ok);
    return ok ? n : 0;
}

qint64 LastIdentity(Database& db)
{
    // The value belongs to the connection, so this must follow the insert on the same connection;
    // on PostgreSQL, lastval fails when no sequence has been used in the session.
    const QVariant v = db.scalar(db.isSqlite() ? QStringLiteral("select last_insert_rowid()")
                                               : QStringLiteral("select lastval()"));
    return v.toLongLong();
}

void DropTempTable(Database& db, const QString& name)
{
    QString table = name.trimmed();
    // A leading "#" is stripped, so "#work" drops temp.work or pg_temp.work.
    if (table.startsWith(QLatin1Char('#'))) {
        table.remove(0, 1);
    }
    if (table.isEmpty()) {
        return;
    }
    requireIdentifier(table);
    db.exec(db.isSqlite() ? QStringLiteral("drop table if exists temp.%1").arg(table)
                          : QStringLiteral("drop table if exists pg_temp.%1").arg(table));
}

} // namespace kasszel
