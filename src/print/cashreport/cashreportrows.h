#pragma once

#include "cashbook/journalcriteria.h"
#include "cashbook/journalrow.h"
#include "common/money.h"
#include "print/report/reportrows.h"
#include "registers/registersettings.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace kasszel {

class Database;
class Journal;
class JournalTextBuffer;
class RowCursor;

// The text of a voided voucher's row.
inline const QString kVoidedRowText = QStringLiteral("RONTOTT TÉTEL");

// One voucher of the cash report as printed.
struct CashReportRow {
    QDate date;
    QString number; // as the journal shows it
    QString partner;
    QString text; // the row text, or "RONTOTT TÉTEL"
    Money receipt;
    Money payment;
    Money balance; // after this row
    bool voided = false;
};

// The texts of a voucher's three lines in one row: "Posta (A12); B7". Document numbers
// ("-" counts as none) follow their text in brackets, or stand alone when the text is empty.
QString CashReportRowText(const QString (&texts)[3], const QString (&documents)[3], bool withDocuments);

// The report's rows in chronological order.
using CashReportRows = ReportRows<CashReportRow>;
using ListedCashReportRows = ListedRows<CashReportRow>;

// The rows of a journal already read (the journal window's list): nothing is copied.
class JournalCashReportRows : public CashReportRows {
  public:
    JournalCashReportRows(std::shared_ptr<const Journal> journal, bool withDocuments);
    int count() const override;
    CashReportRow row(int index) const override;

  private:
    std::shared_ptr<const Journal> m_journal;
    bool m_withDocuments;
};

// The rows read from the database while they are drawn: one forward read in the journal's
// chronological order with the running balance, opened again from the start when an earlier
// row is asked for. Only the current row is held, so a year of vouchers prints in the memory
// of one. The read must not be interleaved with other statements of the connection (it stays
// open between rows): use it for printing and PDF, not behind a window. `opening` is the
// period's opening balance as the read that counted the rows found it, so that each read does
// not sum the register's history again.
class StoredCashReportRows : public CashReportRows {
  public:
    StoredCashReportRows(Database& db, const RegisterSettings& settings, const QDate& from, const QDate& to,
                         int rowCount, Money opening, bool withDocuments);
    ~StoredCashReportRows() override;
    int count() const override { return m_count; }
    CashReportRow row(int index) const override;

  private:
    void restart() const;

    Database& m_db;
    RegisterSettings m_settings;
    QDate m_from;
    QDate m_to;
    int m_count;
    Money m_opening;
    bool m_withDocuments;
    struct Reader;
    mutable std::unique_ptr<Reader> m_reader;
};

// One journal row as the cash report prints it; `text` looks up the row's texts.
CashReportRow MakeCashReportRow(const JournalRow& r, const std::function<QString(JournalTextPool::Ref)>& text,
                                const RegisterSettings& s, bool withDocuments);

} // namespace kasszel
