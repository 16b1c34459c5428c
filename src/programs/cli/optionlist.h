#pragma once

#include "common/money.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace kasszel::cli {

// The options of one command: "--name value" pairs, "--flag" switches and the plain
// arguments between them, in any order.
class OptionList {
  public:
    // False with the reason in `error` for an unknown option, a repeated one or a missing value.
    bool parse(const QStringList& args, const QStringList& valueOptions, const QStringList& flags,
               QString* error);

    bool has(const QString& name) const { return m_values.contains(name) || m_flags.contains(name); }
    QString value(const QString& name) const { return m_values.value(name); }
    const QStringList& positional() const { return m_positional; }

  private:
    QMap<QString, QString> m_values;
    QStringList m_flags;
    QStringList m_positional;
};

// Typed values of options; nothing when the text is not one.
// A date as 2024-06-14, 2024.06.14. (the trailing point optional) or 20240614.
std::optional<QDate> parseDate(const QString& text);
// An amount with "." or "," as decimal separator and at most four decimals.
std::optional<Money> parseAmount(const QString& text);
// A whole number (no sign, no separators).
std::optional<int> parseCount(const QString& text);
// An exchange rate: a decimal number with "." or ",".
std::optional<double> parseRate(const QString& text);

} // namespace kasszel::cli
