#pragma once

#include <QLocale>
#include <QString>
#include <QVariant>
#include <stdexcept>

namespace kasszel {

// Input the user typed that cannot be used; message() is the Hungarian text to show.
class InputError : public std::runtime_error {
  public:
    explicit InputError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    QString message() const { return m_message; }

  private:
    QString m_message;
};

// How a typed number is bound: Plain as an integer (or a double when typed with decimals),
// Money as the stored count of 1/10000 units.
enum class NumberKind { Plain, Money };

struct NumberInput {
    QVariant value;     // the bound value; invalid on error
    QString serverText; // "-1234.5": the number as the database writes it
    QString error;      // Hungarian, empty when the text is a number
    bool ok() const { return error.isEmpty(); }
};

// Reads a number typed by the user: an optional sign, digits grouped by spaces if the user
// likes, and the decimal separator of `locale` (or a point, unless the locale groups with
// points). Anything else is refused with a message instead of reaching the database.
NumberInput NumberForServer(const QString& typed, NumberKind kind, const QLocale& locale);
// The same with the program's Hungarian separators (a decimal comma or point, spaces grouping).
NumberInput NumberForServer(const QString& typed, NumberKind kind = NumberKind::Plain);

} // namespace kasszel
