/*
 * Answers currency questions for registers: which codes mean the forint, how a rate is bounded and
 * rounded before it is stored, and which stored arfolyam rate applies on a date.
 */
#include "rates.h"

#include "common/money.h"
#include "db/database.h"

#include <cmath>

namespace kasszel {

bool IsBaseCurrency(const QString& currency)
{
    const QString c = currency.trimmed().toUpper();
    return c == QLatin1String("FT") || c == QLatin1String("HUF");
}

std::optional<double> StorableRate(double rate)
{
    // NaN, infinities and rates above the maximum are refused before rounding.
    if (!std::isfinite(rate) || rate > kMaxExchangeRate) {
        return std::nullopt;
    }
    const double rounded = RoundTo(4, rate);
    // This is checked after rounding, so a tiny positive rate such as 0.00004, which rounds to 0,
    // is refused.
    if (rounded <= 0.0) {
        return std::nullopt;
    }
    return rounded;
}

double ExchangeRateFor(Database& db, const QString& currency, bool onOrBefore, const QDate& date)
{
    if (IsBaseCurrency(currency)) {
        return 1.0;
    }
    QString sql = QStringLiteral("select ertek from arfolyam where devizanem=?");
    QVariantList params{currency};
    if (date.isValid()) {
        sql += onOrBefore ? QStringLiteral(" and datum<=?") : QStringLiteral(" and datum=?");
        params << date;
    }
    // Sorting by the newest date first with limit 1 picks the latest matching row.
    sql += QStringLiteral(" order by datum desc limit 1");
    const QVariant v = db.scalar(sql, params);
    // No row gives an invalid QVariant and so 0.0.
    return v.isValid() ? RoundTo(4, v.toDouble()) : 0.0;
}

} // namespace kasszel
