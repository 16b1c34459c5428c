/*
 * Builds voucher print data and print settings in memory for print tests, with no database
 * involved. ExampleVoucher fills a dated voucher with a partner, up to three titled lines and a
 * total, and adds the company, register and currency the print shows. ExampleEuroVoucher starts
 * from it and switches to a euro register with a rate and two decimals. ExampleSettings adds the
 * tax number and font family to default settings.
 */
#pragma once

#include "cashbookfixture.h"
#include "print/voucher/voucherform.h"

namespace kasszel::test {

// Vouchers as the print reads them, without a database: a company, a register and the lines.
inline VoucherPrintData ExampleVoucher(VoucherType type, const QString& number,
                                       std::initializer_list<Money> lines, Money total)
{
    VoucherPrintData d;
    Voucher& v = d.voucher;
    v.type = type;
    v.date = QDate(2024, 3, 5);
    v.partner = QStringLiteral("Kovács Béla");
    v.attachments = 2;
    const QStringList titles{QStringLiteral("Áru eladás"), QStringLiteral("Szolgáltatás"),
                             QStringLiteral("Egyéb bevétel")};
    // i indexes both the voucher lines and titles, so at most three amounts can be given.
    int i = 0;
    for (Money amount : lines) {
        v.lines[i].title = titles.at(i);
        // Document numbers count from 101: SZ-2024/101, SZ-2024/102, and so on.
        v.lines[i].documentNumber = QStringLiteral("SZ-2024/") + QString::number(101 + i);
        v.lines[i].text = QStringLiteral("Tétel ") + QString::number(i + 1);
        v.lines[i].amount = amount;
        ++i;
    }
    (type == VoucherType::Payment ? v.payment : v.receipt) = total;
    d.number = number;
    d.registerName = QStringLiteral("Főpénztár");
    d.currency = QStringLiteral("Ft");
    d.companyName = QStringLiteral("Példa Kft.");
    return d;
}

// A euro voucher with two decimals and its rate.
inline VoucherPrintData ExampleEuroVoucher(double rate)
{
    VoucherPrintData d = ExampleVoucher(VoucherType::Receipt, QStringLiteral("2024-EUR-00003"),
                                        {Money::fromUnits(1005000)}, Money::fromUnits(1505000));
    // The one line from ExampleVoucher stays; this fills lines[1] as a second line.
    d.voucher.lines[1].title = QStringLiteral("Kerekítés nélkül");
    d.voucher.lines[1].amount = Money::fromUnits(500000);
    d.voucher.rate = rate;
    d.registerName = QStringLiteral("Valutapénztár");
    d.currency = QStringLiteral("EUR");
    d.decimals = 2;
    d.baseCurrency = false;
    return d;
}

inline VoucherPrintSettings ExampleSettings()
{
    VoucherPrintSettings s;
    s.taxNumber = QStringLiteral("12345678-1-42");
    s.fontFamily = QStringLiteral("Palatino Linotype");
    return s;
}

} // namespace kasszel::test
