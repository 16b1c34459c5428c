#pragma once

#include "gui/common/vouchertextfields.h"
#include "registerfilterdialog.h"
#include "summaries/turnoversummary.h"

#include <memory>

class QToolButton;

namespace kasszel {

class DateEdit;

// "Pénztárforgalom szűrése" of the turnover summary: the period (with the menu of frequent
// periods), partner name, voucher number, title and text each with its match mode, and the
// register and currency lists.
class TurnoverFilterDialog : public RegisterFilterDialog {
    Q_OBJECT
  public:
    TurnoverFilterDialog(RuntimeContext& ctx, TurnoverCriteria& criteria, QWidget* parent = nullptr);

    void clearFilter() override;
    // Applies a period code of the menu to the two dates, as its items do.
    void applyPeriod(const QString& code);

    DateEdit* dateFrom = nullptr;
    DateEdit* dateTo = nullptr;
    QToolButton* periodButton = nullptr;
    std::unique_ptr<VoucherTextFields> texts;

  protected:
    void loadFields() override;
    void storeFields() override;
    bool checkFields() override;
    QWidget* firstField() const override;

  private:
    TurnoverCriteria& m_criteria;
};

} // namespace kasszel
