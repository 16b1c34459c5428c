#include "amountedit.h"

#include "common/amountformat.h"
#include "common/hungarianformat.h"

#include <QFocusEvent>
#include <QValidator>
#include <algorithm>

namespace kasszel {

namespace {

// Digits with one decimal separator (a comma or a point), a leading minus when allowed and
// never more than the maximum. A separator is always read as one: decimals beyond the field's
// own (up to the four an amount holds) are taken and rounded when the field is left, so that
// "1234,50" in a forint field is 1 235 and never 123 450.
class AmountValidator : public QValidator {
  public:
    AmountValidator(int decimals, bool negative, std::optional<Money> maximum, QObject* parent)
        : QValidator(parent), m_decimals(decimals), m_negative(negative), m_maximum(maximum)
    {
    }

    State validate(QString& input, int&) const override
    {
        QString text = input;
        text.remove(QLatin1Char(' ')).remove(QChar(0x00A0));
        if (text.startsWith(QLatin1Char('-'))) {
            if (!m_negative) {
                return Invalid;
            }
            text.remove(0, 1);
        }
        int separators = 0;
        int decimalsTyped = 0;
        for (QChar c : std::as_const(text)) {
            if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
                if (++separators > 1) {
                    return Invalid;
                }
            } else if (!c.isDigit()) {
                return Invalid;
            } else if (separators) {
                ++decimalsTyped;
            }
        }
        if (decimalsTyped > std::max(m_decimals, Money::kDecimals)) {
            return Invalid;
        }
        // An empty field or a trailing separator is simply a number not finished: it reads as
        // what was typed so far, so leaving the field is always allowed.
        if (m_maximum && !text.isEmpty()) {
            text.replace(QLatin1Char(','), QLatin1Char('.'));
            const auto v = Money::parse(text, QLatin1Char('.'));
            if (v && *v > *m_maximum) {
                return Invalid;
            }
        }
        return Acceptable;
    }

  private:
    int m_decimals;
    bool m_negative;
    std::optional<Money> m_maximum;
};

Money parseTyped(const QString& typed)
{
    // An empty field, a lone sign or a trailing separator is a number not yet finished.
    return ParseAmount(typed).value_or(Money());
}

} // namespace

AmountEdit::AmountEdit(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    updateValidator();
    showValue();
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_value = parseTyped(text);
        Q_EMIT valueEdited(m_value);
    });
}

void AmountEdit::setDecimals(int decimals)
{
    m_decimals = qBound(0, decimals, Money::kDecimals);
    m_value = RoundTo(m_decimals, m_value);
    updateValidator();
    showValue();
}

void AmountEdit::setCurrency(const QString& currency)
{
    m_currency = currency;
    showValue();
}

void AmountEdit::setNegativeAllowed(bool allowed)
{
    m_negativeAllowed = allowed;
    updateValidator();
}

void AmountEdit::setMaximum(std::optional<Money> maximum)
{
    m_maximum = maximum;
    updateValidator();
}

Money AmountEdit::value() const
{
    return RoundTo(m_decimals, m_value);
}

void AmountEdit::setValue(Money value)
{
    m_value = RoundTo(m_decimals, value);
    showValue();
}

void AmountEdit::updateValidator()
{
    delete validator();
    setValidator(new AmountValidator(m_decimals, m_negativeAllowed, m_maximum, this));
}

QString AmountEdit::editingText() const
{
    if (m_value.isZero()) {
        return QString();
    }
    QString plain = m_value.toPlainString(m_decimals);
    plain.replace(QLatin1Char('.'), HungarianLocale().decimalPoint());
    return plain;
}

void AmountEdit::setMaxTyped(int length)
{
    m_maxTyped = length;
    showValue();
}

void AmountEdit::showValue()
{
    if (m_editing) {
        setMaxLength(m_maxTyped);
        setText(editingText());
        return;
    }
    // The limit is on what is typed; the grouped amount with its currency may be longer.
    setMaxLength(32767);
    QString shown = FormatAmount(m_decimals, m_value);
    if (!m_currency.isEmpty()) {
        shown += QLatin1Char(' ') + m_currency;
    }
    setText(shown);
}

void AmountEdit::focusInEvent(QFocusEvent* event)
{
    if (!m_editing) {
        m_editing = true;
        // The formatted text would not pass the validator; editing starts from the plain number.
        showValue();
        QLineEdit::focusInEvent(event);
        selectAll();
        return;
    }
    QLineEdit::focusInEvent(event);
}

void AmountEdit::focusOutEvent(QFocusEvent* event)
{
    if (event->reason() == Qt::PopupFocusReason) {
        // The context menu is open: the user is still editing.
        QLineEdit::focusOutEvent(event);
        return;
    }
    m_editing = false;
    m_value = RoundTo(m_decimals, m_value);
    QLineEdit::focusOutEvent(event);
    showValue();
}

} // namespace kasszel
