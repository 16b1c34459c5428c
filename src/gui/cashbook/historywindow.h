#pragma once

#include "cashbook/voucherhistory.h"
#include "gui/summaries/summarywindow.h"

namespace kasszel {

class HistoryFilterDialog;

// "Tétel története" (one voucher) and "Pénztár története" (every change in a register over a
// period, deletions included, filtered by user and action): who changed what, when, and what it
// was before, oldest first, printable and saved to a workbook like the summaries.
class HistoryWindow : public SummaryWindow {
    Q_OBJECT
  public:
    // `voucherId` 0: the register's history, filtered; else that voucher's, whole.
    HistoryWindow(RuntimeContext& ctx, int registerId, qint64 voucherId, const QString& voucherNumber,
                  QWidget* parent = nullptr);
    ~HistoryWindow() override;

    const HistoryCriteria& criteria() const { return m_criteria; }
    HistoryFilterDialog* filterDialog() const { return m_filterDialog; }

  protected:
    SummaryTable compute(QStringList* filterLines) override;
    bool runFilterDialog() override;
    void clearFilter() override;
    void printResult() override;
    QString caption() const override;
    QString workbookName() const override;
    bool saveWorkbook(const SummaryTable& table, const QList<int>& columns, const QString& path,
                      QString* failure) const override;

  private:
    HistoryCriteria m_criteria;
    QString m_caption;
    QStringList m_filterLines;
    HistoryFilterDialog* m_filterDialog = nullptr;
};

} // namespace kasszel
