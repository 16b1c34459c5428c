/*
 * Decides and writes a register's period closing or its full reopening. ClosingWalk carries the
 * running balance over the vouchers after the current closing date and stops at the first negative
 * balance or a day over the daily limit. CheckClosingPeriod feeds it from its own query.
 * closeUntil feeds it from the seal's read, so one pass under the register's write lock checks the
 * balance, renumbers and seals. PeriodClosingRefusal holds the request checks made before any
 * lock, and PeriodClosing keeps the window's fields in step with the closing date.
 */
#include "periodclosing.h"

#include "cashbook/voucherhistory.h"

#include "cashbook/journalquery.h"
#include "cashbook/journalwalk.h"
#include "cashbook/numbering.h"
#include "cashbook/periodseal.h"
#include "common/hungarianformat.h"
#include "db/database.h"
#include "db/rowcursor.h"
#include "registers/balances.h"
#include "registers/registerlock.h"
#include "registers/registersettings.h"

#include <optional>

namespace kasszel {

namespace {
// The closing's balance walk fed row by row, so that a read of the same vouchers made for
// another purpose (the seal's) can carry it.
class ClosingWalk {
  public:
    // The walk covers only vouchers after the closing date, so it starts from the balance on that
    // day, or from the opening balance when the register was never closed, rounded to the
    // register's decimals.
    ClosingWalk(Database& db, const RegisterSettings& s)
        : m_walk(RoundTo(s.decimals, s.closedUntil.isValid() ? RegisterBalance(db, s.id, s.closedUntil)
                                                             : RegisterOpeningBalance(db, s.id)),
                 s.decimals, s.maxDailyClosing)
    {
    }

    // False once the walk has found why the period cannot be closed.
    bool add(const QDate& date, qint64 receipt, qint64 payment, bool voided)
    {
        // The balance walk answers true when a day ended above the daily limit; the walk stops at
        // that row and the negative test is not reached.
        if (m_walk.add(date, Money::fromUnits(receipt), Money::fromUnits(payment), voided)) {
            m_check.result = ClosingCheck::Result::LimitExceeded;
            return false;
        }
        // Tested after every row, so the day kept is the first day on which IsNegativeForClosing
        // found the balance below zero.
        if (IsNegativeForClosing(m_walk.balance())) {
            m_check.result = ClosingCheck::Result::Negative;
            m_check.negativeDay = date;
            return false;
        }
        return true;
    }

    // What the walk found, once every row was added or it stopped.
    ClosingCheck result() const
    {
        ClosingCheck check = m_check;
        // The last day is only known to be over once no rows remain, so its end-of-day limit is
        // checked here rather than in add; a Negative or an earlier LimitExceeded is kept as it
        // was found.
        if (check.result == ClosingCheck::Result::Ok && m_walk.endsAboveLimit()) {
            check.result = ClosingCheck::Result::LimitExceeded;
        }
        return check;
    }

