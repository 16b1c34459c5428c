/*
 * Builds the benchmark's simplest journal statement as SQL text: the shared journal columns, then
 * the opening plus a running sum of receipts minus payments over rows that are not voided, in date
 * and number order.
 */
#include "simplestjournal.h"

#include "cashbook/journalquery.h"

namespace kasszel::bench {

QString SimplestJournalSql(const QString& opening, const QString& reg, const QString& dateRange)
{
    return QStringLiteral("select ") + JournalColumnList() + QStringLiteral(",") + opening +
           QStringLiteral("+sum(case when hp.rontott is null then hp.bevetel-hp.kiadas else 0 end) over "
                          "(order by hp.datum,hp.sorszam rows unbounded preceding) from penzmozgasok hp "
                          "where hp.penztarid=") +
           reg + dateRange + QStringLiteral(" order by hp.datum,hp.sorszam");
}

} // namespace kasszel::bench
