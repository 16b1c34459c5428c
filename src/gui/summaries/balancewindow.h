#pragma once

#include "summaries/balanceoverview.h"
#include "summarywindow.h"

namespace kasszel {

class DateEdit;
class RegisterFilterDialog;

// "Pénztár egyenlegek áttekintése": every register's balance at the cut-off date
// ("Fordulónap:", today at first), in its own currency and in forints.
class BalanceWindow : public SummaryWindow {
    Q_OBJECT
  public:
    explicit BalanceWindow(RuntimeContext& ctx, QWidget* parent = nullptr);
    ~BalanceWindow() override;

    RegisterFilterDialog* filterDialog() const { return m_filterDialog; }
    const BalanceOverview& overview() const { return m_overview; }
    // The cut-off date as the picker leaves it: empty becomes today; a new date recomputes.
    void cutoffEdited();

    DateEdit* cutoffEdit = nullptr;

  protected:
    SummaryTable compute(QStringList* filterLines) override;
    bool runFilterDialog() override;
    void clearFilter() override;
    void printResult() override;
    QString caption() const override;
    QString workbookName() const override;
    bool saveWorkbook(const SummaryTable& table, const QList<int>& columns, const QString& path,
                      QString* failure) const override;
    void commitPendingEdits() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    BalanceFilter m_filter;
    BalanceOverview m_overview;
    RegisterFilterDialog* m_filterDialog = nullptr;
    QDate m_enteredCutoff;
};

} // namespace kasszel
