#pragma once

#include <QList>
#include <QString>
#include <Qt>

namespace kasszel {

// The columns of the cash journal's grid.
enum class JournalField {
    Date,
    Number,
    Partner,
    Title1,
    DocumentNumber1,
    Text1,
    Receipt,
    Payment,
    Balance,
    Rounding,
    Attachments,
    Rate,
    Amount1,
    Title2,
    DocumentNumber2,
    Text2,
    Amount2,
    Title3,
    DocumentNumber3,
    Text3,
    Amount3,
    AmountTotalBase,
    Amount1Base,
    Amount2Base,
    Amount3Base,
};

// The item line (0..2) of a line column; 0 for the rest.
int JournalFieldLine(JournalField field);

enum class JournalFieldKind { Date, Text, RegisterAmount, ForintAmount, Rate, Count };

struct JournalFieldInfo {
    JournalField field;
    QString name;    // field name, as stored in the grid layout ("DATUM", "CALCSORSZAM", ...)
    QString caption; // caption with the one-line layout
    int width;       // display width in characters
    JournalFieldKind kind;
    Qt::Alignment alignment;
};

const JournalFieldInfo& JournalFieldInfoOf(JournalField field);
const QList<JournalFieldInfo>& AllJournalFields();

// The journal's columns, fixed when the journal opens: the voucher entry's three lines ("3 soros
// rögzítés") or one, and the register's extra column: the rounding for a forint register, the
// rate for a foreign-currency register whose rates are recorded, or neither.
struct JournalLayout {
    enum class Extra { None, Rounding, Rate };
    bool threeLines = false;
    Extra extra = Extra::None;

    bool operator==(const JournalLayout&) const = default;
};
JournalLayout JournalLayoutOf(bool threeLineEntry, bool baseCurrency, bool ratesRecorded);
// The layout's stored code, which names its stored column layout: "FULL" with three lines, else
// "SIMPLE"; then "-KEREK" with the rounding, or "-ARFOLYAM" with the rate.
QString JournalLayoutCode(const JournalLayout& layout);
// Key of the stored column layout: "Kasszel V2 " + layout code.
QString JournalGridLayoutKey(const JournalLayout& layout);
// The visible fields of a layout in their default order (used when no layout is stored).
QList<JournalField> JournalDefaultFields(const JournalLayout& layout);
// The caption of a field in a layout: with three lines, the line-1 columns say "(1)".
QString JournalFieldCaption(JournalField field, const JournalLayout& layout);

} // namespace kasszel
