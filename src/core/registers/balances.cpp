/*
 * Computes register balances from the opening balances in penztarak and the vouchers in
 * penzmozgasok, leaving out voided rows (rontott not null). RegisterBalance starts from
 * RegisterOpeningBalance and adds receipts minus payments up to a date. For one register that is a
 * single SQL sum; for all registers, each distinct amount is converted at its rate with
 * ForintValue and multiplied by its count. BalanceWouldGoNegative uses RegisterBalance for the
 * balance before a date, then asks SQL for the lowest running sum of the vouchers from that date
 * on in journal order.
 */
#include "balances.h"

#include "db/database.h"
#include "registers/registersettings.h"

namespace kasszel {

Money RegisterOpeningBalance(Database& db, int registerId)
{
    // An id below 1 sums nyitoegyenlegbase over all registers. A missing row or an empty table
    // gives a null value, which toLongLong turns into 0.
    const QVariant v =
        registerId < 1
            ? db.scalar(QStringLiteral("select cast(sum(nyitoegyenlegbase) as bigint) from penztarak"))
            : db.scalar(QStringLiteral("select nyitoegyenleg from penztarak where id=?"), {registerId});
    return Money::fromUnits(v.toLongLong());
}

Money RegisterBalance(Database& db, int registerId, const QDate& date)
{
    Money balance = RegisterOpeningBalance(db, registerId);
    QVariantList params;
    QString where = QStringLiteral(" from penzmozgasok where rontott is null");
    if (registerId >= 1) {
        where += QStringLiteral(" and penztarid=?");
        params << registerId;
    }
    if (date.isValid()) {
        where += QStringLiteral(" and datum<=?");
        params << date;
    }
    // A single register's amounts are summed in its own units with no rate conversion; an empty
    // sum is null and adds 0.
    if (registerId >= 1) {
        return balance +
               Money::fromUnits(
                   db.scalar(QStringLiteral("select cast(sum(bevetel-kiadas) as bigint)") + where, params)
                       .toLongLong());
    }
    // Each voucher counts with its forint value as the journal shows it; equal vouchers at
    // equal rates are counted together.
    QSqlQuery q = db.exec(QStringLiteral("select arfolyam,bevetel-kiadas,count(*)") + where +
                              QStringLiteral(" group by arfolyam,bevetel-kiadas"),
                          params);
    while (q.next()) {
        // Example: three vouchers of +100 at rate 380 form one group with count 3, adding
        // ForintValue(100, 380) * 3.
        balance += ForintValue(Money::fromUnits(q.value(1).toLongLong()), q.value(0).toDouble()) *
                   q.value(2).toLongLong();
    }
    return balance;
}

bool BalanceWouldGoNegative(Database& db, int registerId, qint64 excludedVoucherId, Money change,
                            const QDate& date)
{
    // The balance before `date` is the balance at the end of the previous day; with a null date
    // the walk starts from the opening balance.
    const Money start = (date.isValid() ? RegisterBalance(db, registerId, date.addDays(-1))
                                        : RegisterOpeningBalance(db, registerId)) +
                        change;
    // A start that is already below zero is answered without running the query.
    if (start.isNegative()) {
        return true;
    }
    const bool separate = OpenRegisterSettings(db, registerId).separateNumbering;
    // The journal's own order, which the register's index on (penztarid, datum, sorszam)
    // already gives: a further key would sort the whole register again.
    QString inner = QStringLiteral("select sum(bevetel-kiadas) over (order by ") +
                    (separate ? QStringLiteral("datum,tipus,sorszam") : QStringLiteral("datum,sorszam")) +
                    QStringLiteral(" rows between unbounded preceding and current row) as running "
                                   "from penzmozgasok where penztarid=? and rontott is null");
    QVariantList params{registerId};
    // An id of 0 or below leaves no voucher out.
    if (excludedVoucherId > 0) {
        inner += QStringLiteral(" and id<>?");
        params << excludedVoucherId;
    }
    if (date.isValid()) {
        // datum>=? starts the walk at `date`, right after the balance computed for the day before.
        inner += QStringLiteral(" and datum>=?");
        params << date;
    }
    const QVariant lowest = db.scalar(
        QStringLiteral("select cast(min(running) as bigint) from (") + inner + QStringLiteral(") w"), params);
    // No vouchers in the walk: the start alone was not negative.
    if (lowest.isNull()) {
        return false;
    }
    // Example: a start of 500 with running sums 200, -300 and 100 gives a lowest of -300; 500 -
    // 300 = 200 is not negative, so false.
    return (start + Money::fromUnits(lowest.toLongLong())).isNegative();
}

} // namespace kasszel
