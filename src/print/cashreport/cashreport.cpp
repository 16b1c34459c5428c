/*
 * Prepares a cash register's report for printing. CashReport holds the figures, the denomination
 * table and the print options read from settings, and it builds the report document with rows made
 * on demand by a factory. The two factory functions fill the figures either from an open journal
 * or from a stored period, and both attach the text of the seal that covers the report's end date.
 * Before printing, confirm checks the denomination total against the closing balance and writes
 * the options back to settings.
 */
#include "cashreport.h"

#include "cashbook/journal.h"
#include "cashbook/periodseal.h"
#include "common/hungarianformat.h"
#include "context/runtimecontext.h"

namespace kasszel {

// A register without denominations forces both options: no automatic fill and no denomination
// table. Otherwise an automatic option fills the table at once from the closing balance. The
// header is read from the company database here and replaces any header in the data passed in.
CashReport::CashReport(RuntimeContext& ctx, const CashReportData& data, const QString& denominations,
                       RowsFactory rows)
    : m_ctx(ctx), m_data(data), m_denominations(denominations, data.decimals),
      m_options(ReadCashReportOptions(*ctx.settings)), m_rows(std::move(rows))
{
    m_data.header = ReadListPrintHeader(*ctx.companyDb, *ctx.settings, *ctx.messages);
    if (m_denominations.isEmpty()) {
        m_options.automatic = false;
        m_options.withoutDenominations = true;
    } else if (m_options.automatic) {
        m_denominations.fillAutomatically(m_data.closing);
    }
}

QString CashReport::dialogTitle() const
{
    return CashReportTitle(m_data.daily) + QStringLiteral(" nyomtatása");
}

QString CashReport::closingLabel() const
{
    return QStringLiteral("Záró egyenleg (") + FormatDate(m_data.to) + QStringLiteral("): ") +
           ListAmount(m_data.decimals, m_data.closing) + QLatin1Char(' ') + m_data.currency;
}

QString CashReport::totalText() const
{
    return ListAmount(m_data.decimals, m_denominations.total()) + QLatin1Char(' ') + m_data.currency;
}

// Automatic can be switched on only when denominations exist, and switching it on refills the
// table from the closing balance. Switching it off keeps the current counts.
void CashReport::setAutomatic(bool on)
{
    m_options.automatic = on && denominationsAvailable();
    if (m_options.automatic) {
        m_denominations.fillAutomatically(m_data.closing);
    }
}

void CashReport::setWithoutDenominations(bool on)
{
    // Without denominations this stays on, whatever the caller asks.
    m_options.withoutDenominations = on || !denominationsAvailable();
}

bool CashReport::check(MessageInterface& messages) const
{
    // When the denomination table is printed, its counted total must match; otherwise the warning
    // is shown and false tells the caller not to print.
    if (!m_options.withoutDenominations && !totalMatches()) {
        messages.showWarning(denominationmessages::mismatch);
        return false;
    }
    return true;
}

bool CashReport::confirm(MessageInterface& messages)
{
    if (!check(messages)) {
        return false;
    }
    // Without denominations nothing of the automatic box was chosen: it keeps its stored value.
    CashReportOptions stored = m_options;
    if (!denominationsAvailable()) {
        const CashReportOptions before = ReadCashReportOptions(*m_ctx.settings);
        stored.automatic = before.automatic;
        stored.withoutDenominations = before.withoutDenominations;
    }
    WriteCashReportOptions(*m_ctx.settings, stored);
    return true;
}

// The rows are made only here, with or without the documents depending on the option at this
// moment.
ReportDocument CashReport::document() const
{
    const QMarginsF margins = StoredMargins(*m_ctx.settings, false, QPageLayout::Portrait);
    return BuildCashReport(m_data, m_rows(m_options.withDocuments), m_denominations, m_options, margins);
}

PrinterSetup CashReport::printerSetup() const
{
    return StoredPrinterSetup(*m_ctx.settings);
}

// Takes the first seal, in the order ListSeals returns, that is not lifted and reaches at least to
// the report's end date. For example, a seal until the 31st covers a report ending on the 20th.
// Returns an empty string when there is no such seal.
QString CashReportSealText(Database& db, int registerId, const QDate& to)
{
    for (const SealRecord& seal : ListSeals(db, registerId)) {
        if (!seal.lifted && seal.until >= to) {
            return QStringLiteral("Zárási pecsét (lezárva ") + FormatDate(seal.until) +
                   QStringLiteral("-ig): ") + ShortSealValue(seal.chain);
        }
    }
    return QString();
}

namespace {
CashReportData baseData(Database& db, const RegisterSettings& s, const QDate& from, const QDate& to,
                        bool daily)
{
    CashReportData d;
    d.registerName = s.name;
    d.currency = s.currency;
    d.decimals = s.decimals;
    d.from = from;
    d.to = to;
    d.daily = daily;
    d.seal = CashReportSealText(db, s.id, to);
    return d;
}
} // namespace

// The report counts as daily only when asked and when the journal's filter spans a single day. The
// closing is the last row's running balance rounded to the register's decimals; with no rows it
// equals the opening. The journal is shared with the rows factory, so it stays alive for
// document().
CashReport CashReportOfJournal(RuntimeContext& ctx, std::shared_ptr<const Journal> journal, bool daily)
{
    const RegisterSettings& s = journal->registerSettings();
    CashReportData d = baseData(*ctx.companyDb, s, journal->filterFrom(), journal->filterTo(),
                                daily && journal->filterFrom() == journal->filterTo());
    d.opening = RoundTo(s.decimals, journal->periodOpening().value_or(Money()));
    for (const JournalRow& row : journal->chronologicalRows()) {
        d.totals.add(row);
    }
    d.closing = journal->chronologicalRows().empty()
                    ? d.opening
                    : RoundTo(s.decimals, journal->chronologicalRows().back().balance);
    return CashReport(ctx, d, s.denominations, [journal](bool withDocuments) {
        return std::make_shared<JournalCashReportRows>(journal, withDocuments);
    });
}

// The figures are taken as stored. The factory captures the database by reference, so the database
// must outlive the report, and it captures the settings by value.
CashReport CashReportOfPeriod(RuntimeContext& ctx, const CashReportPeriod& period)
{
    Database& db = *ctx.companyDb;
    const RegisterSettings& s = period.settings;
    CashReportData d = baseData(db, s, period.from, period.to, period.daily && period.from == period.to);
    d.opening = period.opening;
    d.closing = period.closing;
    d.totals = period.totals;
    const int rows = int(period.rows);
    return CashReport(
        ctx, d, s.denominations,
        [&db, s, from = period.from, to = period.to, rows, opening = period.opening](bool withDocuments) {
            return std::make_shared<StoredCashReportRows>(db, s, from, to, rows, opening, withDocuments);
        });
}

} // namespace kasszel
