#pragma once

#include "common/listconventions.h"
#include "common/listfield.h"
#include "masterdata/mastertable.h"

#include <QList>
#include <QString>
#include <QVariantList>

namespace kasszel {

class Database;

// One category of the master data window: its tree node, the list's columns and default
// order, where the list remembers its layout and which help page it has.
struct MasterCategory {
    MasterTable table;
    QString node;    // "Pénztárak", "Árfolyamok", ...
    QString listKey; // "Torzsadatok_" + the list's name, under "GridParameter"
    QList<ListField> fields;
    bool spreadsheet = false; // export and import belong to the name lists
};

// The five categories in the tree's order.
const QList<MasterCategory>& MasterCategories();
const MasterCategory& MasterCategoryOf(MasterTable table);
// The category's order when it is chosen: by name, rates by date descending.
ListSort MasterListSort(MasterTable table);

// The list text of a name's offer place ("bevételnél", "kiadásnál", "bevételnél és kiadásnál").
QString OfferPlaceText(QChar offer);

struct MasterListRow {
    int id = 0;
    bool isDefault = false;
    QVariantList values; // one per field of the category
};

// The category's records in the given order; rates of one day follow their currency.
QList<MasterListRow> MasterListRows(Database& db, MasterTable table, const ListSort& sort);

} // namespace kasszel
