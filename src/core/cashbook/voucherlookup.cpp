/*
 * Turns a voucher number as it is displayed into the ID of the one voucher carrying it. The year,
 * the optional prefix and the type letter are parsed first, then the register's rows of that year
 * with that serial are queried.
 */
#include "voucherlookup.h"

#include "db/database.h"
#include "db/rowcursor.h"
#include "registers/registersettings.h"

#include <QDate>
#include <QRegularExpression>

namespace kasszel {

VoucherLookup FindVoucherByNumber(Database& db, const RegisterSettings& settings, const QString& number)
{
    const QString typed = number.trimmed();
    const QString notFound = QStringLiteral("Nincs ilyen bizonylat: ") + typed;
    // Example: with prefix "HP" and separate numbering the pattern is ^(\d{4})-HP-([BK])(\d+)$, so
    // "2026-hp-b00012" gives year 2026, letter "b" and serial 12. Without separate numbering the
    // empty group keeps the serial in capture 3.
    QString pattern = QStringLiteral("^(\\d{4})-");
    if (!settings.prefix.isEmpty()) {
        pattern += QRegularExpression::escape(settings.prefix) + QLatin1Char('-');
    }
    pattern += settings.separateNumbering ? QStringLiteral("([BK])(\\d+)$") : QStringLiteral("()(\\d+)$");
    const QRegularExpression re(pattern, QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(typed);
    if (!m.hasMatch()) {
        return {std::nullopt, notFound};
    }
    const int year = m.captured(1).toInt();
    bool ok = false;
    // A digit run too long for an int fails here and counts as not found.
    const int serial = m.captured(3).toInt(&ok);
    if (!ok) {
        return {std::nullopt, notFound};
    }
    QString sql = QStringLiteral("select id from penzmozgasok where penztarid=? and datum>=? and datum<=? "
                                 "and sorszam=?");
    QVariantList params{settings.id, QDate(year, 1, 1), QDate(year, 12, 31), serial};
    if (settings.separateNumbering) {
        sql += QStringLiteral(" and tipus=?");
        // Upper-cased because the case-insensitive pattern accepts either case of the letter.
        params << m.captured(2).toUpper();
    }
    RowCursor q(db, sql, params);
    std::optional<qint64> found;
    // A second matching row refuses instead of picking one of them.
    while (q.next()) {
        if (found) {
            // Only a numbering still waiting for its repair repeats a number.
            return {std::nullopt, QStringLiteral("A(z) ") + typed +
                                      QStringLiteral(" sorszámot több bizonylat is viseli, adja meg a "
                                                     "bizonylat azonosítóját (ID)!")};
        }
        found = q.int64(0);
    }
    if (!found) {
        return {std::nullopt, notFound};
    }
    return {found, QString()};
}

} // namespace kasszel
