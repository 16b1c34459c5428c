#pragma once

#include "cashbook/cashreportactions.h"
#include "cashreportoptions.h"
#include "cashreportrows.h"
#include "denominationcount.h"
#include "print/list/listprint.h"
#include "print/report/report.h"

#include <QDate>
#include <QMarginsF>
#include <memory>

namespace kasszel {

// Everything the cash report prints besides its rows and denominations.
struct CashReportData {
    QString registerName;
    QString currency;
    int decimals = 0;
    QDate from;
    QDate to;
    bool daily = false;
    ListPrintHeader header;
    Money opening;
    Money closing; // the balance after the last row, or the opening
    CashReportTotals totals;
    QString seal; // the standing seal that pins the period, short form; empty when none
};

// "Napi pénztárjelentés" / "Időszaki pénztárjelentés".
QString CashReportTitle(bool daily);
// "( 2024.05.05. )" / "( 2024.03.01. - 2024.03.31. )".
QString CashReportPeriodText(const QDate& from, const QDate& to, bool daily);
// The report ID: the to-date's year, month and day without leading zeros and the number of
// days from the from-date to it, both counted: 2024-3-31-N31.
QString CashReportId(const QDate& from, const QDate& to);
// The print queue's name: title, register and period.
QString CashReportDocumentName(const CashReportData& data);

// The printed report on A4 portrait within `margins`: the title, one row per voucher with its
// running balance, the summary with the counts and balances, the denominations (unless left
// out), the notes and the signatures. The rows are built while the pages are drawn.
ReportDocument BuildCashReport(const CashReportData& data, std::shared_ptr<const CashReportRows> rows,
                               const DenominationCount& denominations, const CashReportOptions& options,
                               const QMarginsF& margins);

} // namespace kasszel
