#pragma once

#include "common/money.h"

#include <QLineEdit>
#include <optional>

namespace kasszel {

// An amount typed with the decimals of its register: while the field has the focus it holds
// the plain number, otherwise the grouped amount and the currency ("1 234,50 EUR"). The value
// is exact (Money), never a double.
class AmountEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit AmountEdit(QWidget* parent = nullptr);

    void setDecimals(int decimals);
    int decimals() const { return m_decimals; }
    // The text shown after the amount when the field is not being edited, e.g. "Ft".
    void setCurrency(const QString& currency);
    QString currency() const { return m_currency; }
    // The minus key is refused (exchange rates); amounts accept it so that the editor can say
    // why a negative amount is wrong.
    void setNegativeAllowed(bool allowed);
    void setMaximum(std::optional<Money> maximum);
    // At most this many characters may be typed (11 for voucher amounts).
    void setMaxTyped(int length);

    // What was typed, rounded half away from zero to the decimals: the value the field shows
    // once it is left, even while it still has the focus.
    Money value() const;
    void setValue(Money value);

  Q_SIGNALS:
    // Every change the user makes, as typed (before rounding to the decimals).
    void valueEdited(kasszel::Money value);

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void showValue();
    QString editingText() const;
    void updateValidator();

    Money m_value;
    int m_decimals = 0;
    QString m_currency;
    bool m_negativeAllowed = true;
    std::optional<Money> m_maximum;
    bool m_editing = false;
    int m_maxTyped = 11;
};

} // namespace kasszel
