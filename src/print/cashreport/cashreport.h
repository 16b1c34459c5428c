#pragma once

#include "cashreportform.h"
#include "print/output/printersetup.h"

#include <functional>
#include <memory>

namespace kasszel {

class Journal;
class MessageInterface;
struct RuntimeContext;

namespace cashreportmessages {
inline const QString noDenominations = QStringLiteral(
    "A címletezés funkció jelenleg nem elérhető, mert a pénztár beállításainál nem sorolta fel a "
    "kezelni kívánt címleteket!");
inline const QString prompt = QStringLiteral("Kérem, adja meg a címletek darabszámát!");
} // namespace cashreportmessages

// The cash report dialog ("Pénztárjelentés nyomtatása") without its widgets: the closing
// balance, the denomination table with its automatic filling, the five options and what
// "&Rendben" checks, stores and prints.
class CashReport {
  public:
    // Makes the rows of the report, with or without document numbers in their texts.
    using RowsFactory = std::function<std::shared_ptr<const CashReportRows>(bool withDocuments)>;

    // Reads the header lines, the list font, the seal and the stored options; checking the
    // automatic filling fills the table at once. Without denominations the report prints
    // without them.
    CashReport(RuntimeContext& ctx, const CashReportData& data, const QString& denominations,
               RowsFactory rows);

    const CashReportData& data() const { return m_data; }
    // "Napi pénztárjelentés nyomtatása" / "Időszaki pénztárjelentés nyomtatása".
    QString dialogTitle() const;
    // "Záró egyenleg (2024.03.31.): 12 345 Ft"
    QString closingLabel() const;
    // The counted total as the table's footer shows it.
    QString totalText() const;
    bool totalMatches() const { return m_denominations.matches(m_data.closing); }

    bool denominationsAvailable() const { return !m_denominations.isEmpty(); }
    DenominationCount& denominations() { return m_denominations; }
    const DenominationCount& denominations() const { return m_denominations; }

    const CashReportOptions& options() const { return m_options; }
    // Checking the automatic box fills the counts; unchecking leaves them.
    void setAutomatic(bool on);
    void setWithoutDenominations(bool on);
    void setRowLines(bool on) { m_options.style.rowLines = on; }
    void setShading(bool on) { m_options.style.shading = on; }
    void setWithDocuments(bool on) { m_options.withDocuments = on; }

    // Refuses a count that does not add up to the closing balance (unless printing without
    // denominations) with its warning. True: it may be printed.
    bool check(MessageInterface& messages) const;
    // "&Rendben": the check, then the options are stored. True: print.
    bool confirm(MessageInterface& messages);

    // The printout with the stored margins.
    ReportDocument document() const;
    PrinterSetup printerSetup() const;

  private:
    RuntimeContext& m_ctx;
    CashReportData m_data;
    DenominationCount m_denominations;
    CashReportOptions m_options;
    RowsFactory m_rows;
};

// The cash report of the journal's list as it stands (its guards passed): its period, rows,
// opening and closing balance. The journal must outlive the report.
CashReport CashReportOfJournal(RuntimeContext& ctx, std::shared_ptr<const Journal> journal, bool daily);

// The cash report of a period as its check read it from the book (CheckCashReport), for
// printing and PDF without the journal's list: the rows are read again while drawing.
CashReport CashReportOfPeriod(RuntimeContext& ctx, const CashReportPeriod& period);

// The standing seal that pins the vouchers up to `to`, as printed; empty when none does.
QString CashReportSealText(Database& db, int registerId, const QDate& to);

} // namespace kasszel