  private:
    BalanceWalk m_walk;
    ClosingCheck m_check;
};

ClosingCheck walkClosingPeriod(Database& db, const RegisterSettings& s, const QDate& until)
{
    ClosingWalk walk(db, s);
    QString sql = QStringLiteral("select hp.datum,hp.bevetel,hp.kiadas,hp.rontott from penzmozgasok hp "
                                 "where hp.penztarid=? and hp.datum<=?");
    QVariantList params{s.id, until};
    // Without a closing date every voucher from the register's start up to `until` is read.
    if (s.closedUntil.isValid()) {
        sql += QStringLiteral(" and hp.datum>?");
        params << s.closedUntil;
    }
    // The loop body is empty on purpose: add returning false ends the read at the first failure,
    // and streaming avoids holding a long period's rows at once.
    RowCursor q(db, sql + QStringLiteral(" order by ") + JournalWalkOrder(s.separateNumbering), params,
                RowCursor::Rows::Streamed);
    while (q.next() && walk.add(q.date(0), q.int64(1), q.int64(2), q.letter(3) == 'T')) {
    }
    return walk.result();
}
} // namespace

ClosingCheck CheckClosingPeriod(Database& db, int registerId, const QDate& closedUntil, const QDate& until)
{
    RegisterSettings s = OpenRegisterSettings(db, registerId);
    // The stored closing date is replaced, so the walk starts after whatever day the caller names.
    s.closedUntil = closedUntil;
    return walkClosingPeriod(db, s, until);
}

bool NeedsReopeningReason(Database& db, int registerId, const QDate& closingDate)
{
    // No date means reopening the whole register, which always lifts the seals.
    if (!closingDate.isValid()) {
        return true;
    }
    const RegisterSettings s = OpenRegisterSettings(db, registerId);
    // Only moving the closing earlier lifts seals; the same or a later date, or a register never
    // closed, needs no reason.
    return s.closedUntil.isValid() && closingDate < s.closedUntil;
}

QString PeriodClosingRefusal(Database& db, int registerId, const PeriodClosingRequest& r)
{
    using namespace closingmessages;
    if (r.printReport) {
        if (!r.reportFrom.isValid()) {
            return reportFromMissing;
        }
        if (!r.reportTo.isValid()) {
            return reportToMissing;
        }
        if (const QString problem = PeriodProblem(r.reportFrom, r.reportTo); !problem.isEmpty()) {
            return problem;
        }
        // Without a closing date there is nothing to compare with: reopening goes ahead only
        // with the report box unchecked.
        if (!r.closingDate.isValid() || r.reportTo > r.closingDate) {
            return reportAfterClosing;
        }
    }
    // A request may carry its own today; otherwise the current date is used.
    const QDate today = r.today.isValid() ? r.today : QDate::currentDate();
    if (r.closingDate.isValid() && r.closingDate > today) {
        return closingInFuture;
    }
    // The reason is asked for last and only when the request lifts seals.
    if (NeedsReopeningReason(db, registerId, r.closingDate)) {
        return CheckReopeningReason(r.reason);
    }
    return {};
}

QString PeriodClosingQuestion(const PeriodClosingRequest& request)
{
    return request.closingDate.isValid() ? closingmessages::confirmClose : closingmessages::confirmReopen;
}

namespace {
ActionAnswer closeUntil(Database& db, int registerId, const QDate& closingDate, const QString& user,
                        const QString& reason)
{
    using namespace closingmessages;
    // A register that is gone is refused before any transaction is opened.
    if (!OpenRegisterSettings(db, registerId).found) {
        return ActionAnswer::refused(kRegisterGoneWarning);
    }
    // Decided under the register's write lock, so no voucher slips into the period between its
    // test and its closing; told only after the lock is released, so nobody waits on a message.
    QString refusal;
    try {
        // Every write below stays uncommitted unless all checks pass, because commit is reached
        // only while refusal is still empty.
        RegisterWriteTransaction tx(db, registerId);
        const RegisterSettings& s = tx.settings();
        const QDateTime now = QDateTime::currentDateTime();
        // Closing earlier than before lifts the seals past the new day first, so the new seal
        // continues the one that still stands. Undone with the transaction if refused.
        if (s.closedUntil.isValid() && closingDate < s.closedUntil) {
            RecordReopening(db, registerId, s.closedUntil, closingDate, user, reason, now);
        }
        // One read of the vouchers walks the balance, renumbers them and seals the period.
        ClosingWalk walk(db, s);
        // Held as an optional because its constructor does the whole read and may throw; then the
        // seal stays empty, refusal is set, and the later steps that use the seal are skipped.
        std::optional<ClosingSeal> seal;
        try {
            seal.emplace(db, s, closingDate,
                         [&walk](const QDate& date, qint64 receipt, qint64 payment, bool voided) {
                             return walk.add(date, receipt, payment, voided);
                         });
        } catch (const DbError& e) {
            // A DbError with its own text is shown as it is; otherwise the general renumbering
            // failure text.
            refusal = e.hasOwnMessage() ? e.message() : renumberFailed;
        }
        if (refusal.isEmpty()) {
            // Read only after the seal's read has finished or been stopped by add returning false.
            const ClosingCheck check = walk.result();
            if (check.result == ClosingCheck::Result::Negative) {
                // The refusal names the first day the balance went negative, after the fixed
                // prefix.
                refusal = negativePrefix + FormatDate(check.negativeDay);
            } else if (check.result == ClosingCheck::Result::LimitExceeded) {
                refusal = limitExceeded;
            }
        }
        if (refusal.isEmpty()) {
            try {
                // Numbers are stored before the seal, since the seal was computed over the
                // vouchers as renumbered.
                seal->writeNumbers();
            } catch (const DbError& e) {
                refusal = e.hasOwnMessage() ? e.message() : renumberFailed;
            }
        }
        if (refusal.isEmpty()) {
            seal->writeSeal(user, now);
            SealHistory(db, registerId, closingDate);
            // The new closing date and the raised BUILDNO go into the same transaction as the
            // seal, so a closing is never stored without its seal.
            db.exec(QStringLiteral("update penztarak set buildno=buildno+1, lezartidoszak=? where id=?"),
                    {closingDate, registerId});
            tx.commit();
        }
    } catch (const DbError& e) {
        // AmountOverflow comes from the balance arithmetic; both catches turn the exception into a
        // refusal text before anything is committed.
        refusal = e.hasOwnMessage() ? e.message() : closeFailed;
    } catch (const AmountOverflow& e) {
        refusal = e.message();
    }
    return refusal.isEmpty() ? ActionAnswer::done(closed) : ActionAnswer::refused(refusal);
}

ActionAnswer reopenAll(Database& db, int registerId, const QString& user, const QString& reason)
{
    using namespace closingmessages;
    try {
        RegisterWriteTransaction tx(db, registerId);
        // A null new closing date lifts every standing seal.
        RecordReopening(db, registerId, tx.settings().closedUntil, QDate(), user, reason,
                        QDateTime::currentDateTime());
        // A NULL closing date leaves the register open over its whole history.
        db.exec(QStringLiteral("update penztarak set buildno=buildno+1, lezartidoszak=NULL where id=?"),
                {registerId});
        tx.commit();
    } catch (const DbError& e) {
        return ActionAnswer::refused(e.hasOwnMessage() ? e.message() : reopenFailed);
    }
    return ActionAnswer::done(reopened);
}
} // namespace

ActionAnswer WritePeriodClosing(Database& db, int registerId, const PeriodClosingRequest& request,
                                const QString& user)
{
    // A valid date closes up to it (lifting the later seals first when it is earlier than the
    // current one); a null date reopens everything.
    return request.closingDate.isValid()
               ? closeUntil(db, registerId, request.closingDate, user, request.reason)
               : reopenAll(db, registerId, user, request.reason);
}

PeriodClosing::PeriodClosing(Database& db, int registerId, const QDate& today)
    : m_db(db), m_registerId(registerId)
{
    // The window opens closing up to today with the report box checked; the report dates stay
    // empty until setClosingDate fills them.
    m_request.today = today;
    m_request.closingDate = today;
    m_request.printReport = true;
}

void PeriodClosing::setClosingDate(const QDate& date)
{
    m_request.closingDate = date;
    if (date.isValid()) {
        m_request.reportTo = date;
        // Example: a closing date on the 17th of a month gives a report from the 1st of that month
        // to the 17th.
        m_request.reportFrom = QDate(date.year(), date.month(), 1);
    } else {
        m_request.reportFrom = QDate();
        m_request.reportTo = QDate();
        // Unchecked too, because PeriodClosingRefusal refuses a report when there is no closing
        // date.
        m_request.printReport = false;
    }
}

bool PeriodClosing::needsReopeningReason() const
{
    return NeedsReopeningReason(m_db, m_registerId, m_request.closingDate);
}

Money PeriodClosing::reportOpeningBalance() const
{
    const RegisterSettings s = OpenRegisterSettings(m_db, m_registerId);
    // The balance at the end of the day before the report's first day opens the report, rounded
    // like the register's other balances.
    return RoundTo(s.decimals, RegisterBalance(m_db, m_registerId, m_request.reportFrom.addDays(-1)));
}

} // namespace kasszel
