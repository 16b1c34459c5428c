/*
 * Turns one row and one column of the cash journal into text, either for display or for
 * incremental search. The field's kind picks the form. Dates, counts and the rate are formatted
 * straight from the row. Amount columns go through amountOf, which picks the row's money value for
 * the column and converts forint columns with ForintValue at the row's rate. Text columns are read
 * from the journal's shared text pool by reference, and the voucher-number column is built by the
 * journal. Search text reuses the display text except for amounts, which it gives without grouping
 * or currency.
 */
#include "journalcells.h"

#include "common/amountformat.h"

#include <QLocale>

namespace kasszel {

namespace {

int lineOf(JournalField f)
{
    switch (f) {
    case JournalField::Jogcim2:
    case JournalField::Bizonylatszam2:
    case JournalField::Szoveg2:
    case JournalField::Osszeg2:
    case JournalField::Osszeg2Base:
        return 1;
    case JournalField::Jogcim3:
    case JournalField::Bizonylatszam3:
    case JournalField::Szoveg3:
    case JournalField::Osszeg3:
    case JournalField::Osszeg3Base:
        return 2;
    default:
        return 0;
    }
}

// The money value of an amount column; forint columns already converted.
Money amountOf(const Journal& journal, const JournalRow& r, JournalField f)
{
    const int decimals = journal.registerSettings().decimals;
    switch (f) {
    case JournalField::Bevetel:
        return r.receipt;
    case JournalField::Kiadas:
        return r.payment;
    case JournalField::Egyenleg:
        return r.balance;
    case JournalField::Kerekites:
        return r.rounding();
    case JournalField::Osszeg1:
    case JournalField::Osszeg2:
    case JournalField::Osszeg3:
        return r.amount[lineOf(f)];
    case JournalField::OsszegFullBase:
        // The whole line sum is converted and rounded to whole forints, while a single line's
        // forint value below keeps the register's decimals.
        return ForintValue(r.lineSum(), r.rate, 0);
    case JournalField::Osszeg1Base:
    case JournalField::Osszeg2Base:
    case JournalField::Osszeg3Base:
        return ForintValue(r.amount[lineOf(f)], r.rate, decimals);
    default:
        // Columns that are not amounts give a default-constructed Money.
        return Money();
    }
}

} // namespace

JournalTextPool::Ref JournalCellTextRef(const JournalRow& r, JournalField f)
{
    switch (f) {
    case JournalField::Ugyfelnev:
        return r.partner;
    case JournalField::Jogcim1:
    case JournalField::Jogcim2:
    case JournalField::Jogcim3:
        return r.title[lineOf(f)];
    case JournalField::Bizonylatszam1:
    case JournalField::Bizonylatszam2:
    case JournalField::Bizonylatszam3:
        return r.document[lineOf(f)];
    case JournalField::Szoveg1:
    case JournalField::Szoveg2:
    case JournalField::Szoveg3:
        return r.text[lineOf(f)];
    default:
        return JournalTextPool::kNull;
    }
}

Money ForintValue(Money amount, double rate, int decimals)
{
    // The product is taken as a double, turned into Money by fromDoubleRounded and only then
    // rounded to `decimals`; e.g. 12.34 at rate 390.5 is 4818.77, and with decimals 0 it becomes
    // 4819.
    return RoundTo(decimals, Money::fromDoubleRounded(amount.toDouble() * rate));
}

QString JournalCellText(const Journal& journal, const JournalRow& row, JournalField field)
{
    const RegisterSettings& s = journal.registerSettings();
    // Every kind but Text returns inside the switch; Text breaks out to the lookups below.
    switch (JournalFieldInfoOf(field).kind) {
    case JournalFieldKind::Date:
        return QLocale().toString(row.date(), QLocale::ShortFormat);
    case JournalFieldKind::Count:
        return QString::number(row.attachments);
    case JournalFieldKind::Rate:
        return FormatAmount(4, Money::fromDoubleRounded(row.rate));
    case JournalFieldKind::RegisterAmount:
        return FormatAmount(s.decimals, amountOf(journal, row, field)) + QLatin1Char(' ') + s.currency;
    case JournalFieldKind::ForintAmount:
        return FormatAmount(0, amountOf(journal, row, field)) + QStringLiteral(" Ft");
    case JournalFieldKind::Text:
        break;
    }
    // The voucher number is a text column with no pooled text, so the journal builds it from the
    // row.
    if (field == JournalField::CalcSorszam) {
        return journal.voucherNumber(row);
    }
    // Other text fields, and any field without a pooled text, are read through JournalCellTextRef;
    // for those without one the reference is kNull.
    return journal.text(JournalCellTextRef(row, field));
}

QString JournalCellSearchText(const Journal& journal, const JournalRow& row, JournalField field)
{
    switch (JournalFieldInfoOf(field).kind) {
    case JournalFieldKind::RegisterAmount:
    case JournalFieldKind::ForintAmount: {
        // Written with all of Money's decimals; e.g. "1234.5000" becomes "1234.5" and then
        // "1234,5" where the locale's decimal point is a comma, and "1234.0000" becomes "1234"
        // once the point is dropped.
        QString plain = amountOf(journal, row, field).toPlainString(Money::kDecimals);
        // "1234.5000" is typed as "1234,5" or "1234": trailing zeros and point go.
        while (plain.endsWith(QLatin1Char('0'))) {
            plain.chop(1);
        }
        if (plain.endsWith(QLatin1Char('.'))) {
            plain.chop(1);
        }
        return plain.replace(QLatin1Char('.'), QLocale().decimalPoint());
    }
    case JournalFieldKind::Rate:
    case JournalFieldKind::Count:
    case JournalFieldKind::Date:
    case JournalFieldKind::Text:
        break;
    }
    // Rate, count, date and text cells are searched in their displayed form.
    return JournalCellText(journal, row, field);
}

} // namespace kasszel
