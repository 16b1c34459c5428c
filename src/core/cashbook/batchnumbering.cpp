#include "batchnumbering.h"

#include "cashbook/numbering.h"
#include "cashbook/voucher.h"
#include "db/database.h"
#include "registers/registersettings.h"

#include <tuple>

namespace kasszel {

bool BatchNumbering::DayKey::operator<(const DayKey& o) const
{
    return std::tie(year, series, date) < std::tie(o.year, o.series, o.date);
}

BatchNumbering::DayKey BatchNumbering::keyOf(const QDate& date, VoucherType type) const
{
    return DayKey{date.year(), m_separate ? std::optional(type) : std::nullopt, date};
}

BatchNumbering::BatchNumbering(Database& db, const RegisterSettings& s,
                               const QList<std::pair<QDate, VoucherType>>& added)
    : m_separate(s.separateNumbering)
{
    std::map<DayKey, int> perDay;
    for (const auto& [date, type] : added) {
        ++perDay[keyOf(date, type)];
    }
    // Each new day's first number: after the stored ones up to that day and the new ones of
    // the earlier days of its year and series. Read before anything moves.
    const auto sameSeries = [](const DayKey& a, const DayKey& b) {
        return a.year == b.year && a.series == b.series;
    };
    int before = 0;
    for (auto it = perDay.begin(); it != perDay.end(); ++it) {
        if (it == perDay.begin() || !sameSeries(std::prev(it)->first, it->first)) {
            before = 0;
        }
        const DayKey& day = it->first;
        m_next[day] = NextVoucherNumber(db, s, day.series, day.date) + before;
        before += it->second;
    }
    // The stored vouchers after each new day, up to the next new day of the year and series,
    // move up by the new ones so far.
    int shift = 0;
    for (auto it = perDay.begin(); it != perDay.end(); ++it) {
        if (it == perDay.begin() || !sameSeries(std::prev(it)->first, it->first)) {
            shift = 0;
        }
        shift += it->second;
        const DayKey& day = it->first;
        const auto next = std::next(it);
        const QDate until =
            next != perDay.end() && sameSeries(next->first, day) ? next->first.date : QDate(day.year, 12, 31);
        QString sql = QStringLiteral("update penzmozgasok set sorszam=sorszam+?,buildno=buildno+1 "
                                     "where penztarid=? and datum>? and datum<=?");
        QVariantList params{shift, s.id, day.date, until};
        if (day.series) {
            sql += QStringLiteral(" and tipus=?");
            params << QString(VoucherTypeLetter(*day.series));
        }
        db.exec(sql, params);
    }
}

int BatchNumbering::take(const QDate& date, VoucherType type)
{
    return m_next[keyOf(date, type)]++;
}

} // namespace kasszel
