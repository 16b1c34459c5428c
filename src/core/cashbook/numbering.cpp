/*
 * Keeps voucher numbers in penzmozgasok consistent. It formats numbers in C++ and in SQL for
 * SQLite or the other backend, finds the next number for a date, and shifts neighbouring numbers
 * when a voucher is added, moved or removed. Numbers run per calendar year and, with separate
 * numbering, per type. Statements that change numbers bump buildno and record the move in the
 * voucher history. Renumbering collects changes as rows arrive in walk order; write then applies
 * them and records each run of equal moves once.
 */
#include "numbering.h"

#include "cashbook/journalquery.h"
#include "cashbook/voucherhistory.h"
#include "common/byteoutput.h"
#include "db/database.h"
#include "registers/registerlock.h"
#include "registers/registersettings.h"

#include <QSqlError>

namespace kasszel {

namespace {
QDate yearStart(const QDate& d)
{
    return QDate(d.year(), 1, 1);
}
QDate yearEnd(const QDate& d)
{
    return QDate(d.year(), 12, 31);
}

// " and tipus=?" with separate numbering, so a statement stays within one series.
QString seriesCondition(bool separate, std::optional<VoucherType> type, QVariantList& params)
{
    // Without separate numbering no condition is added and params is left as it is.
    if (!separate) {
        return QString();
    }
    // The type's parameter is appended after the caller's, so callers must add their own
    // parameters first to keep them in the order of the '?' marks.
    params << (type ? QString(VoucherTypeLetter(*type)) : QString());
    return QStringLiteral(" and tipus=?");
}

// Moves by `delta` the numbers from..to (to 0: up to the year's last) of the register's
// vouchers of one year (and series), all but voucher `except`, and keeps the move in the
// vouchers' history when it moved any.
void moveNumbers(Database& db, int registerId, bool separate, VoucherType type, const QDate& yearOf,
                 int delta, int from, int to, qint64 except = 0)
{
    // The parameters follow the '?' marks in order: delta, register, year bounds and from, then
    // the optional to, except and type.
    QVariantList params{delta, registerId, yearStart(yearOf), yearEnd(yearOf), from};
    QString sql = QStringLiteral("update penzmozgasok set sorszam=sorszam+?,buildno=buildno+1 "
                                 "where penztarid=? and datum between ? and ? and sorszam>=?");
    // A `to` of 0 leaves the range open up to the year's highest number.
    if (to > 0) {
        sql += QStringLiteral(" and sorszam<=?");
        params << to;
    }
    if (except) {
        sql += QStringLiteral(" and id<>?");
        params << except;
    }
    sql += seriesCondition(separate, type, params);
    // History is written only when some row actually moved.
    if (db.execAffected(sql, params) > 0) {
        RecordRenumbering(db, registerId, separate, yearOf, type, from, to, delta);
    }
}
} // namespace

QString FormatVoucherNumber(VoucherType type, qint64 number, const QString& prefix, bool separateNumbering,
                            const QDate& date)
{
    QString text = QString::number(date.year()).rightJustified(4, QLatin1Char('0')) + QLatin1Char('-');
    if (!prefix.isEmpty()) {
        text += prefix + QLatin1Char('-');
    }
    if (separateNumbering) {
        text += VoucherTypeLetter(type);
    }
    // rightJustified pads without cutting: 42 becomes "00042", and a six-digit number stays whole.
    return text + QString::number(number).rightJustified(5, QLatin1Char('0'));
}

void AppendVoucherNumber(ByteOutput& out, VoucherType type, qint64 number, QByteArrayView prefix,
                         bool separateNumbering, int year)
{
    // The byte form used for each streamed row. It takes the year and a UTF-8 prefix, so no
    // QString is built per row.
    out.appendNumber(year, 4);
    out.append('-');
    if (!prefix.isEmpty()) {
        out.append(prefix);
        out.append('-');
    }
    if (separateNumbering) {
        out.append(char(type));
    }
    out.appendNumber(number, 5);
}

QString VoucherNumberSql(const Database& db, const QString& prefix, bool separateNumbering,
                         QVariantList& params, const QString& alias)
{
    const QString a = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    QString year;
    QString number;
    const QString date = a + QStringLiteral("datum");
    const QString serial = a + QStringLiteral("sorszam");
    // SQLite's printf('%05d') pads to at least five digits. On the other branch lpad cuts a longer
    // string down to the given length, so greatest(5, length) keeps numbers above five digits
    // whole.
    if (db.isSqlite()) {
        year = QStringLiteral("strftime('%Y',") + date + QLatin1Char(')');
        number = QStringLiteral("printf('%05d',") + serial + QLatin1Char(')');
    } else {
        year = QStringLiteral("to_char(") + date + QStringLiteral(",'YYYY')");
        number = QStringLiteral("lpad(") + serial + QStringLiteral("::text,greatest(5,length(") + serial +
                 QStringLiteral("::text)),'0')");
    }
    QString sql = QStringLiteral("(") + year + QStringLiteral("||'-'");
    if (!prefix.isEmpty()) {
        // The bound value already holds the trailing '-'. The other backend gets it cast to text
        // for the concatenation.
        sql += db.isSqlite() ? QStringLiteral("||?") : QStringLiteral("||cast(? as text)");
        params << prefix + QLatin1Char('-');
    }
    if (separateNumbering) {
        sql += QStringLiteral("||") + a + QStringLiteral("tipus");
    }
    return sql + QStringLiteral("||") + number + QStringLiteral(")");
}

qint64 VoucherNumberSortKey(VoucherType type, qint64 number, bool separateNumbering, const QDate& date)
{
    // Numbers stay below 10^10 and type letters below 100, so the parts never overlap; the
    // whole stays below 2^53 for callers that sort by double.
    const qint64 series = separateNumbering ? qint64(char(type)) : 0;
    // For example, without separate numbering, number 42 in year Y gives Y × 10^12 + 42. Sorting
    // the keys therefore orders by year, then series, then number.
    return qint64(date.year()) * 1'000'000'000'000 + series * 10'000'000'000 + number;
}

QString VoucherNumberOrderSql(const Database& db, bool separateNumbering, bool descending,
                              const QString& alias)
{
    const QString a = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    const QString dir = descending ? QStringLiteral(" desc") : QString();
    // The year comes first, because numbers restart each year and only compare within one.
    QString order = db.isSqlite()
                        ? QStringLiteral("cast(strftime('%Y',") + a + QStringLiteral("datum) as integer)")
                        : QStringLiteral("extract(year from ") + a + QStringLiteral("datum)");
    order += dir;
    if (separateNumbering) {
        order += QLatin1Char(',') + a + QStringLiteral("tipus") + dir;
    }
    return order + QLatin1Char(',') + a + QStringLiteral("sorszam") + dir;
}

int StartingNumber(Database& db, VoucherType type, int registerId)
{
    return OpenRegisterSettings(db, registerId).startingNumber(type);
}

int NextVoucherNumber(Database& db, std::optional<VoucherType> type, int registerId, const QDate& date)
{
    return NextVoucherNumber(db, OpenRegisterSettings(db, registerId), type, date);
}

int NextVoucherNumber(Database& db, const RegisterSettings& settings, std::optional<VoucherType> type,
                      const QDate& date)
{
    const bool separate = settings.separateNumbering;
    QVariantList params{settings.id, date};
    QString sql = QStringLiteral("select sorszam,datum from penzmozgasok where penztarid=? and datum<=?");
    sql += seriesCondition(separate, type, params);
    // This picks the latest voucher on or before the date in the same series, with the highest
    // number on that day.
    sql += QStringLiteral(" order by datum desc,sorszam desc limit 1");
    QSqlQuery q = db.exec(sql, params);
    if (q.next()) {
        // In the same year the series continues from that voucher. A voucher from an earlier year
        // means this year starts again at 1.
        return q.value(1).toDate().year() == date.year() ? q.value(0).toInt() + 1 : 1;
    }
    if (!separate) {
        // There is no earlier voucher at all, so this is the first year and the receipt start
        // number serves both types.
        return settings.startReceipt;
    }
    // The first voucher of this type in a later year than the register's first one.
    const QDate first = FirstVoucherDate(db, settings.id);
    // Only the other series can have vouchers before the date here. If the register's first
    // voucher is in an earlier year, this is not the first year.
    if (first.isValid() && first.year() < date.year()) {
        return 1;
    }
    return settings.startingNumber(type.value_or(VoucherType::Receipt));
}

int NumberForSave(Database& db, const RegisterSettings& settings, VoucherType type, bool modified,
                  const QDate& oldDate, int oldNumber, const QDate& newDate)
{
    if (modified && oldDate == newDate) {
        // A voucher kept on the same date keeps its number.
        return oldNumber;
    }
    int n = NextVoucherNumber(db, settings, type, newDate);
    if (modified && oldDate.year() == newDate.year() && newDate > oldDate) {
        // For example, with vouchers 1 to 5, moving voucher 3 after voucher 5 finds 6, so it gets
        // 5. ShiftVoucherNumbers then moves 4 and 5 down to 3 and 4.
        --n; // the voucher itself was among the earlier ones
    }
    return n;
}

void ShiftVoucherNumbers(Database& db, bool modified, qint64 voucherId, int newNumber, int registerId,
                         VoucherType type, const QDate& oldDate, const QDate& newDate, int oldNumber)
{
    const bool separate = OpenRegisterSettings(db, registerId).separateNumbering;
    if (!modified) {
        // A new voucher opens a gap: every number from newNumber up moves +1, except the new
        // voucher, which keeps newNumber.
        moveNumbers(db, registerId, separate, type, newDate, +1, newNumber, 0, voucherId);
        return;
    }
    if (oldDate == newDate) {
        return;
    }
    if (oldDate.year() != newDate.year()) {
        // A move to another year closes the gap left in the old year and opens one in the new
        // year.
        moveNumbers(db, registerId, separate, type, oldDate, -1, oldNumber + 1, 0);
        moveNumbers(db, registerId, separate, type, newDate, +1, newNumber, 0, voucherId);
    } else if (newDate < oldDate) {
        // For example, moving voucher 5 to number 2 moves 2, 3 and 4 up to 3, 4 and 5.
        moveNumbers(db, registerId, separate, type, newDate, +1, newNumber, oldNumber - 1, voucherId);
    } else {
        // For example, moving voucher 3 to number 5 moves 4 and 5 down to 3 and 4.
        moveNumbers(db, registerId, separate, type, newDate, -1, oldNumber + 1, newNumber, voucherId);
    }
}

void CloseVoucherNumberGap(Database& db, const RegisterSettings& settings, VoucherType type,
                           const QDate& date, int number)
{
    // Removing a voucher moves every later number of its year and series down by one.
    moveNumbers(db, settings.id, settings.separateNumbering, type, date, -1, number + 1, 0);
}

void RenumberIfFirstYearMoved(Database& db, const RegisterSettings& settings, const QDate& firstDateBefore)
{
    if (settings.startReceipt == 1 && settings.startPayment == 1) {
        return; // every year starts at 1 anyway
    }
    const QDate first = FirstVoucherDate(db, settings.id);
    const int before = firstDateBefore.isValid() ? firstDateBefore.year() : 0;
    const int after = first.isValid() ? first.year() : 0;
    // Renumbers only when the first voucher's year changed and the register still has vouchers,
    // because only the first year uses the starting numbers.
    if (before != after && after != 0) {
        RenumberRegisterLocked(db, settings);
    }
}

Renumbering::Renumbering(Database& db, const RegisterSettings& settings)
    : m_registerId(settings.id), m_separate(settings.separateNumbering), m_after(settings.closedUntil)
{
    // A closed period before the register's first voucher counts as none: the first year
    // starts at the starting numbers.
    QDate closed = settings.closedUntil;
    const QDate first = FirstVoucherDate(db, settings.id);
    if (first.isValid() && closed.isValid() && first > closed) {
        closed = QDate();
    }
    // Without a closed period, the year is taken from the first row fed to number.
    m_yearFromFirstRow = !closed.isValid();
    if (closed.isValid()) {
        m_year = closed.year();
        if (m_separate) {
            // After a closed period, the counters carry on from the last numbers on or before the
            // closing date.
            m_counter[0] = NextVoucherNumber(db, settings, VoucherType::Receipt, closed);
            m_counter[1] = NextVoucherNumber(db, settings, VoucherType::Payment, closed);
        } else {
            m_counter[0] = NextVoucherNumber(db, settings, std::nullopt, closed);
        }
    } else {
        m_counter[0] = settings.startingNumber(VoucherType::Receipt);
        m_counter[1] = settings.startingNumber(VoucherType::Payment);
    }
}

int Renumbering::number(qint64 id, int stored, const QDate& date, VoucherType type)
{
    const int rowYear = date.year();
    if (m_firstRow && m_yearFromFirstRow) {
        // Only the first row can set the year this way. Later rows in another year reset the
        // counters below.
        m_year = rowYear;
    }
    m_firstRow = false;
    if (rowYear != m_year) {
        // A new year restarts both series at 1, whatever the starting numbers.
        m_counter[0] = m_counter[1] = 1;
        m_year = rowYear;
    }
    const int series = m_separate && type == VoucherType::Payment ? 1 : 0;
    // For example, a counter at 7 gives this row 7 and moves on to 8. A row stored as 9 is then
    // logged as a change from 9 to 7.
    const int n = m_counter[series]++;
    if (stored != n) {
        m_changes.append({id, n, stored, date, type});
    }
    return n;
}

void Renumbering::write(Database& db) const
{
    if (m_changes.isEmpty()) {
        return;
    }
    // The statement is prepared once and run again for each change.
    QSqlQuery update(db.handle());
    if (!update.prepare(QStringLiteral(
            "update penzmozgasok set buildno=buildno+1,sorszam=? where penztarid=? and id=?"))) {
        throw DbError(QStringLiteral("Adatbázis hiba: ") + update.lastError().text(),
                      update.lastError().text());
    }
    for (const Change& c : m_changes) {
        update.bindValue(0, c.number);
        update.bindValue(1, m_registerId);
        update.bindValue(2, c.id);
        if (!update.exec()) {
            throw DbError(QStringLiteral("Adatbázis hiba: ") + update.lastError().text(),
                          update.lastError().text());
        }
    }
    recordRanges(db);
}

// The history keeps a renumbering once per run of consecutive old numbers of one year and
// series that moved by the same amount, not once per voucher.
void Renumbering::recordRanges(Database& db) const
{
    qsizetype start = 0;
    // i runs up to size so that the last run is recorded when i reaches the end. For example,
    // stored numbers 4, 5 and 6 each moved by -1 make one record (4 to 6, -1). A following change
    // stored as 8 starts a new run.
    for (qsizetype i = 1; i <= m_changes.size(); ++i) {
        const Change& first = m_changes[start];
        const bool continues = i < m_changes.size() && m_changes[i].date.year() == first.date.year() &&
                               m_changes[i].type == first.type &&
                               m_changes[i].stored == m_changes[i - 1].stored + 1 &&
                               m_changes[i].number - m_changes[i].stored == first.number - first.stored;
        if (continues) {
            continue;
        }
        const Change& last = m_changes[i - 1];
        RecordRenumbering(db, m_registerId, m_separate, first.date, first.type, first.stored, last.stored,
                          first.number - first.stored);
        start = i;
    }
}

int RenumberRegisterLocked(Database& db, const RegisterSettings& settings)
{
    Renumbering renumbering(db, settings);
    QString sql =
        QStringLiteral("select hp.id,hp.sorszam,hp.datum,hp.tipus from penzmozgasok hp where hp.penztarid=?");
    QVariantList params{settings.id};
    // Vouchers in a closed period are never renumbered.
    if (renumbering.after().isValid()) {
        sql += QStringLiteral(" and hp.datum>?");
        params << renumbering.after();
    }
    // The walk order must match the order the counters expect: date, then type where numbering is
    // separate, then number.
    sql += QStringLiteral(" order by ") + JournalWalkOrder(settings.separateNumbering);
    {
        QSqlQuery q = db.exec(sql, params);
        while (q.next()) {
            renumbering.number(q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toDate(),
                               VoucherTypeFromLetter(q.value(3).toString()).value_or(VoucherType::Receipt));
        }
    }
    renumbering.write(db);
    return renumbering.changeCount();
}

bool RenumberRegister(Database& db, int registerId)
{
    try {
        // The write transaction holds the register; a DbError anywhere gives false and skips the
        // commit.
        RegisterWriteTransaction tx(db, registerId);
        RenumberRegisterLocked(db, tx.settings());
        tx.commit();
        return true;
    } catch (const DbError&) {
        return false;
    }
}

QDate FirstVoucherDate(Database& db, int registerId)
{
    // With no vouchers, min gives NULL, which toDate turns into an invalid QDate.
    return db.scalar(QStringLiteral("select min(datum) from penzmozgasok where penztarid=?"), {registerId})
        .toDate();
}

QDate LastVoucherDate(Database& db, int registerId)
{
    return db.scalar(QStringLiteral("select max(datum) from penzmozgasok where penztarid=?"), {registerId})
        .toDate();
}

} // namespace kasszel
