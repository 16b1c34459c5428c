#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace kasszel {

class Database;

// The forint: "Ft" or "HUF" in any letter case.
bool IsBaseCurrency(const QString& currency);

// The largest exchange rate the program keeps, typed or downloaded.
inline constexpr double kMaxExchangeRate = 999999.0;

// A rate as it is stored: rounded to four decimals. None when it is not a finite number,
// rounds to 0 or below, or exceeds kMaxExchangeRate.
std::optional<double> StorableRate(double rate);

// The rate of a currency: 1 for the forint; otherwise the stored rate of exactly `date`
// (onOrBefore false) or the latest one up to it (onOrBefore true), rounded to 4 decimals;
// 0 when there is none. A null date takes the latest rate of any day.
double ExchangeRateFor(Database& db, const QString& currency, bool onOrBefore, const QDate& date);

} // namespace kasszel
