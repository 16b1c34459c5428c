#include "journalformat.h"

#include "cashbook/numbering.h"
#include "common/amountformat.h"
#include "common/hungarianformat.h"
#include "registers/registersettings.h"

namespace kasszel {

namespace {
QString amountText(Money amount, int decimals, const QString& currency, JournalValueStyle style)
{
    if (style == JournalValueStyle::Plain) {
        return amount.toPlainString(decimals);
    }
    return FormatAmount(decimals, amount) + QLatin1Char(' ') + currency;
}
} // namespace

Money JournalForintTotal(const JournalRow& row)
{
    return ForintValue(row.lineSum(), row.rate);
}

Money JournalForintLine(const JournalRow& row, int line, int decimals)
{
    return ForintValue(row.amount[line], row.rate, decimals);
}

QString JournalAmountText(Money amount, const RegisterSettings& settings)
{
    return amountText(amount, settings.decimals, settings.currency, JournalValueStyle::Display);
}

QString JournalFieldText(JournalField field, const JournalRow& row, const JournalTextPool& texts,
                         const RegisterSettings& s, JournalValueStyle style)
{
    const int n = s.decimals;
    const QString ft = QStringLiteral("Ft");
    switch (field) {
    case JournalField::Datum:
        return style == JournalValueStyle::Plain ? row.date().toString(Qt::ISODate) : FormatDate(row.date());
    case JournalField::CalcSorszam:
        return FormatVoucherNumber(row.typeLetter(), row.number, s.prefix, s.separateNumbering, row.date());
    case JournalField::Ugyfelnev:
        return texts.text(row.partner);
    case JournalField::Jogcim1:
        return texts.text(row.title[0]);
    case JournalField::Jogcim2:
        return texts.text(row.title[1]);
    case JournalField::Jogcim3:
        return texts.text(row.title[2]);
    case JournalField::Bizonylatszam1:
        return texts.text(row.document[0]);
    case JournalField::Bizonylatszam2:
        return texts.text(row.document[1]);
    case JournalField::Bizonylatszam3:
        return texts.text(row.document[2]);
    case JournalField::Szoveg1:
        return texts.text(row.text[0]);
    case JournalField::Szoveg2:
        return texts.text(row.text[1]);
    case JournalField::Szoveg3:
        return texts.text(row.text[2]);
    case JournalField::Bevetel:
        return amountText(row.receipt, n, s.currency, style);
    case JournalField::Kiadas:
        return amountText(row.payment, n, s.currency, style);
    case JournalField::Egyenleg:
        return amountText(row.balance, n, s.currency, style);
    case JournalField::Kerekites:
        return amountText(row.rounding(), n, s.currency, style);
    case JournalField::Osszeg1:
        return amountText(row.amount[0], n, s.currency, style);
    case JournalField::Osszeg2:
        return amountText(row.amount[1], n, s.currency, style);
    case JournalField::Osszeg3:
        return amountText(row.amount[2], n, s.currency, style);
    case JournalField::Melleklet:
        return QString::number(row.attachments);
    case JournalField::Arfolyam: {
        const Money rate = Money::fromDoubleRounded(row.rate);
        return style == JournalValueStyle::Plain ? rate.toPlainString(4) : FormatAmount(4, rate);
    }
    case JournalField::OsszegFullBase:
        return amountText(JournalForintTotal(row), 0, ft, style);
    case JournalField::Osszeg1Base:
        return amountText(JournalForintLine(row, 0, n), style == JournalValueStyle::Plain ? n : 0, ft, style);
    case JournalField::Osszeg2Base:
        return amountText(JournalForintLine(row, 1, n), style == JournalValueStyle::Plain ? n : 0, ft, style);
    case JournalField::Osszeg3Base:
        return amountText(JournalForintLine(row, 2, n), style == JournalValueStyle::Plain ? n : 0, ft, style);
    }
    return QString();
}

} // namespace kasszel
