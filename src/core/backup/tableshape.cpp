/*
 * Reads the table and column lists from either engine's catalog and reduces them to TableShape:
 * upper-case names and one portable type per column. DatabaseTables lists the base tables and
 * calls TableShapeOf for each one. Every table and column name passes requirePlain before a shape
 * can carry it into a statement.
 */
#include "tableshape.h"

#include "db/inspection.h"

namespace kasszel {

namespace {
void requirePlain(const QString& name)
{
    if (!IsPlainIdentifier(name)) {
        throw DbError(QStringLiteral("Érvénytelen tábla- vagy mezőnév: ") + name);
    }
}
} // namespace

// The substring tests decide in this order: "bigint" gives integer, "numeric(12,2)" gives real and
// "timestamp without time zone" gives datetime. Only the exact word "date" gives date, and
// anything else, such as "varchar(40)", is text.
QString PortableType(const QString& declaredType)
{
    const QString t = declaredType.toLower();
    if (t.contains(QLatin1String("int"))) {
        return QStringLiteral("integer");
    }
    if (t.contains(QLatin1String("double")) || t.contains(QLatin1String("real")) ||
        t.contains(QLatin1String("float")) || t.contains(QLatin1String("numeric"))) {
        return QStringLiteral("real");
    }
    if (t.contains(QLatin1String("timestamp")) || t.contains(QLatin1String("datetime"))) {
        return QStringLiteral("datetime");
    }
    if (t == QLatin1String("date")) {
        return QStringLiteral("date");
    }
    return QStringLiteral("text");
}

TableShape TableShapeOf(Database& db, const QString& table)
{
    requirePlain(table);
    TableShape shape;
    // Both catalogs return the columns in declaration order. The non-SQLite engine is searched
    // with the lower-case table name.
    QSqlQuery q =
        db.isSqlite()
            ? db.exec(QStringLiteral("select name, type from pragma_table_info(?) order by cid"), {table})
            : db.exec(QStringLiteral("select column_name, data_type from information_schema.columns "
                                     "where table_schema = current_schema() and table_name = ? "
                                     "order by ordinal_position"),
                      {table.toLower()});
    while (q.next()) {
        const QString column = q.value(0).toString().toUpper();
        requirePlain(column);
        shape.columns << column;
        shape.types << PortableType(q.value(1).toString());
    }
    // The name stays empty when no column was found, which is how a caller tells that the table is
    // missing.
    if (!shape.columns.isEmpty()) {
        shape.name = table.toUpper();
    }
    return shape;
}

QList<TableShape> DatabaseTables(Database& db)
{
    QStringList names;
    // The underscore is escaped because LIKE treats it as any one character, which would also drop
    // a table such as sqlitex1. On the other engine only base tables count, so views are left out.
    QSqlQuery q =
        db.exec(db.isSqlite() ? QStringLiteral("select name from sqlite_master where type = 'table' "
                                               "and name not like 'sqlite\\_%' escape '\\'")
                              : QStringLiteral("select table_name from information_schema.tables "
                                               "where table_schema = current_schema() "
                                               "and table_type = 'BASE TABLE'"));
    while (q.next()) {
        names << q.value(0).toString().toUpper();
    }
    // Sorting after upper-casing gives the same order on both engines.
    names.sort();
    QList<TableShape> tables;
    for (const QString& name : names) {
        tables << TableShapeOf(db, name);
    }
    return tables;
}

} // namespace kasszel
