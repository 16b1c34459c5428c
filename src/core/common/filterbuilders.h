#pragma once

#include "common/dbengine.h"
#include "common/userinput.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

namespace kasszel {

// What the filter fields of a list window add to its query: condition lines, each beginning
// with " AND " and holding "?" placeholders, the values bound to them in order, and the
// Hungarian description of the filter, one phrase per field, each ending with ",".
// The base query ends with a WHERE clause; the window appends sql() and binds values after
// its own.
struct FilterSql {
    explicit FilterSql(DbEngine e) : engine(e) {}

    DbEngine engine; // case-insensitive LIKE is written differently per engine
    QStringList lines;
    QVariantList values;
    QStringList description;

    QString sql() const { return lines.join(QLatin1Char('\n')); }
};

// One item of a filter check list (registers, currencies, users), in the list's order.
// The code "NULL" stands for SQL NULL.
struct FilterGroupEntry {
    QString code;
    QString name;
    bool checked = false;
    friend bool operator==(const FilterGroupEntry&, const FilterGroupEntry&) = default;
};
// The name the filter dialogs have always used for it.
using TSzuresCsopRecord = FilterGroupEntry;

// Match modes of the text filters, as in the dialogs' combo boxes.
namespace TextMatch {
inline constexpr int StartsWith = 0;
inline constexpr int Equals = 1;
inline constexpr int Contains = 2;
} // namespace TextMatch

// The register group's label: only this group obeys the user's denied registers.
inline const QString kRegisterNameLabel = QStringLiteral("a pénztár neve");

// From/to typed numbers, either may be blank; both bounds inclusive. Throws InputError
// (nothing added) when a given bound is not a number. Returns whether a condition was added.
bool FilterNumberRange(FilterSql& filter, const QString& from, const QString& to, const QString& label,
                       const QString& column, NumberKind kind = NumberKind::Plain);

// A null date is not given. Dates are shown in the locale's short format.
bool FilterDateRange(FilterSql& filter, const QDate& from, const QDate& to, const QString& label,
                     const QString& column);

// Text in one column, case-insensitive: starts with, equals, contains (TextMatch). With the
// two pattern modes "*", "?" and "**" typed by the user are wildcards (see LikePattern).
// An empty text or an unknown mode adds nothing and returns false.
bool FilterText(FilterSql& filter, const QString& value, int mode, const QString& label,
                const QString& column);

// The same over the three item columns stem + "1", "2", "3": any of them may match.
bool FilterText3(FilterSql& filter, const QString& value, int mode, const QString& label,
                 const QString& stem);

// The checked entries of a check list, any of them. For the register group (label
// kRegisterNameLabel) the registers denied to the user override the choice: the condition
// then keeps only the registers the user may handle. With nothing checked (and nothing
// denied) it adds nothing and returns false.
bool FilterGroup(FilterSql& filter, const QList<FilterGroupEntry>& entries, const QString& label,
                 const QString& column, const std::function<QList<int>()>& deniedRegisterIds = {});

// Ends the last phrase with a full stop in place of its comma.
void FinishDescription(QStringList& description);

} // namespace kasszel
