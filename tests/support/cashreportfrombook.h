#pragma once

#include "cashbook/cashreportactions.h"
#include "cashbook/journalcriteria.h"
#include "print/cashreport/cashreport.h"

#include <stdexcept>

namespace kasszel::test {

// The cash report of a register's period as the command-line tool makes it: the check's
// reading of the period, then the report of it. A refusal is thrown with its text. For the
// tests that link the printouts.
inline CashReport CashReportFromBook(RuntimeContext& ctx, int registerId, const QDate& from, const QDate& to,
                                     bool daily = false)
{
    JournalCriteria criteria;
    criteria.from = from;
    criteria.to = to;
    CashReportPeriod period;
    if (const ActionAnswer answer = CheckCashReport(ctx, registerId, criteria, daily, &period); !answer) {
        throw std::runtime_error(answer.message.toStdString());
    }
    return CashReportOfPeriod(ctx, period);
}

} // namespace kasszel::test
