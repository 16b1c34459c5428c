#pragma once

#include "cashbook/journalfields.h"
#include "cashbook/journallistwalk.h"
#include "cashbook/journalrow.h"
#include "cashbook/journalstream.h"
#include "registers/registersettings.h"
#include "spreadsheet/workbookwriter.h"

#include <QByteArrayView>
#include <QList>
#include <functional>

namespace kasszel {

class JournalStream;
class SettingsStore;
struct JournalCriteria;

// The cash journal as a workbook, as "Excelbe ment" writes it: row 1 the captions of the
// shown columns, bold; one row per voucher with real numbers and dates under the formats of
// the grid (amounts with the register's decimals and currency, forint values with "Ft",
// rates with four decimals, dates as "yyyy.mm.dd."), each row in the colour of its state
// (closed period, voided, negative balance or over the daily limit); a last, bold row with
// the period's totals under the receipt, payment, balance and rounding columns.
class JournalWorkbook {
  public:
    // The row's texts, by their references.
    using TextOf = std::function<QByteArrayView(JournalTextPool::Ref)>;

    JournalWorkbook(WorkbookWriter& out, const RegisterSettings& settings, const JournalLayout& layout,
                    const QList<JournalField>& fields, const SettingsStore& colours);

    void writeHeader();
    void writeRow(const JournalRow& row, const TextOf& text);
    void writeTotals(const JournalTotals& totals);

  private:
    CellFormat columnFormat(JournalField field) const;

    WorkbookWriter& m_out;
    const RegisterSettings& m_settings;
    JournalLayout m_layout;
    QList<JournalField> m_fields;
    QList<CellFormat> m_formats;
    int m_closed;
    int m_voided;
    int m_warning;
    int m_row = 0;
    QByteArray m_prefix;
    QByteArray m_number;
};

// The journal of `criteria` streamed from the database into `path`, in the given order, with
// `fields` as columns and captioned for `layout`: what the window's and the tool's export
// write. False with the failure's warning in `failure`. `summary` (optional) gets what the
// stream ended with (a numbering left broken is said there, not shown). Throws as
// JournalStream::run.
bool SaveJournalWorkbook(JournalStream& stream, const JournalCriteria& criteria, JournalField sortField,
                         bool descending, const JournalLayout& layout, const QList<JournalField>& fields,
                         const SettingsStore& settings, const QString& path, QString* failure,
                         JournalSummary* summary = nullptr);

// "Pénztárforgalom - " + the register's name made fit for a file name, with ".xlsx".
QString JournalWorkbookName(const QString& registerName);

} // namespace kasszel
