/*
 * Turns the vouchers' history entries into the summary table used by the window, printout and
 * workbook. Each entry passes through the local row builder: a renumbering becomes one row with
 * its range and shift, a change without fields one row with empty field columns, and any other
 * change one row per field. Row IDs run consecutively from 1 across all entries.
 */
#include "historytable.h"

namespace kasszel {

namespace {
SummaryRow row(int id, const HistoryEntry& e, const QString& field, const QString& before,
               const QString& after)
{
    SummaryRow r;
    r.id = id;
    // Padding the entry ID to twelve digits keeps text comparison numeric: ID 7 becomes
    // "000000000007" and sorts before ID 12.
    r.texts = QStringList{e.time,          e.user, e.workstation, HistoryActionName(e.action),
                          e.voucherNumber, field,  before,        after};
    // The time's text sorts as the time; the entry's ID keeps the rows of one change together.
    r.keys = QVariantList{e.time + QString::number(e.id).rightJustified(12, QLatin1Char('0')),
                          e.user,
                          e.workstation,
                          HistoryActionName(e.action),
                          e.voucherNumber,
                          field,
                          before,
                          after};
    return r;
}
} // namespace

QString RenumberedRangeText(const HistoryEntry& e)
{
    // A numberTo of 0 means the range runs to the end of the year: numberFrom 5 gives "…, 5–az év
    // végéig". The type letter is added only when a type is set.
    QString text = QStringLiteral("%1. év").arg(e.date.year());
    if (e.type) {
        text += QStringLiteral(" (%1)").arg(VoucherTypeLetter(*e.type));
    }
    return text + QStringLiteral(", %1–%2")
                      .arg(e.numberFrom)
                      .arg(e.numberTo ? QString::number(e.numberTo) : QStringLiteral("az év végéig"));
}

QString RenumberedShiftText(const HistoryEntry& e)
{
    // Only a positive shift gets an explicit "+": 3 gives "+3 sorszámmal", while -2 carries its
    // own minus and 0 has no sign.
    return QStringLiteral("%1%2 sorszámmal").arg(e.shift > 0 ? QStringLiteral("+") : QString()).arg(e.shift);
}

SummaryTable HistoryTable(const QList<HistoryEntry>& entries)
{
    SummaryTable t;
    // Narrow enough that a window of 800 pixels shows the old and the new value side by side.
    t.fields = {{QStringLiteral("IDOPONT"), QStringLiteral("Időpont"), 19},
                {QStringLiteral("FELHASZNALONEV"), QStringLiteral("Felhasználó"), 12},
                {QStringLiteral("MUNKAALLOMAS"), QStringLiteral("Munkaállomás"), 12},
                {QStringLiteral("MUVELET"), QStringLiteral("Művelet"), 13},
                {QStringLiteral("BIZONYLAT"), QStringLiteral("Bizonylat"), 12},
                {QStringLiteral("MEZO"), QStringLiteral("Mező"), 12},
                {QStringLiteral("REGI"), QStringLiteral("Régi érték"), 24},
                {QStringLiteral("UJ"), QStringLiteral("Új érték"), 24}};
    for (const HistoryEntry& e : entries) {
        // The ID is the next row's position, so it stays consecutive even after an entry has added
        // several rows.
        const int id = int(t.rows.size()) + 1;
        if (e.action == HistoryAction::Renumbered) {
            t.rows << row(id, e, QStringLiteral("Sorszám"), RenumberedRangeText(e), RenumberedShiftText(e));
        } else if (e.changes.isEmpty()) {
            t.rows << row(id, e, QString(), QString(), QString());
        } else {
            for (const FieldChange& c : e.changes) {
                // The ID is recomputed for each field because every appended row moves the count
                // on.
                t.rows << row(int(t.rows.size()) + 1, e, c.field, c.before, c.after);
            }
        }
    }
    return t;
}

QString HistoryCaption(const QString& registerName, const QString& voucherNumber)
{
    // An empty voucher number selects the register-wide caption.
    return voucherNumber.isEmpty() ? QStringLiteral("Pénztár története: ") + registerName
                                   : QStringLiteral("Tétel története: ") + voucherNumber;
}

} // namespace kasszel
