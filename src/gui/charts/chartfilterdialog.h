#pragma once

#include "charts/chartdata.h"
#include "gui/common/kasszeldialog.h"
#include "gui/common/vouchertextfields.h"

#include <QDate>
#include <memory>

class QPushButton;
class QToolButton;
class QWidget;

namespace kasszel {

class CheckListGroup;
class DateEdit;

// "Szűrés" of the chart window: dates, partner, voucher number, title and text, and in
// main-window mode the registers and currencies. It edits the window's ChartFilter, which
// changes only on OK; it lives as long as the chart window.
class ChartFilterDialog : public KasszelDialog {
    Q_OBJECT
  public:
    // `mainWindowMode` shows the register and currency lists.
    ChartFilterDialog(RuntimeContext& ctx, ChartFilter& filter, bool mainWindowMode,
                      QWidget* parent = nullptr);

    void setLookupLists(const QStringList& partners, const QStringList& titles, const QStringList& textNames);
    // Balances are filtered by registers and currencies only: the criteria are hidden.
    void setCriteriaVisible(bool visible);
    // "Szűrés KI": every criterion cleared, and the checks in main-window mode.
    void clearFilter();
    void done(int result) override;

    DateEdit* dateFrom = nullptr;
    DateEdit* dateTo = nullptr;
    QToolButton* periodButton = nullptr;
    std::unique_ptr<VoucherTextFields> texts;
    QWidget* criteriaPanel = nullptr;
    CheckListGroup* registerGroup = nullptr;
    CheckListGroup* currencyGroup = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QPushButton* filterOffButton = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void buildLayout();
    void showPeriodMenu();
    void loadFields();

    ChartFilter& m_filter;
    bool m_mainWindowMode;
};

} // namespace kasszel
