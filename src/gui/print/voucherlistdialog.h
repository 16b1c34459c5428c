#pragma once

#include "gui/common/kasszeldialog.h"
#include "print/voucherlist/voucherlist.h"

#include <functional>

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace kasszel {

// "Bizonylat lista nyomtatása": the simple or detailed list of the journal's vouchers in its
// order and filter. "&Rendben" shows it in the preview; the dialog closes once it was printed.
class VoucherListDialog : public KasszelDialog {
    Q_OBJECT
  public:
    VoucherListDialog(RuntimeContext& ctx, VoucherList& list, QWidget* parent = nullptr);

    using PreviewFunction = std::function<bool(const ReportDocument&)>;
    void setPreviewFunction(PreviewFunction preview) { m_preview = std::move(preview); }

    QRadioButton* simpleButton = nullptr;
    QRadioButton* detailedButton = nullptr;
    QCheckBox* dateBox = nullptr;
    QCheckBox* rowLinesBox = nullptr;
    QCheckBox* shadingBox = nullptr;
    QPushButton* okButton = nullptr;

  private:
    void confirm();

    VoucherList& m_list;
    PreviewFunction m_preview;
};

} // namespace kasszel
