#pragma once

#include "gui/common/kasszeldialog.h"
#include "masterdata/masterrecordeditor.h"

#include <optional>

class QComboBox;
class QPushButton;

namespace kasszel {

class AmountEdit;
class DateEdit;

// The exchange-rate panel of the master record window, as the voucher editor's "Árfolyam
// rögzítése" opens it: date, currency and rate of a new rate, bound to MasterRecordEditor.
class RateRecordWindow : public KasszelDialog {
    Q_OBJECT
  public:
    RateRecordWindow(RuntimeContext& ctx, const QDate& date, const QString& currency, double rate,
                     QWidget* parent = nullptr);

    // False when the window must not be shown (no foreign-currency register; warned).
    bool load();
    const MasterRecordEditor& editor() const { return m_editor; }

    DateEdit* rateDateEdit = nullptr;
    QComboBox* currencyCombo = nullptr;
    AmountEdit* rateValueEdit = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* cancelButton = nullptr;

  private:
    void save();
    void focusField(MasterRecordEditor::Field field);

    MasterRecordEditor m_editor;
};

// The rate recording of the voucher editor: the stored rate, or nothing when cancelled.
std::optional<double> RecordExchangeRate(RuntimeContext& ctx, QWidget* parent, const QDate& date,
                                         const QString& currency, double rate);

} // namespace kasszel
