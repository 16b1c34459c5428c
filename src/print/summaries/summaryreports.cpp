/*
 * Builds the balance, turnover and monthly-average printouts on top of the shared list layout, and
 * loads and stores the per-user options that drive it. Each builder fills a report spec with
 * title, centred lines, filter text, a fixed column set and summary cells, then hands it to
 * BuildListReport. Balance and turnover rows are copied from the grid by field name in the grid's
 * row order; monthly-average rows come straight from the computed months. StoreListPrintChoices
 * writes back only the three check boxes that LoadListPrintOptions reads.
 */
#include "summaryreports.h"

#include "common/amountformat.h"
#include "common/hungarianformat.h"
#include "context/runtimecontext.h"
#include "print/output/printersetup.h"

namespace kasszel {

namespace {
constexpr Qt::Alignment kLeft = Qt::AlignLeft;
constexpr Qt::Alignment kRight = Qt::AlignRight;
constexpr Qt::Alignment kCentre = Qt::AlignHCenter;

// The columns of `fields` in `table`, for the rows of the printout.
QList<QStringList> rowsOf(const SummaryTable& table, const QStringList& fields)
{
    // Field names are resolved to column indices once, before the rows are walked; any index
    // outside a row gives an empty text through QList::value.
    QList<int> columns;
    for (const QString& f : fields) {
        columns << table.columnOf(f);
    }
    QList<QStringList> rows;
    for (const SummaryRow& r : table.rows) {
        QStringList texts;
        for (int c : columns) {
            texts << r.texts.value(c);
        }
        rows << texts;
    }
    return rows;
}

QString registerCount(qsizetype rows)
{
    // With 12 rows the line reads "( 12 pénztár )".
    return QStringLiteral("( %1 pénztár )").arg(rows);
}
} // namespace

ListPrintOptions LoadListPrintOptions(RuntimeContext& ctx, const ListPrintKeys& keys,
                                      MessageInterface& messages)
{
    const SettingsStore& s = *ctx.settings;
    ListPrintOptions o;
    o.showDate = s.readFlag(keys.showDate);
    o.rules = s.readFlag(keys.rules);
    o.shading = s.readFlag(keys.shading);
    o.margins = StoredMargins(s, false, QPageLayout::Portrait);
    // The print time is fixed when the options are loaded, not when the document is built.
    o.printedAt = QDateTime::currentDateTime();
    // Without an open company database the header keeps its default.
    if (ctx.companyDb) {
        o.header = ReadListPrintHeader(*ctx.companyDb, s, messages);
    }
    return o;
}

void StoreListPrintChoices(SettingsStore& settings, const ListPrintKeys& keys,
                           const ListPrintOptions& options)
{
    // Margins, header and print time are not written; they are read afresh on each load.
    settings.writeFlag(keys.showDate, options.showDate);
    settings.writeFlag(keys.rules, options.rules);
    settings.writeFlag(keys.shading, options.shading);
}

ReportDocument BuildBalanceReport(const BalanceOverview& overview, const SummaryTable& table,
                                  const ListPrintOptions& options)
{
    ListReportContent content;
    content.documentName = BalanceOverviewCaption(overview.cutoff);
    content.title = QStringLiteral("Pénztár egyenlegek");
    content.centredLines = {FormatDate(overview.cutoff) + QStringLiteral(" napon"),
                            registerCount(table.rows.size())};
    if (overview.filtered) {
        content.filterLines = overview.description;
    }
    content.columns = {{QStringLiteral("név"), QStringLiteral("Pénztár neve"), 30, kLeft},
                       {QStringLiteral("egyenleg"), QStringLiteral("Egyenleg"), 18, kRight},
                       {QStringLiteral("pénznem"), QStringLiteral("Pénzn."), 7, kCentre},
                       {QStringLiteral("árfolyam"), QStringLiteral("Árfolyam"), 12, kRight},
                       {QStringLiteral("árfolyam dátuma"), QStringLiteral("Árfolyam dátuma"), 14, kCentre},
                       {QStringLiteral("átszámolt"), QStringLiteral("Átszámolt érték"), 18, kRight},
                       {QStringLiteral("lezárva"), QStringLiteral("Pénztár lezárva"), 14, kCentre}};
    // The field names follow the column order above, so each grid value lands under its caption.
    content.rows = rowsOf(table, {"MEGNEVEZES", "EGYENLEG", "PENZNEM", "CALCARFOLYAM", "ARFOLYAMDATUM",
                                  "EGYENLEGBASE", "LEZARTIDOSZAK"});
    const QString base = ForintText(overview.baseTotal);
    // With a common currency set, the caption goes in the first column, the own total under
    // Egyenleg with the currency name beside it, and the base total under the converted column;
    // with none, only the base total in column 5 is printed and the caption moves to column 4
    // beside it.
    if (!overview.commonCurrency.isEmpty()) {
        content.summary = {{0, kTotalCaption},
                           {1, FormatAmount(2, overview.ownTotal)},
                           {2, overview.commonCurrency},
                           {5, base}};
    } else {
        content.summary = {{4, kTotalCaption}, {5, base}};
    }
    return BuildListReport(content, options);
}

ReportDocument BuildTurnoverReport(const TurnoverSummary& summary, const SummaryTable& table,
                                   const ListPrintOptions& options)
{
    ListReportContent content;
    content.documentName = QStringLiteral("Pénztár forgalom összesítő");
    content.title = content.documentName;
    content.centredLines = {registerCount(table.rows.size())};
    if (summary.filtered) {
        content.filterLines = summary.description;
    }
    content.columns = {{QStringLiteral("név"), QStringLiteral("Pénztár neve"), 36, kLeft},
                       {QStringLiteral("pénznem"), QStringLiteral("Pénznem"), 10, kCentre},
                       {QStringLiteral("bevétel"), QStringLiteral("Bevétel"), 18, kRight},
                       {QStringLiteral("kiadás"), QStringLiteral("Kiadás"), 18, kRight},
                       {QStringLiteral("forgalom"), QStringLiteral("Időszaki forgalom"), 18, kRight}};
    content.rows = rowsOf(table, {"MEGNEVEZES", "PENZNEM", "SUMBEVETEL", "SUMKIADAS", "SUMFORGALOM"});
    // Without a common currency this printout has no summary cells. The period total is receipts
    // minus payments, not read from the grid: 500 in and 200 out gives 300.
    if (!summary.commonCurrency.isEmpty()) {
        content.summary = {{0, kTotalCaption},
                           {1, summary.commonCurrency},
                           {2, FormatAmount(2, summary.receiptsTotal)},
                           {3, FormatAmount(2, summary.paymentsTotal)},
                           {4, FormatAmount(2, summary.receiptsTotal - summary.paymentsTotal)}};
    }
    return BuildListReport(content, options);
}

ReportDocument BuildMonthlyAverageReport(const MonthlyAverage& result, const ListPrintOptions& options)
{
    ListReportContent content;
    content.documentName = QStringLiteral("Napi záró egyenlegek havi átlaga");
    content.title = content.documentName;
    // The span runs from the year's first day to its last.
    content.centredLines = {QStringLiteral("( ") + FormatDate(QDate(result.year, 1, 1)) +
                            QStringLiteral(" - ") + FormatDate(QDate(result.year, 12, 31)) +
                            QStringLiteral(" )")};
    content.columns = {{QStringLiteral("hónap"), QStringLiteral("Hónap"), 50, kLeft},
                       {QStringLiteral("átlag"), QStringLiteral("Átlag napi záró egyenleg"), 50, kRight}};
    for (const MonthlyAverageRow& m : result.months) {
        content.rows << QStringList{MonthlyAverageMonthText(result.year, m.month), ForintText(m.average)};
    }
    // With no summary cells and summaryLine false no summary band is made at all; the footer still
    // gets its rule.
    content.summaryLine = false;
    content.footerLine = true;
    return BuildListReport(content, options);
}

} // namespace kasszel
