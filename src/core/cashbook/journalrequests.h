#pragma once

#include "cashbook/voucheractions.h"
#include "common/money.h"

#include <QDate>
#include <QString>

namespace kasszel {

class Database;
class Journal;
struct RuntimeContext;

namespace journalrequestmessages {
inline const QString& otherCriteria = voucheractionmessages::filteredBeyondDates;
inline const QString noPrinter =
    QStringLiteral("Ez a funkció jelenleg nem használható, mert nincs nyomtató telepítve!");
inline const QString listedPrintDenied =
    QStringLiteral("A megadott szűrőfeltételek alapján a nyomtatáshoz nincs jogosultsága!");
inline const QString listedPrintOwnView = QStringLiteral(
    "A kötegeltnyomtatás funkció csak teljeskörű bizonylatmegtekintés jogosultsággal érhető el!");
inline const QString dailyReportNeedsDay =
    QStringLiteral("A napi pénztárjelentés nyomtatásához először szűrje be a listát a kívánt napra!");
inline const QString reportNeedsDates =
    QStringLiteral("A funkció használatához szűrje be a listát tól-ig dátumra!");
inline const QString reportNegative =
    QStringLiteral("A pénztárjelentés nem nyomtatható, mert a kasszel egyenlege mínuszba fordult!");
inline const QString reportOverLimit = QStringLiteral(
    "A pénztárjelentés nem nyomtatható, mert a nyomtatni kívánt időszakban a pénztár napi záró "
    "egyenlege meghaladta a pénztárhoz rendelt határértéket!");
} // namespace journalrequestmessages

// The answer to a request made on the journal: allowed, or refused with the warning to show
// (an empty refusal means there is simply nothing to do, e.g. no row to print).
struct JournalRequest {
    bool allowed = true;
    QString refusal;
    // The daily cash report asked for a filter of one day: the filter dialog opens in
    // single-day mode after the warning.
    bool needsSingleDay = false;

    static JournalRequest ok() { return {}; }
    static JournalRequest refuse(const QString& text) { return {false, text, false}; }
    explicit operator bool() const { return allowed; }
};

// The printouts go to the preview, where a PDF is made without any printer: only printing
// itself needs one, and says so.
JournalRequest CheckPrintListedRequest(const RuntimeContext& ctx, const Journal& journal);
// The voucher list of the listed vouchers, and the list's export: with rows and the list print
// right.
JournalRequest CheckVoucherListRequest(const RuntimeContext& ctx, const Journal& journal);
// Periodic or daily cash report of the listed period.
JournalRequest CheckCashReportRequest(const RuntimeContext& ctx, const Journal& journal, bool daily);

// The cash report's own rules, for the journal window and for a report read from the book: a
// period with both dates, no longer than allowed ...
QString CashReportPeriodRefusal(const QDate& from, const QDate& to);
// ... and no day in it with a negative balance or above the daily limit. Without rows in the
// period, its closing balance decides.
struct CashReportBalances {
    qint64 rows = 0;
    bool anyNegative = false;
    bool anyOverLimit = false;
    Money closing;
    Money dailyLimit; // 0: none
};
QString CashReportBalanceRefusal(const CashReportBalances& b);

} // namespace kasszel
