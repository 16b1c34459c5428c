/*
 * Turns the period codes of the filter menus into concrete date intervals. PeriodInterval strips
 * any object-name prefix up to the first underscore and matches the rest against the year,
 * half-year, quarter, month, week and day codes. Whole-month ranges are built by the months
 * helper. ApplyPeriodCode picks the reference date and writes the result into a filter's two dates
 * only when the code has an interval.
 */
#include "periodcodes.h"

namespace kasszel {

namespace {
// Covers whole months firstMonth..lastMonth of one year, with the last day taken from daysInMonth:
// N1 gives 1 January to 31 March, and HO02 in 2024 ends on 29 February.
DateInterval months(int year, int firstMonth, int lastMonth)
{
    const QDate last(year, lastMonth, 1);
    return {QDate(year, firstMonth, 1), QDate(year, lastMonth, last.daysInMonth())};
}
} // namespace

std::optional<DateInterval> PeriodInterval(const QString& code, const QDate& reference)
{
    if (!reference.isValid()) {
        return std::nullopt;
    }
    // Menu items are applied by their object names, e.g. "DatumPopup_HO01".
    const qsizetype underscore = code.indexOf(QLatin1Char('_'));
    const QString c = underscore >= 0 ? code.mid(underscore + 1) : code;
    const int year = reference.year();

    if (c == QLatin1String("EV")) {
        return months(year, 1, 12);
    }
    if (c == QLatin1String("F1")) {
        return months(year, 1, 6);
    }
    if (c == QLatin1String("F2")) {
        return months(year, 7, 12);
    }
    if (c.size() == 2 && c.front() == QLatin1Char('N') && c[1] >= QLatin1Char('1') &&
        c[1] <= QLatin1Char('4')) {
        const int quarter = c[1].digitValue();
        // Quarter q spans months 3q-2 to 3q, so N3 gives 1 July to 30 September.
        return months(year, quarter * 3 - 2, quarter * 3);
    }
    if (c.startsWith(QLatin1String("HO"))) {
        if (c.size() != 4) {
            return months(year, reference.month(), reference.month());
        }
        bool ok = false;
        const int month = c.mid(2).toInt(&ok);
        // "HO13" or "HOxx" name no month: treated like any unknown code.
        if (!ok || month < 1 || month > 12 || !c[2].isDigit() || !c[3].isDigit()) {
            return std::nullopt;
        }
        return months(year, month, month);
    }
    if (c == QLatin1String("HET")) {
        // dayOfWeek is 1 for Monday and 7 for Sunday, so a Sunday steps back six days to its
        // Monday.
        const QDate monday = reference.addDays(1 - reference.dayOfWeek()); // dayOfWeek: Monday 1 .. Sunday 7
        return DateInterval{monday, monday.addDays(6)};
    }
    if (c == QLatin1String("NAP")) {
        return DateInterval{reference, reference};
    }
    return std::nullopt;
}

bool ApplyPeriodCode(const QString& code, QDate& from, QDate& to, const QDate& today)
{
    const std::optional<DateInterval> interval = PeriodInterval(code, from.isValid() ? from : today);
    if (!interval) {
        return false;
    }
    from = interval->from;
    to = interval->to;
    return true;
}

} // namespace kasszel
