#pragma once

#include "common/money.h"

#include <QDate>

namespace kasszel {

class Database;

// The register's opening balance (registerId < 1: the forint opening balances of all
// registers). A missing register gives 0.
Money RegisterOpeningBalance(Database& db, int registerId);

// The balance at the end of `date` (a null date: after every voucher): the opening balance
// plus every valid voucher. Voided vouchers are left out. With registerId < 1 the result is
// in forints over all registers, each voucher with its ForintValue at its own rate, as the
// journal shows it (a voucher without a rate adds nothing). Sums beyond 64 bits throw
// (DbError from the engine's sum, AmountOverflow from the program's). The balance before day D is
// RegisterBalance(D - 1 day).
Money RegisterBalance(Database& db, int registerId, const QDate& date = QDate());

// Would the register's balance go below zero on any day if `change` were added at the start
// of `date` and voucher `excludedVoucherId` (0: none) were taken out? A null date starts
// from the opening balance and walks every valid voucher.
bool BalanceWouldGoNegative(Database& db, int registerId, qint64 excludedVoucherId, Money change,
                            const QDate& date);

} // namespace kasszel
