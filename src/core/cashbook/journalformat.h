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
