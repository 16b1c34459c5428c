/*
 * Rebuilds a sort menu from the items SortMenuItems computes for the fields and the current sort.
 * Each item is a checkable action that passes its field and direction to onSort.
 */
#include "sortmenu.h"

#include "common/sortmenu.h"

#include <QMenu>

namespace kasszel {

void BuildSortMenu(QMenu& menu, const QList<ListField>& fields, const QString& currentField,
                   const QString& currentDirection,
                   const std::function<void(const QString& field, const QString& direction)>& onSort)
{
    // Clearing first lets the same menu be rebuilt after every sort without duplicating entries.
    menu.clear();
    for (const SortMenuItem& item : SortMenuItems(fields, currentField, currentDirection)) {
        QAction* a = menu.addAction(item.text);
        a->setCheckable(true);
        a->setChecked(item.checked);
        a->setStatusTip(item.field);
        a->setToolTip(item.field);
        // The field and direction are copied so the slot keeps its own values after the item list
        // is gone. onSort is copied too, and the connection ends when the menu is destroyed.
        const QString field = item.field;
        const QString direction = item.direction;
        QObject::connect(a, &QAction::triggered, &menu,
                         [onSort, field, direction] { onSort(field, direction); });
    }
}

} // namespace kasszel
