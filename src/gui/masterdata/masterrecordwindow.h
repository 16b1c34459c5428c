#pragma once

#include "gui/common/kasszeldialog.h"
#include "masterdata/masterrecordeditor.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kasszel {

class AmountEdit;
class DateEdit;
class HeaderBand;

// The record window of the master data: one panel per table (a cash register, an exchange
// rate, a partner, a title or a text), bound to MasterRecordEditor, which holds every rule.
class MasterRecordWindow : public KasszelDialog {
    Q_OBJECT
  public:
    MasterRecordWindow(RuntimeContext& ctx, MasterTable table, qint64 id, const QString& noun,
                       QWidget* parent = nullptr);

    // A new rate recorded from the voucher editor starts from its date, currency and rate.
    void setRatePreset(const QDate& date, const QString& currency, double rate);
    // False when the window must not be shown (the record is gone, or a rate has no
    // foreign-currency register; warned).
    bool load();
    qint64 savedId() const { return m_savedId; }
    const MasterRecordEditor& editor() const { return m_editor; }

    // Controls, named as the stored layouts and the tests know them.
    QWidget* panel() const { return m_panel; }
    QLineEdit* nameEdit = nullptr;
    QComboBox* offerCombo = nullptr;
    QCheckBox* defaultBox = nullptr;
    DateEdit* rateDateEdit = nullptr;
    QComboBox* currencyCombo = nullptr;
    AmountEdit* rateValueEdit = nullptr;
    QLineEdit* currencyEdit = nullptr;
    QCheckBox* smallChangeBox = nullptr;
    QLineEdit* denominationsEdit = nullptr;
    QLineEdit* prefixEdit = nullptr;
    QComboBox* numberingCombo = nullptr;
    QLineEdit* startReceiptEdit = nullptr;
    QLineEdit* startPaymentEdit = nullptr;
    QComboBox* modeCombo = nullptr;
    AmountEdit* maxDailyEdit = nullptr;
    AmountEdit* openingEdit = nullptr;
    AmountEdit* openingBaseEdit = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* cancelButton = nullptr;

  private:
    QWidget* buildNamePanel();
    QWidget* buildRatePanel();
    QWidget* buildRegisterPanel();
    void showFields();
    void takeFields();
    void numberingChanged();
    void currencyChanged();
    void smallChangeToggled(bool on);
    void showAmountFormats();
    QWidget* fieldWidget(MasterRecordEditor::Field field) const;
    void save();

    MasterRecordEditor m_editor;
    qint64 m_savedId = 0;
    HeaderBand* m_header = nullptr;
    QWidget* m_panel = nullptr;
    QLabel* m_startReceiptLabel = nullptr;
    QWidget* m_paymentRow = nullptr;
};

// The rate recording of the voucher editor: the stored rate, or nothing when cancelled.
std::optional<double> RecordExchangeRate(RuntimeContext& ctx, QWidget* parent, const QDate& date,
                                         const QString& currency, double rate);

} // namespace kasszel
