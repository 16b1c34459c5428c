/*
 * Builds a result grid's sort menu. Each visible, stored field gets an ascending and a descending
 * item, and the item matching the current field and direction, compared case-insensitively, is
 * checked.
 */
#include "sortmenu.h"

namespace kasszel {

QList<SortMenuItem> SortMenuItems(const QList<ListField>& fields, const QString& currentField,
                                  const QString& currentDirection)
{
    constexpr int kMaxItems = 255;
    QList<SortMenuItem> items;
    for (const ListField& f : fields) {
        if (!f.visible || f.calculated) {
            continue;
        }
        for (const auto& [suffix, dir] : {std::pair{QStringLiteral(" (növekvő)"), QStringLiteral("ASC")},
                                          std::pair{QStringLiteral(" (csökkenő)"), QStringLiteral("DESC")}}) {
            // The cap is tested before every item, so the last field may keep only its ascending
            // item.
            if (items.size() >= kMaxItems) {
                return items;
            }
            SortMenuItem item;
            item.text = f.label + suffix;
            item.field = f.field;
            item.direction = dir;
            item.checked = f.field.compare(currentField, Qt::CaseInsensitive) == 0 &&
                           dir.compare(currentDirection, Qt::CaseInsensitive) == 0;
            items.append(item);
        }
    }
    return items;
}

} // namespace kasszel
