/*
 * Reads the entries of filter check lists from the database, each entry unchecked. FillCheckList
 * assembles one select from the given table, columns, condition and order and maps each row to a
 * code and a name; FillUserCheckList lists the system database's user accounts. Both turn a
 * DbError into an empty list, so a caller cannot tell a failed query from an empty table.
 */
#include "filterchecklists.h"

#include "db/database.h"
#include "db/systemschema.h"

namespace kasszel {

QList<FilterGroupEntry> FillCheckList(Database& db, const QString& table, const QString& condition,
                                      bool addEmpty, const QString& displayColumn, const QString& codeColumn,
                                      const QString& orderColumn)
{
    // Compared without case; when equal only one column is selected and its value is both code and
    // name.
    const bool sameColumn = displayColumn.toUpper() == codeColumn.toUpper();
    QString sql = QStringLiteral("select ") + codeColumn;
    if (!sameColumn) {
        sql += QLatin1Char(',') + displayColumn;
    }
    sql += QStringLiteral(" from ") + table + QLatin1Char(' ');
    if (!condition.trimmed().isEmpty()) {
        sql += QStringLiteral("where ") + condition + QLatin1Char(' ');
    }
    // Without an order column the list is sorted by the name column.
    sql += QStringLiteral("order by ") + (orderColumn.trimmed().isEmpty() ? displayColumn : orderColumn);

    QList<FilterGroupEntry> entries;
    try {
        QSqlQuery q = db.exec(sql);
        while (q.next()) {
            const QString code = q.value(0).toString();
            entries << FilterGroupEntry{code, sameColumn ? code : q.value(1).toString(), false};
        }
    } catch (const DbError&) {
        // A failed query returns before the empty entry is added, so the result is truly empty.
        return {};
    }
    if (addEmpty) {
        // Appended after the rows, so it is always the last entry.
        entries << FilterGroupEntry{QStringLiteral("0"), QStringLiteral("(Üres)"), false};
    }
    return entries;
}

QList<FilterGroupEntry> FillUserCheckList(Database& systemDb, bool currentUserIsAdministrator)
{
    QList<FilterGroupEntry> entries;
    try {
        QSqlQuery q =
            systemDb.exec(QStringLiteral("select loginname,fullname from felhasznalok where %1 not like ? "
                                         "order by loginname")
                              .arg(systemDb.lowerForLike(QStringLiteral("loginname"))),
                          {QStringLiteral("%-deleted-%")});
        while (q.next()) {
            const QString login = q.value(0).toString();
            const QString fullName = q.value(1).toString();
            if (IsAdministratorName(login)) {
                entries << FilterGroupEntry{QStringLiteral("NULL"), login, false};
            } else {
                entries << FilterGroupEntry{
                    login,
                    currentUserIsAdministrator ? QStringLiteral("%1 (%2)").arg(login, fullName) : fullName,
                    false};
            }
        }
    } catch (const DbError&) {
        return {};
    }
    return entries;
}

} // namespace kasszel
