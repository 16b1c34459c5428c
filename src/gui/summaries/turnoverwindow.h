#pragma once

#include "summaries/turnoversummary.h"
#include "summarywindow.h"

namespace kasszel {

class TurnoverFilterDialog;

// "Pénztár forgalom összesítő": receipts, payments and their difference per register over the
// vouchers the filter lets through.
class TurnoverWindow : public SummaryWindow {
    Q_OBJECT
  public:
    // The filter starts cleared with the period of the "Szűrés dátum intervallum" setting.
    explicit TurnoverWindow(RuntimeContext& ctx, QWidget* parent = nullptr);
    ~TurnoverWindow() override;

    TurnoverFilterDialog* filterDialog() const { return m_filterDialog; }
    const TurnoverCriteria& criteria() const { return m_criteria; }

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
    TurnoverCriteria m_criteria;
    TurnoverSummary m_summary;
    TurnoverFilterDialog* m_filterDialog = nullptr;
};

} // namespace kasszel
