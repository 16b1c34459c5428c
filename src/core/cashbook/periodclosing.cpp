#include "periodclosing.h"

#include "cashbook/journalquery.h"
#include "cashbook/journalwalk.h"
#include "cashbook/numbering.h"
#include "cashbook/periodseal.h"
#include "common/hungarianformat.h"
#include "common/messages.h"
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
    ClosingWalk(Database& db, const RegisterSettings& s)
        : m_walk(RoundTo(s.decimals, s.closedUntil.isValid() ? RegisterBalance(db, s.id, s.closedUntil)
                                                             : RegisterOpeningBalance(db, s.id)),
                 s.decimals, s.maxDailyClosing)
    {
    }

    // False once the walk has found why the period cannot be closed.
    bool add(const QDate& date, qint64 receipt, qint64 payment, bool voided)
    {
        if (m_walk.add(date, Money::fromUnits(receipt), Money::fromUnits(payment), voided)) {
            m_check.result = ClosingCheck::Result::LimitExceeded;
            return false;
        }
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
    if (s.closedUntil.isValid()) {
        sql += QStringLiteral(" and hp.datum>?");
        params << s.closedUntil;
    }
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
    s.closedUntil = closedUntil;
    return walkClosingPeriod(db, s, until);
}

PeriodClosing::PeriodClosing(Database& db, int registerId, const QDate& today)
    : m_db(db), m_registerId(registerId), m_today(today), m_closingDate(today)
{
}

void PeriodClosing::setClosingDate(const QDate& date)
{
    m_closingDate = date;
    if (date.isValid()) {
        m_reportTo = date;
        m_reportFrom = QDate(date.year(), date.month(), 1);
    } else {
        m_reportFrom = QDate();
        m_reportTo = QDate();
        m_printReport = false;
    }
}

bool PeriodClosing::needsReopeningReason() const
{
    if (!m_closingDate.isValid()) {
        return true;
    }
    const RegisterSettings s = OpenRegisterSettings(m_db, m_registerId);
    return s.closedUntil.isValid() && m_closingDate < s.closedUntil;
}

bool PeriodClosing::confirm(MessageInterface& messages)
{
    using namespace closingmessages;
    if (m_printReport) {
        QString refusal;
        if (!m_reportFrom.isValid()) {
            refusal = reportFromMissing;
        } else if (!m_reportTo.isValid()) {
            refusal = reportToMissing;
        } else if (const QString problem = PeriodProblem(m_reportFrom, m_reportTo); !problem.isEmpty()) {
            refusal = problem;
        } else if (!m_closingDate.isValid() || m_reportTo > m_closingDate) {
            // Without a closing date there is nothing to compare with: reopening goes ahead
            // only with the report box unchecked.
            refusal = reportAfterClosing;
        }
        if (!refusal.isEmpty()) {
            messages.showWarning(refusal);
            return false;
        }
    }
    if (m_closingDate.isValid() && m_closingDate > m_today) {
        messages.showWarning(closingInFuture);
        return false;
    }
    if (needsReopeningReason()) {
        const QString refusal = CheckReopeningReason(m_reason);
        if (!refusal.isEmpty()) {
            messages.showWarning(refusal);
            return false;
        }
    }
    return m_closingDate.isValid() ? close(messages) : reopen(messages);
}

bool PeriodClosing::close(MessageInterface& messages)
{
    using namespace closingmessages;
    if (!messages.askYes(confirmClose)) {
        return false;
    }
    if (!OpenRegisterSettings(m_db, m_registerId, messages).found) {
        return false;
    }
    // Decided under the register's write lock, so no voucher slips into the period between its
    // test and its closing; told only after the lock is released, so nobody waits on a message.
    QString refusal;
    try {
        RegisterWriteTransaction tx(m_db, m_registerId);
        const RegisterSettings& s = tx.settings();
        const QDateTime now = QDateTime::currentDateTime();
        // Closing earlier than before lifts the seals past the new day first, so the new seal
        // continues the one that still stands. Undone with the transaction if refused.
        if (s.closedUntil.isValid() && m_closingDate < s.closedUntil) {
            RecordReopening(m_db, m_registerId, s.closedUntil, m_closingDate, m_user, m_reason, now);
        }
        // One read of the vouchers walks the balance, renumbers them and seals the period.
        ClosingWalk walk(m_db, s);
        std::optional<ClosingSeal> seal;
        try {
            seal.emplace(m_db, s, m_closingDate,
                         [&walk](const QDate& date, qint64 receipt, qint64 payment, bool voided) {
                             return walk.add(date, receipt, payment, voided);
                         });
        } catch (const DbError& e) {
            refusal = e.hasOwnMessage() ? e.message() : renumberFailed;
        }
        if (refusal.isEmpty()) {
            const ClosingCheck check = walk.result();
            if (check.result == ClosingCheck::Result::Negative) {
                refusal = negativePrefix + FormatDate(check.negativeDay);
            } else if (check.result == ClosingCheck::Result::LimitExceeded) {
                refusal = limitExceeded;
            }
        }
        if (refusal.isEmpty()) {
            try {
                seal->writeNumbers();
            } catch (const DbError& e) {
                refusal = e.hasOwnMessage() ? e.message() : renumberFailed;
            }
        }
        if (refusal.isEmpty()) {
            seal->writeSeal(m_user, now);
            m_db.exec(QStringLiteral("update penztarak set buildno=buildno+1, lezartidoszak=? where id=?"),
                      {m_closingDate, m_registerId});
            tx.commit();
        }
    } catch (const DbError& e) {
        refusal = e.hasOwnMessage() ? e.message() : closeFailed;
    } catch (const AmountOverflow& e) {
        refusal = e.message();
    }
    if (!refusal.isEmpty()) {
        messages.showWarning(refusal);
        return false;
    }
    messages.showInfo(closed);
    return true;
}

bool PeriodClosing::reopen(MessageInterface& messages)
{
    using namespace closingmessages;
    if (!messages.askYes(confirmReopen)) {
        return false;
    }
    try {
        RegisterWriteTransaction tx(m_db, m_registerId);
        RecordReopening(m_db, m_registerId, tx.settings().closedUntil, QDate(), m_user, m_reason,
                        QDateTime::currentDateTime());
        m_db.exec(QStringLiteral("update penztarak set buildno=buildno+1, lezartidoszak=NULL where id=?"),
                  {m_registerId});
        tx.commit();
    } catch (const DbError& e) {
        messages.showWarning(e.hasOwnMessage() ? e.message() : reopenFailed);
        return false;
    }
    messages.showInfo(reopened);
    return true;
}

Money PeriodClosing::reportOpeningBalance() const
{
    const RegisterSettings s = OpenRegisterSettings(m_db, m_registerId);
    return RoundTo(s.decimals, RegisterBalance(m_db, m_registerId, m_reportFrom.addDays(-1)));
}

} // namespace kasszel
