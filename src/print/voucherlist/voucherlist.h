#pragma once

#include "print/output/printersetup.h"
#include "voucherlistform.h"

#include <memory>

namespace kasszel {

class Journal;
struct RuntimeContext;

// The voucher list dialog ("Bizonylat lista nyomtatása") without its widgets: the layout and
// style choices read when it opens, stored on "&Rendben", and the printout of the journal's
// rows in its order and filter with its totals. The journal must outlive it.
class VoucherList {
  public:
    VoucherList(RuntimeContext& ctx, std::shared_ptr<const Journal> journal);

    VoucherListOptions& options() { return m_options; }
    const VoucherListOptions& options() const { return m_options; }

    // The printout with the register read again, the list font and the stored margins.
    ReportDocument document() const;
    // "&Rendben": stores the choices, then the printout.
    ReportDocument confirm();
    PrinterSetup printerSetup() const;

  private:
    RuntimeContext& m_ctx;
    std::shared_ptr<const Journal> m_journal;
    VoucherListOptions m_options;
};

} // namespace kasszel
