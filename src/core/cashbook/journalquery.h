#pragma once

#include "cashbook/journalrow.h"
#include "cashbook/journaltextbuffer.h"

#include <QString>
#include <QVariantList>

namespace kasszel {

class Database;
class RowCursor;
struct FilterSql;

// The chronological order of a register's vouchers, in which balances and numbers are
// checked: (DATUM, SORSZAM), with separate numbering (DATUM, TIPUS, SORSZAM).
QString JournalWalkOrder(bool separateNumbering, bool descending = false);

// The voucher columns the journal lists, in the order ReadJournalRow expects them.
QString JournalColumnList();

// "select <journal columns> from penzmozgasok hp where hp.penztarid=?" + the filter's lines
// + " order by " + orderBy; `params` receives the register and the filter's values.
// `columns` defaults to JournalColumnList().
QString JournalSelect(int registerId, const FilterSql& filter, const QString& orderBy, QVariantList& params,
                      const QString& columns = QString());

// Fills id, type, number, date, receipt and payment from the first six columns, which every
// journal query starts with.
void ReadJournalRowKey(const RowCursor& q, JournalRow& row);
// Fills a row (everything but what the walk computes) from a query over JournalColumnList(),
// its texts kept for the whole list or only while the row is handed on.
void ReadJournalRow(const RowCursor& q, JournalRow& row, JournalTextPool& texts);
void ReadJournalRow(const RowCursor& q, JournalRow& row, JournalTextBuffer& texts);

} // namespace kasszel
