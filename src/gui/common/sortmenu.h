#pragma once

#include "common/listfield.h"

#include <QList>
#include <functional>

class QMenu;

namespace kasszel {

// Fills a result grid's sort menu; choosing an item calls `onSort` with its field and "ASC"
// or "DESC", and the window re-sorts its query.
void BuildSortMenu(QMenu& menu, const QList<ListField>& fields, const QString& currentField,
                   const QString& currentDirection,
                   const std::function<void(const QString& field, const QString& direction)>& onSort);

} // namespace kasszel
