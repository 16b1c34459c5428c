/*
 * Builds the SQL that lists a register's vouchers and reads the result rows into JournalRow
 * values. JournalSelect puts the register id into params before the filter's values, matching the
 * order of the placeholders. ReadJournalRow depends on the column positions of JournalColumnList,
 * whose first six columns form the key that ReadJournalRowKey reads from any journal query. Texts
 * go either into a deduplicating JournalTextPool or into a JournalTextBuffer, chosen by overload.
 */
#include "journalquery.h"

#include "common/filterbuilders.h"
#include "db/rowcursor.h"

#include <QVariant>

namespace kasszel {

QString JournalWalkOrder(bool separateNumbering, bool descending)
{
    const QString d = descending ? QStringLiteral(" desc") : QString();
    QString order = QStringLiteral("hp.datum") + d;
    if (separateNumbering) {
        order += QStringLiteral(",hp.tipus") + d;
    }
    return order + QStringLiteral(",hp.sorszam") + d;
}

QString JournalColumnList()
{
    return QStringLiteral("hp.id,hp.tipus,hp.sorszam,hp.datum,hp.bevetel,hp.kiadas,hp.ugyfelnev,"
                          "hp.bizonylatszam1,hp.jogcim1,hp.szoveg1,hp.osszeg1,"
                          "hp.bizonylatszam2,hp.jogcim2,hp.szoveg2,hp.osszeg2,"
                          "hp.bizonylatszam3,hp.jogcim3,hp.szoveg3,hp.osszeg3,"
                          "hp.melleklet,hp.rontott,hp.felhasznalonev,hp.buildno,hp.arfolyam");
}

QString JournalSelect(int registerId, const FilterSql& filter, const QString& orderBy, QVariantList& params,
                      const QString& columns)
{
    // The register comes first because the penztarid placeholder precedes all of the filter's
    // lines in the statement.
    params << registerId;
    params << filter.values;
    QString sql = QStringLiteral("select ") + (columns.isEmpty() ? JournalColumnList() : columns) +
                  QStringLiteral(" from penzmozgasok hp where hp.penztarid=?");
    // Filter lines are added on a new line, and only when there are any.
    if (!filter.lines.isEmpty()) {
        sql += QLatin1Char('\n') + filter.sql();
    }
    return sql + QStringLiteral("\norder by ") + orderBy;
}

void ReadJournalRowKey(const RowCursor& q, JournalRow& row)
{
    row.id = q.int64(0);
    // The type column reads as 'B' when no letter is present, and a letter with no matching type
    // falls back to Receipt.
    row.type = VoucherTypeFromLetter(QLatin1Char(q.letter(1, 'B'))).value_or(VoucherType::Receipt);
    row.number = qint32(q.int64(2));
    row.julianDay = qint32(q.date(3).toJulianDay());
    row.receipt = Money::fromUnits(q.int64(4));
    row.payment = Money::fromUnits(q.int64(5));
}

namespace {
// `addText(column, seldomRepeats)` keeps a text column and gives its reference.
template <class AddText> void readJournalRow(const RowCursor& q, JournalRow& row, const AddText& addText)
{
    ReadJournalRowKey(q, row);
    row.partner = addText(6, false);
    for (int line = 0; line < 3; ++line) {
        const int c = 7 + line * 4;
        row.document[line] = addText(c, true);
        row.title[line] = addText(c + 1, false);
        row.text[line] = addText(c + 2, false);
        row.amount[line] = Money::fromUnits(q.int64(c + 3));
    }
    row.attachments = qint32(q.int64(19));
    // The row is voided only when column 20 holds 'T'.
    row.voided = q.letter(20) == 'T';
    row.user = addText(21, false);
    row.buildNo = qint32(q.int64(22));
    row.rate = q.real(23);
    // Balance and the limit mark are cleared because the walk computes them and the row object
    // passed in may hold an earlier row's values.
    row.balance = Money();
    row.overDailyLimit = false;
}
} // namespace

void ReadJournalRow(const RowCursor& q, JournalRow& row, JournalTextPool& texts)
{
    readJournalRow(q, row, [&](int column, bool seldomRepeats) {
        // The engine's own UTF-8, without a QString in between.
        return seldomRepeats ? texts.addUnique(q.utf8(column)) : texts.add(q.utf8(column));
    });
}

void ReadJournalRow(const RowCursor& q, JournalRow& row, JournalTextBuffer& texts)
{
    // The buffer keeps every text the same way, so the repeat hint is ignored.
    readJournalRow(q, row, [&](int column, bool) { return texts.add(q.utf8(column)); });
}

} // namespace kasszel
