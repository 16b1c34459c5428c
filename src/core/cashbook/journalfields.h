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

// The layout code fixed when the journal opens: "FULL" with "3 soros rögzítés" on, else
// "SIMPLE"; then "-KEREK" for a forint register, or "-ARFOLYAM" for a foreign-currency
// register whose rates are recorded.
QString JournalLayoutCode(bool threeLineEntry, bool baseCurrency, bool ratesRecorded);
// Key of the stored column layout: "Kasszel V2 " + layout code.
QString JournalGridLayoutKey(const QString& layoutCode);
// The visible fields of a layout in their default order (used when no layout is stored).
QList<JournalField> JournalDefaultFields(const QString& layoutCode);
// The caption of a field in a layout: with three lines, the line-1 columns say "(1)".
QString JournalFieldCaption(JournalField field, const QString& layoutCode);

} // namespace kasszel
