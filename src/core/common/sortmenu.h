#pragma once

#include "listfield.h"

#include <QList>

namespace kasszel {

// One entry of a result grid's sort menu: "<title> (növekvő)" or "<title> (csökkenő)".
struct SortMenuItem {
    QString text;
    QString field;     // the item's hint: the field to sort by
    QString direction; // "ASC" or "DESC"
    bool checked = false;
};

// Two items per visible, not computed field, the current sort checked; at most 255 items.
QList<SortMenuItem> SortMenuItems(const QList<ListField>& fields, const QString& currentField,
                                  const QString& currentDirection);

} // namespace kasszel
