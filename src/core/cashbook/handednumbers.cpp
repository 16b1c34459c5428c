/*
 * Records, for each year and numbering series, the last journal row handed on. It then checks
 * against the stored vouchers that none of those rows changed date or number. note must be called
 * with the rows in their journal order, and unchanged asks the database once for all kept ids.
 */
#include "handednumbers.h"

#include "db/database.h"

#include <QSqlQuery>
#include <QStringList>

namespace kasszel {

void HandedNumbers::note(const JournalRow& row)
{
    // m_yearEndDay starts at -1, so the first row always sets the year. After that, any row past
    // 31 December starts a new year.
    if (row.julianDay > m_yearEndDay) {
        m_year = row.date().year();
        m_yearEndDay = qint32(QDate(m_year, 12, 31).toJulianDay());
    }
    const int series = m_separate && row.type == VoucherType::Payment ? 1 : 0;
    // The rows come in order, so this year's entries are the last ones.
    for (auto it = m_last.rbegin(); it != m_last.rend() && it->year == m_year; ++it) {
        if (it->series == series) {
            *it = {m_year, series, row.id, row.julianDay, row.number};
            return;
        }
    }
    m_last.push_back({m_year, series, row.id, row.julianDay, row.number});
}

bool HandedNumbers::unchanged(Database& db) const
{
    if (m_last.empty()) {
        return true;
    }
    QStringList marks;
    QVariantList ids;
    for (const Last& l : m_last) {
        marks << QStringLiteral("?");
        ids << l.id;
    }
    QSqlQuery q = db.exec(QStringLiteral("select id,datum,sorszam from penzmozgasok where id in (") +
                              marks.join(QLatin1Char(',')) + QLatin1Char(')'),
                          ids);
    std::size_t found = 0;
    while (q.next()) {
        const qint64 id = q.value(0).toLongLong();
        for (const Last& l : m_last) {
            if (l.id != id) {
                continue;
            }
            if (q.value(1).toDate().toJulianDay() != l.julianDay || q.value(2).toInt() != l.number) {
                return false;
            }
            ++found;
        }
    }
    // A kept row that no longer exists is not counted, so a deleted voucher also gives false.
    return found == m_last.size();
}

} // namespace kasszel
