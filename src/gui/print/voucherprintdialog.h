#pragma once

#include "gui/common/kasszeldialog.h"
#include "print/voucher/voucherprinting.h"

#include <QList>
#include <functional>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kasszel {

// "Pénztárbizonylat nyomtatás": paper and copies for printing the journal's listed vouchers.
// "&Rendben" shows them in the preview and closes when the preview printed them.
class VoucherPrintDialog : public KasszelDialog {
    Q_OBJECT
  public:
    VoucherPrintDialog(RuntimeContext& ctx, const QList<qint64>& voucherIds, QWidget* parent = nullptr);

    VoucherBulkChoice choice() const;
    // Shows the prepared printout; the preview by default, tests put their own step here.
    using PreviewFunction = std::function<bool(const ReportDocument&)>;
    void setPreviewFunction(PreviewFunction preview) { m_preview = std::move(preview); }

    QRadioButton* a4Button = nullptr;
    QRadioButton* a5Button = nullptr;
    QLineEdit* receiptCopiesEdit = nullptr;
    QLineEdit* paymentCopiesEdit = nullptr;
    QPushButton* okButton = nullptr;

  private:
    void confirm();

    QList<qint64> m_ids;
    PreviewFunction m_preview;
};

// Prints one voucher with the stored options: to the preview, or straight to the stored
// printer. True when it was printed.
bool PrintVoucherSingly(RuntimeContext& ctx, qint64 voucherId, bool preview, QWidget* parent = nullptr);

} // namespace kasszel
