/*
 * Takes a snapshot of a company book and compares two snapshots. ReadCompanyFigures counts the
 * rows of every table DatabaseTables lists, takes each register's balance from RegisterBalance,
 * and reads the highest voucher number for each register and type. CompareCompanyFigures checks
 * the source against the copy in that same order and returns the text of the first difference it
 * finds.
 */
#include "companyfigures.h"

#include "tableshape.h"

#include "registers/balances.h"

namespace kasszel {

CompanyFigures ReadCompanyFigures(Database& db)
{
    CompanyFigures f;
    for (const TableShape& t : DatabaseTables(db)) {
        // Every table is counted with a full count(*), so the cost grows with the book's size; a
        // DbError from any query reaches the caller.
        f.rowCounts[t.name] = db.scalar(QStringLiteral("select count(*) from ") + t.name).toLongLong();
    }
    QList<int> registers;
    // All register IDs are read before any balance is computed, so the query is done before
    // RegisterBalance runs its own queries on the same database.
    QSqlQuery q = db.exec(QStringLiteral("select id from penztarak order by id"));
    while (q.next()) {
        registers << q.value(0).toInt();
    }
    for (int id : registers) {
        f.balances[id] = RegisterBalance(db, id);
    }
    QSqlQuery n = db.exec(
        QStringLiteral("select penztarid, tipus, max(sorszam) from penzmozgasok group by penztarid, tipus"));
    while (n.next()) {
        // The key joins the register ID and the type with a slash: register 3 with type T gives
        // "3/T", holding max(sorszam) of those movements.
        f.lastNumbers[n.value(0).toString() + QLatin1Char('/') + n.value(1).toString()] =
            n.value(2).toLongLong();
    }
    return f;
}

QString CompareCompanyFigures(const CompanyFigures& source, const CompanyFigures& copy)
{
    for (auto it = source.rowCounts.cbegin(); it != source.rowCounts.cend(); ++it) {
        // A table missing from the copy reads as -1 and is reported with -1 as the copy's count.
        // Only the source's tables are checked, so a table only the copy has passes.
        if (copy.rowCounts.value(it.key(), -1) != it.value()) {
            return QStringLiteral("A(z) %1 tábla sorainak száma eltér (%2 helyett %3).")
                .arg(it.key())
                .arg(it.value())
                .arg(copy.rowCounts.value(it.key(), -1));
        }
    }
    for (auto it = source.balances.cbegin(); it != source.balances.cend(); ++it) {
        // Only the source's registers are checked; a register missing from the copy counts as a
        // difference.
        if (!copy.balances.contains(it.key()) || copy.balances.value(it.key()) != it.value()) {
            return QStringLiteral("A(z) %1 azonosítójú pénztár egyenlege eltér.").arg(it.key());
        }
    }
    // The voucher numbers are compared as whole maps, so an extra key on either side is a
    // difference too.
    if (source.lastNumbers != copy.lastNumbers) {
        return QStringLiteral("A pénztárak utolsó bizonylatszámai eltérnek.");
    }
    return QString();
}

} // namespace kasszel
