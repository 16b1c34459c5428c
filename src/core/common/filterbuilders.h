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

// Match modes of the text filters, in the order of the dialogs' combo boxes.
enum class TextMatch { StartsWith, Equals, Contains };

// One text criterion of a filter: the text as typed and how a column must match it.
struct TextCriteria {
    TextMatch mode = TextMatch::Equals;
    QString text;
    friend bool operator==(const TextCriteria&, const TextCriteria&) = default;
};

// The four voucher texts that the journal, turnover and chart filters select by, with the modes
// their dialogs open with.
struct VoucherTextCriteria {
    TextCriteria partner{TextMatch::Equals, {}};
    TextCriteria document{TextMatch::StartsWith, {}};
    TextCriteria title{TextMatch::Equals, {}};
    TextCriteria text{TextMatch::Equals, {}};
    // Whether an item line's text is given: document number, title or text.
    bool anyItemText() const
    {
        return !document.text.isEmpty() || !title.text.isEmpty() || !text.text.isEmpty();
    }
    bool anyText() const { return !partner.text.isEmpty() || anyItemText(); }
    friend bool operator==(const VoucherTextCriteria&, const VoucherTextCriteria&) = default;
};

// The register group's label: only this group obeys the user's denied registers.
inline const QString kRegisterNameLabel = QStringLiteral("a pénztár neve");

// From/to typed numbers, either may be blank; both bounds inclusive. Throws InputError
// (nothing added) when a given bound is not a number. Returns whether a condition was added.
bool FilterNumberRange(FilterSql& filter, const QString& from, const QString& to, const QString& label,
                       const QString& column, NumberKind kind = NumberKind::Plain);

// A null date is not given. Dates are shown in the locale's short format.
bool FilterDateRange(FilterSql& filter, const QDate& from, const QDate& to, const QString& label,
                     const QString& column);

// Text in one column, case-insensitive: starts with, equals, contains. With the two pattern
// modes "*", "?" and "**" typed by the user are wildcards (see LikePattern). An empty text or
// an unknown mode adds nothing and returns false.
bool FilterText(FilterSql& filter, const TextCriteria& criteria, const QString& label, const QString& column);

// The same over the three item columns stem + "1", "2", "3": any of them may match.
bool FilterText3(FilterSql& filter, const TextCriteria& criteria, const QString& label, const QString& stem);

// How the item lines' columns are named in a query's source.
enum class ItemColumns {
    AnyOfThree, // a voucher row: stem + "1", "2", "3", any of them may match
    Single,     // one row per item line: the stem alone
};

// The four voucher texts on the source aliased `alias` ("hp", "pm", "sz"): the partner's name,
// then the document number, title and text of the item lines. Whether any was added.
bool FilterVoucherTexts(FilterSql& filter, const VoucherTextCriteria& texts, const QString& alias,
                        ItemColumns items = ItemColumns::AnyOfThree);

// The checked entries of a check list, any of them. For the register group (label
// kRegisterNameLabel) the registers denied to the user override the choice: the condition
// then keeps only the registers the user may handle. With nothing checked (and nothing
// denied) it adds nothing and returns false.
bool FilterGroup(FilterSql& filter, const QList<FilterGroupEntry>& entries, const QString& label,
                 const QString& column, const std::function<QList<int>()>& deniedRegisterIds = {});

// Ends the last phrase with a full stop in place of its comma.
void FinishDescription(QStringList& description);

} // namespace kasszel
