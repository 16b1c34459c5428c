#pragma once

#include "common/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace kasszel {

class Database;

// The years that have valid vouchers, ascending; the current year alone when there are none.
QList<int> MonthlyAverageYears(Database& db, int currentYear);

struct MonthlyAverageRow {
    int month = 0;
    Money average; // to four decimals
};

struct MonthlyAverage {
    int year = 0;
    QList<MonthlyAverageRow> months; // 1..12 when computed
    // Why there is none: the warning to show (caption "Figyelmeztetés"), empty on success.
    QString warning;
    QStringList registersWithoutRate;
};

inline const QString kNoDataForYear = QStringLiteral("Nincs a megadott tárgyévnek megfelelő adat!");

// The average of each month's daily closing balances of all registers together, in forints.
// Every day of the year has a closing balance: the forint balance of the day before (opening
// forint values plus every earlier valid voucher at its own rate, rounded to whole forints)
// changed by the day's vouchers, each at its own rate rounded to whole forints; a day without
// vouchers carries the day before. A month's average is the sum of its days divided by their
// number. One grouped statement over the year and one walk of its days.
// Refused with a warning when a valid voucher up to the end of the year has no rate, or the
// year has no valid voucher.
MonthlyAverage ComputeMonthlyAverage(Database& db, int year);

// The month as the printout writes it: "2026. március".
QString MonthlyAverageMonthText(int year, int month);

// The warning naming the registers whose vouchers lack a rate.
QString MissingRateWarning(int year, const QStringList& registers);

// "Napi záró egyenlegek havi átlaga" as a table: "Hónap", "Átlag napi záró egyenleg" (as the
// printout shows it: whole forints with " Ft"), one line per month.
QStringList MonthlyAverageLines(const MonthlyAverage& result);

} // namespace kasszel
