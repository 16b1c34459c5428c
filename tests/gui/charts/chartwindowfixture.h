/*
 * Builds a chart test company on top of the cashbook fixture: a second register named Bank, then
 * one receipt and one payment for every month of three years ending with last year. Every fourth
 * month's vouchers go to Bank and the rest to register 1, with amounts that grow with the month
 * and the year. Each voucher's title is one of three names, chosen by its id modulo 3, and all
 * three names are then added to the title list.
 */
#pragma once

#include "../cashbook/cashbookwindowfixture.h"

namespace kasszel::test {

// A company with two forint registers and vouchers over three years up to last year, for the
// chart windows. The years are last year and the two before it.
struct ChartWindowFixture : CashbookWindowFixture {
    // Last year, the latest year that has data; the loop below covers year-2 through year.
    int year = QDate::currentDate().year() - 1;
    int second = 0;

    explicit ChartWindowFixture(DbEngine e) : CashbookWindowFixture(e)
    {
        RegisterSetup bank;
        bank.name = QStringLiteral("Bank");
        second = book.addRegister(bank);
        ctx().selectedRegisterId = 1;
        const QStringList titles{QStringLiteral("Bérleti díj"), QStringLiteral("Posta"),
                                 QStringLiteral("Irodaszer")};
        int n = 0;
        for (int y = year - 2; y <= year; ++y) {
            for (int month = 1; month <= 12; ++month) {
                // Months 4, 8 and 12 go to the second register, e.g. April lands in Bank and May
                // in register 1.
                const int reg = month % 4 == 0 ? second : 1;
                // Example: March of last year (y-year+2 = 2) gives a receipt of 20000+4500+6000 =
                // 30500 on the 6th. The payment is 8000+700·(15%12=3)+1800 = 11900 on the 13th.
                // December's days are 15 and 22, so every date is valid.
                const qint64 receipt =
                    book.insertRawVoucher(reg, VoucherType::Receipt, QDate(y, month, 3 + month), ++n,
                                          Money::fromWhole(20000 + 1500 * month + 3000 * (y - year + 2)));
                const qint64 payment = book.insertRawVoucher(
                    reg, VoucherType::Payment, QDate(y, month, 10 + month), ++n,
                    Money::fromWhole(8000 + 700 * ((month * 5) % 12) + 900 * (y - year + 2)));
                for (qint64 id : {receipt, payment}) {
                    db().exec(QStringLiteral("update penzmozgasok set jogcim1=? where id=?"),
                              {titles.at(int(id % 3)), id});
                }
            }
        }
        for (const QString& t : titles) {
            db().exec(QStringLiteral("insert into jogcim (tipus,megnevezes) values ('M',?)"), {t});
        }
    }
};

} // namespace kasszel::test
