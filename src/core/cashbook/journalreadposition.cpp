/*
 * Tracks where a chronological walk stopped: the key of the last row read and the ids read under
 * that key. A new statement built with restrict resumes at that key. wasRead then skips the rows
 * already handed on, and advance is called after each row that is passed through.
 */
#include "journalreadposition.h"

#include "common/filterbuilders.h"

#include <QDate>
#include <algorithm>

namespace kasszel {

void JournalReadPosition::restrict(FilterSql& filter) const
{
    // Before the first row no condition is added, so the list starts at its beginning.
    if (!m_started) {
        return;
    }
    const QDate date = QDate::fromJulianDay(m_day);
    if (m_separate) {
        const QString type(VoucherTypeLetter(m_type));
        // Example: key (day D, 'B', 12) keeps rows dated after D, rows on D with a type letter
        // after 'B', and rows on D of type 'B' numbered 12 or more. The ">=" keeps the key's own
        // rows, and wasRead filters those out.
        filter.lines << QStringLiteral(
            " AND hp.datum>=? AND (hp.datum>? OR hp.tipus>? OR (hp.tipus=? AND hp.sorszam>=?))");
        filter.values << date << date << type << type << m_number;
    } else {
        filter.lines << QStringLiteral(" AND hp.datum>=? AND (hp.datum>? OR hp.sorszam>=?)");
        filter.values << date << date << m_number;
    }
}

bool JournalReadPosition::atKey(const JournalRow& row) const
{
    return m_started && row.julianDay == m_day && row.number == m_number &&
           (!m_separate || row.type == m_type);
}

bool JournalReadPosition::wasRead(const JournalRow& row) const
{
    return atKey(row) && std::find(m_idsAtKey.begin(), m_idsAtKey.end(), row.id) != m_idsAtKey.end();
}

void JournalReadPosition::advance(const JournalRow& row)
{
    // A row with a new key starts a fresh id list, while a row repeating the key adds to it.
    if (!atKey(row)) {
        m_started = true;
        m_day = row.julianDay;
        m_number = row.number;
        m_type = row.type;
        m_idsAtKey.clear();
    }
    m_idsAtKey.push_back(row.id);
}

} // namespace kasszel
