#pragma once

#include "cashbook/journalfields.h"
#include "cashbook/journalrow.h"

#include <QString>

namespace kasszel {

struct RegisterSettings;

// How a journal value is written: as the grid shows it (amounts grouped with the register's
// decimals and currency, dates in the short format), or plain for files (ISO dates, amounts
// with a point and the register's decimals, no currency).
enum class JournalValueStyle { Display, Plain };

// What one field of a listed voucher holds, before it is written in either style or as the
// bytes of a file.
struct JournalValue {
    enum class Kind { Text, Date, VoucherNumber, Amount, Count, Rate };
    Kind kind = Kind::Text;
    JournalTextPool::Ref text = JournalTextPool::kNull; // Text
    Money amount;                                       // Amount; Rate (four decimals)
    int plainDecimals = 0;                              // Amount
    int shownDecimals = 0;                              // Amount
    bool forint = false; // Amount: a forint equivalent ("Ft"), not in the register's currency
    qint64 count = 0;    // Count
};
JournalValue JournalFieldValue(JournalField field, const JournalRow& row, int registerDecimals);

// The text of one field of a listed voucher.
QString JournalFieldText(JournalField field, const JournalRow& row, const JournalTextPool& texts,
                         const RegisterSettings& settings, JournalValueStyle style);

// An amount of the register as the journal shows it: "1 234,50 EUR".
QString JournalAmountText(Money amount, const RegisterSettings& settings);

// Forint equivalents as the journal shows them (ForintValue): the line sum at whole forints,
// each line at the register's decimals.
Money JournalForintTotal(const JournalRow& row);
Money JournalForintLine(const JournalRow& row, int line, int decimals);

} // namespace kasszel
