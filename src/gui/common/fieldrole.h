#pragma once

#include <Qt>

namespace kasszel {

// Horizontal header data role carrying a column's field name, so that grid layouts and sort
// menus speak of fields and not of column numbers.
inline constexpr int kFieldNameRole = Qt::UserRole + 101;

} // namespace kasszel
