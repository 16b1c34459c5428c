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

JournalValue JournalFieldValue(JournalField field, const JournalRow& row, int n)
{
    using Kind = JournalValue::Kind;
    auto of = [](Kind kind) {
        JournalValue v;
        v.kind = kind;
        return v;
    };
    auto text = [&](JournalTextPool::Ref ref) {
        JournalValue v = of(Kind::Text);
        v.text = ref;
        return v;
    };
    auto amount = [&](Money m, int plainDecimals, int shownDecimals, bool forint) {
        JournalValue v = of(Kind::Amount);
        v.amount = m;
        v.plainDecimals = plainDecimals;
        v.shownDecimals = shownDecimals;
        v.forint = forint;
        return v;
    };
    switch (field) {
    case JournalField::Datum:
        return of(Kind::Date);
    case JournalField::CalcSorszam:
        return of(Kind::VoucherNumber);
    case JournalField::Ugyfelnev:
        return text(row.partner);
    case JournalField::Jogcim1:
        return text(row.title[0]);
    case JournalField::Jogcim2:
        return text(row.title[1]);
    case JournalField::Jogcim3:
        return text(row.title[2]);
    case JournalField::Bizonylatszam1:
        return text(row.document[0]);
    case JournalField::Bizonylatszam2:
        return text(row.document[1]);
    case JournalField::Bizonylatszam3:
        return text(row.document[2]);
    case JournalField::Szoveg1:
        return text(row.text[0]);
    case JournalField::Szoveg2:
        return text(row.text[1]);
    case JournalField::Szoveg3:
        return text(row.text[2]);
    case JournalField::Bevetel:
        return amount(row.receipt, n, n, false);
    case JournalField::Kiadas:
        return amount(row.payment, n, n, false);
    case JournalField::Egyenleg:
        return amount(row.balance, n, n, false);
    case JournalField::Kerekites:
        return amount(row.rounding(), n, n, false);
    case JournalField::Osszeg1:
        return amount(row.amount[0], n, n, false);
    case JournalField::Osszeg2:
        return amount(row.amount[1], n, n, false);
    case JournalField::Osszeg3:
        return amount(row.amount[2], n, n, false);
    case JournalField::Melleklet: {
        JournalValue v = of(Kind::Count);
        v.count = row.attachments;
        return v;
    }
    case JournalField::Arfolyam: {
        JournalValue v = of(Kind::Rate);
        v.amount = Money::fromDoubleRounded(row.rate);
        return v;
    }
    case JournalField::OsszegFullBase:
        return amount(JournalForintTotal(row), 0, 0, true);
    // A line's forint equivalent is kept at the register's decimals but shown whole.
    case JournalField::Osszeg1Base:
        return amount(JournalForintLine(row, 0, n), n, 0, true);
    case JournalField::Osszeg2Base:
        return amount(JournalForintLine(row, 1, n), n, 0, true);
    case JournalField::Osszeg3Base:
        return amount(JournalForintLine(row, 2, n), n, 0, true);
    }
    return of(Kind::Text);
}

QString JournalFieldText(JournalField field, const JournalRow& row, const JournalTextPool& texts,
                         const RegisterSettings& s, JournalValueStyle style)
{
    const bool plain = style == JournalValueStyle::Plain;
    const JournalValue v = JournalFieldValue(field, row, s.decimals);
    switch (v.kind) {
    case JournalValue::Kind::Text:
        return texts.text(v.text);
    case JournalValue::Kind::Date:
        return plain ? row.date().toString(Qt::ISODate) : FormatDate(row.date());
    case JournalValue::Kind::VoucherNumber:
        return FormatVoucherNumber(row.typeLetter(), row.number, s.prefix, s.separateNumbering, row.date());
    case JournalValue::Kind::Amount:
        return amountText(v.amount, plain ? v.plainDecimals : v.shownDecimals,
                          v.forint ? QStringLiteral("Ft") : s.currency, style);
    case JournalValue::Kind::Count:
        return QString::number(v.count);
    case JournalValue::Kind::Rate:
        return plain ? v.amount.toPlainString(4) : FormatAmount(4, v.amount);
    }
    return QString();
}

} // namespace kasszel
