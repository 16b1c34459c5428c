/*
 * Backs the voucher list dialog. The options are loaded from the user's settings on construction,
 * edited through options() and saved by confirm(). Each document() call assembles VoucherListData
 * from the journal and the company database, then hands it to BuildVoucherList.
 */
#include "voucherlist.h"

#include "cashbook/journal.h"
#include "context/runtimecontext.h"

namespace kasszel {

VoucherList::VoucherList(RuntimeContext& ctx, std::shared_ptr<const Journal> journal)
    : m_ctx(ctx), m_journal(std::move(journal)), m_options(ReadVoucherListOptions(*ctx.settings))
{
}

ReportDocument VoucherList::confirm()
{
    // The options are written before the document is built, so the stored choices match what gets
    // printed.
    WriteVoucherListOptions(*m_ctx.settings, m_options);
    return document();
}

ReportDocument VoucherList::document() const
{
    const Journal& j = *m_journal;
    const RegisterSettings s = OpenRegisterSettings(*m_ctx.companyDb, j.registerId());
    VoucherListData d;
    // The register is read again, so a changed name or currency shows up. If it is no longer
    // found, the journal's own copy of its settings is used. Decimals and the base-currency flag
    // always come from the journal.
    d.registerName = s.found ? s.name : j.registerSettings().name;
    d.currency = s.found ? s.currency : j.registerSettings().currency;
    d.decimals = j.registerSettings().decimals;
    d.baseCurrency = j.registerSettings().isBaseCurrency();
    d.header = ReadListPrintHeader(*m_ctx.companyDb, *m_ctx.settings, *m_ctx.messages);
    if (j.isFiltered()) {
        // The filter description separates its lines with "\r"; empty segments are dropped.
        d.filter = j.filterDescription().split(QLatin1Char('\r'), Qt::SkipEmptyParts);
    }
    d.printedAt = QDateTime::currentDateTime();
    d.totals = j.totals();
    const QMarginsF margins = StoredMargins(*m_ctx.settings, false, QPageLayout::Landscape);
    return BuildVoucherList(d, std::make_shared<JournalVoucherListRows>(m_journal), m_options, margins);
}

PrinterSetup VoucherList::printerSetup() const
{
    return StoredPrinterSetup(*m_ctx.settings);
}

} // namespace kasszel
