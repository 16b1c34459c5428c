#pragma once

#include "cashbook/voucherhistory.h"
#include "gui/common/kasszeldialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace kasszel {

class DateEdit;

// The filter of a register's history: the period of the changes, the user and the action.
// It edits the criteria its window owns; "&Rendben" (F10) stores them after the period check.
class HistoryFilterDialog : public KasszelDialog {
    Q_OBJECT
  public:
    HistoryFilterDialog(RuntimeContext& ctx, HistoryCriteria& criteria, QWidget* parent = nullptr);

    // The filter's description under the printout's title and in the "( Szűrt lista! )" hint.
    static QStringList describe(const HistoryCriteria& criteria);

    DateEdit* fromEdit = nullptr;
    DateEdit* toEdit = nullptr;
    QLineEdit* userEdit = nullptr;
    QComboBox* actionCombo = nullptr;
    QPushButton* okButton = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void confirm();

    HistoryCriteria& m_criteria;
};

} // namespace kasszel
