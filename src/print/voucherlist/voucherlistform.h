#pragma once

#include "cashbook/journallistwalk.h"
#include "common/money.h"
#include "print/list/listprint.h"
#include "print/report/report.h"
#include "print/report/reportrows.h"
#include "voucherlistoptions.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMarginsF>
#include <memory>

namespace kasszel {

class Journal;

// One listed voucher as the voucher list prints it.
struct VoucherListRow {
    QDate date;
    QString number;
    QString partner;
    QString title[3];
    QString document[3];
    QString text[3];
    Money amount[3];
    int attachments = 0;
    Money receipt;
    Money payment;
    Money balance;
    Money rounding;
    double rate = 0;
    bool receiptType = true;
    bool voided = false;
};

// The list's rows in the order they are printed.
using VoucherListRows = ReportRows<VoucherListRow>;
using ListedVoucherListRows = ListedRows<VoucherListRow>;

// The journal's rows in its shown order, with the balances it computed in date order.
class JournalVoucherListRows : public VoucherListRows {
  public:
    explicit JournalVoucherListRows(std::shared_ptr<const Journal> journal) : m_journal(std::move(journal)) {}
    int count() const override;
    VoucherListRow row(int index) const override;

  private:
    std::shared_ptr<const Journal> m_journal;
};

struct VoucherListData {
    QString registerName;
    QString currency;
    int decimals = 0;
    bool baseCurrency = true;
    ListPrintHeader header;
    QStringList filter; // the filter's description, one entry a line; empty when unfiltered
    QDateTime printedAt;
    JournalTotals totals;
};

// "Bizonylatok listája (Főpénztár)"
QString VoucherListDocumentName(const QString& registerName);

// The simple (one line a voucher) or detailed (a line and its item lines) list on A4
// landscape within `margins`, with the totals at the end. Rows are built while drawn.
ReportDocument BuildVoucherList(const VoucherListData& data, std::shared_ptr<const VoucherListRows> rows,
                                const VoucherListOptions& options, const QMarginsF& margins);

} // namespace kasszel
