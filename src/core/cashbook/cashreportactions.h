#pragma once

#include "cashbook/journalrow.h"
#include "common/actionanswer.h"
#include "common/money.h"
#include "registers/registersettings.h"

#include <QDate>
#include <QString>

namespace kasszel {

struct JournalCriteria;
struct RuntimeContext;

namespace cashreportmessages {
inline const QString dailyNeedsDay =
    QStringLiteral("A napi pénztárjelentés nyomtatásához először szűrje be a listát a kívánt napra!");
inline const QString needsDates =
    QStringLiteral("A funkció használatához szűrje be a listát tól-ig dátumra!");
inline const QString negative =
    QStringLiteral("A pénztárjelentés nem nyomtatható, mert a kasszel egyenlege mínuszba fordult!");
inline const QString overLimit = QStringLiteral(
    "A pénztárjelentés nem nyomtatható, mert a nyomtatni kívánt időszakban a pénztár napi záró "
    "egyenlege meghaladta a pénztárhoz rendelt határértéket!");
// The field of a refusal that asks for one day: the window opens its filter in single-day mode.
inline const QString dayField = QStringLiteral("egy nap");
} // namespace cashreportmessages

// The valid vouchers of the report by type.
struct CashReportTotals {
    qint64 receiptCount = 0;
    qint64 paymentCount = 0;
    Money receipts;
    Money payments;

    void add(const JournalRow& row);
};

// What the check of a cash report read of its period, so that the report need not read it
// again for its balances and totals.
struct CashReportPeriod {
    RegisterSettings settings;
    QDate from;
    QDate to;
    bool daily = false;
    qint64 rows = 0;
    Money opening; // rounded to the register's decimals
    Money closing; // the balance after the last row, or the opening
    CashReportTotals totals;
    // The numbering of the period stayed broken after the repair tries.
    bool numberingUnrepaired = false;
};

// "Napi / Időszaki pénztárjelentés" of a register for the journal's criteria: the register's
// and the report's rights; for the daily report one day; a period with both dates and no
// criterion but them; then, read from the book, no day in it with a negative balance or above
// the daily limit (without vouchers in the period its closing balance decides). One read of
// the period, only once the rest passed; `period` (optional) gets what it found.
ActionAnswer CheckCashReport(const RuntimeContext& ctx, int registerId, const JournalCriteria& criteria,
                             bool daily, CashReportPeriod* period = nullptr);

} // namespace kasszel
