/*
 * JournalListWalk combines a BalanceWalk, a NumberingCheck and the running totals, and add() feeds
 * them one row at a time in list order. The repair functions wrap the caller's read-and-check in
 * up to three renumberings of the register, with waits in between.
 */
#include "journallistwalk.h"

#include "cashbook/journalcriteria.h"
#include "cashbook/numbering.h"
#include "registers/balances.h"
#include "registers/registersettings.h"

namespace kasszel {

namespace {
Money periodOpening(Database& db, const RegisterSettings& s, const JournalFilter& f)
{
    // A filtered list's balance starts at zero, since its rows are not the register's whole
    // history.
    if (!f.unfilteredExceptByDate) {
        return Money();
    }
    // With a start date, the opening is the balance at the end of the day before; without one, it
    // is the register's opening balance. Either way it is rounded to the register's decimals.
    return RoundTo(s.decimals, f.from.isValid() ? RegisterBalance(db, s.id, f.from.addDays(-1))
                                                : RegisterOpeningBalance(db, s.id));
}

// A list that starts with the register's history must start at the starting numbers; one
// that starts later continues from its own first numbers.
std::optional<int> firstNumber(const RegisterSettings& s, const JournalFilter& f, VoucherType type)
{
    if (f.unfilteredExceptByDate && !f.from.isValid()) {
        return s.startingNumber(type);
    }
    return std::nullopt;
}

constexpr int kRenumberTries = 3;
constexpr int kRenumberWaitMs = 1500;
} // namespace

// m_full is declared before m_balance, so it is already set when m_balance's initialiser reads it;
// reordering the members would break this. A zero limit keeps a filtered list from being marked.
JournalListWalk::JournalListWalk(Database& db, const RegisterSettings& s, const JournalFilter& f)
    : m_full(f.unfilteredExceptByDate),
      m_balance(periodOpening(db, s, f), s.decimals, m_full ? s.maxDailyClosing : Money()),
      m_numbering(JournalNumberingCheck(s, f))
{
}

JournalListWalk::JournalListWalk(const RegisterSettings& s, const JournalFilter& f, Money opening)
    : m_full(f.unfilteredExceptByDate), m_balance(m_full ? RoundTo(s.decimals, opening) : Money(), s.decimals,
                                                  m_full ? s.maxDailyClosing : Money()),
      m_numbering(JournalNumberingCheck(s, f))
{
}

NumberingCheck JournalNumberingCheck(const RegisterSettings& s, const JournalFilter& f)
{
    return NumberingCheck(s.separateNumbering, firstNumber(s, f, VoucherType::Receipt),
                          firstNumber(s, f, VoucherType::Payment));
}

bool JournalListWalk::add(JournalRow& row)
{
    if (m_full) {
        m_numbering.check(row.date(), row.type, row.number);
    }
    // Voided rows go to the balance walk with their flag, but they stay out of the totals below.
    const bool previousAbove = m_balance.add(row.date(), row.receipt, row.payment, row.voided);
    row.balance = m_balance.balance();
    if (!row.voided) {
        m_totals.receipts += row.receipt;
        m_totals.payments += row.payment;
        // Payment rounding counts negatively. Example: a receipt rounding of 2 and a payment
        // rounding of 1 give a total rounding of 1.
        m_totals.rounding += row.type == VoucherType::Payment ? -row.rounding() : row.rounding();
    }
    return previousAbove;
}

bool RepairJournalNumbering(Database& db, int registerId, const std::function<bool()>& readAndCheck,
                            const std::function<void(int milliseconds)>& wait)
{
    // Nothing is renumbered when the first read is already consistent, because the || stops there.
    return readAndCheck() || RepairBrokenJournalNumbering(db, registerId, readAndCheck, wait);
}

bool RepairBrokenJournalNumbering(Database& db, int registerId, const std::function<bool()>& readAndCheck,
                                  const std::function<void(int milliseconds)>& wait)
{
    bool consistent = false;
    for (int attempt = 0; !consistent && attempt < kRenumberTries; ++attempt) {
        if (attempt > 0) {
            wait(kRenumberWaitMs);
        }
        // A failed renumbering still uses up a try, and the check runs only after a renumbering
        // that succeeded.
        if (RenumberRegister(db, registerId)) {
            consistent = readAndCheck();
        }
    }
    return consistent;
}

} // namespace kasszel
