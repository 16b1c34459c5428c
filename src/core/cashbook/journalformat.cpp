/*
 * Turns one field of a listed voucher first into a typed value and then into text, either as the
 * grid shows it or plain for files. JournalFieldValue picks the row's member and the decimals for
 * each field without formatting anything. JournalFieldText then formats that value by its kind,
 * using the register's settings, so every writer shares one choice of content per field.
 */
#include "journalformat.h"

#include "cashbook/numbering.h"
#include "common/amountformat.h"
#include "common/hungarianformat.h"
#include "registers/registersettings.h"

namespace kasszel {

namespace {
// The plain style carries no currency and no grouping, so a file gets the number alone; the
// display style appends the currency after a space.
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
    // Date and voucher number carry only their kind, because JournalFieldText builds their text
    // from the row itself.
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
    case JournalField::Date:
        return of(Kind::Date);
    case JournalField::Number:
        return of(Kind::VoucherNumber);
    case JournalField::Partner:
        return text(row.partner);
    case JournalField::Title1:
        return text(row.title[0]);
    case JournalField::Title2:
        return text(row.title[1]);
    case JournalField::Title3:
        return text(row.title[2]);
    case JournalField::DocumentNumber1:
        return text(row.document[0]);
    case JournalField::DocumentNumber2:
        return text(row.document[1]);
    case JournalField::DocumentNumber3:
        return text(row.document[2]);
    case JournalField::Text1:
        return text(row.text[0]);
    case JournalField::Text2:
        return text(row.text[1]);
    case JournalField::Text3:
        return text(row.text[2]);
    case JournalField::Receipt:
        // Register amounts keep the register's decimals in both styles.
        return amount(row.receipt, n, n, false);
    case JournalField::Payment:
        return amount(row.payment, n, n, false);
    case JournalField::Balance:
        return amount(row.balance, n, n, false);
    case JournalField::Rounding:
        return amount(row.rounding(), n, n, false);
    case JournalField::Amount1:
        return amount(row.amount[0], n, n, false);
    case JournalField::Amount2:
        return amount(row.amount[1], n, n, false);
    case JournalField::Amount3:
        return amount(row.amount[2], n, n, false);
    case JournalField::Attachments: {
        JournalValue v = of(Kind::Count);
        v.count = row.attachments;
        return v;
    }
    case JournalField::Rate: {
        JournalValue v = of(Kind::Rate);
        // The row holds the rate as a floating value, which is rounded into Money here;
        // JournalFieldText writes it with four decimals.
        v.amount = Money::fromDoubleRounded(row.rate);
        return v;
    }
    case JournalField::AmountTotalBase:
        // The whole voucher's forint equivalent has no decimals in either style.
        return amount(JournalForintTotal(row), 0, 0, true);
    // A line's forint equivalent is kept at the register's decimals but shown whole.
    case JournalField::Amount1Base:
        return amount(JournalForintLine(row, 0, n), n, 0, true);
    case JournalField::Amount2Base:
        return amount(JournalForintLine(row, 1, n), n, 0, true);
    case JournalField::Amount3Base:
        return amount(JournalForintLine(row, 2, n), n, 0, true);
    }
    // Every enumerator returns inside the switch, so this is reached only for a value outside
    // JournalField, and it gives a text value holding the null reference.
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
        return FormatVoucherNumber(row.type, row.number, s.prefix, s.separateNumbering, row.date());
    case JournalValue::Kind::Amount:
        // A file gets the plain decimals and the grid the shown ones, and forint values end in
        // "Ft" rather than the register's currency. Example, for a register with two decimals: a
        // line's forint equivalent is written with two decimals in a file but with none in the
        // grid.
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
