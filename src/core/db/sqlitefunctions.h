#pragma once

#include <QSqlDatabase>

namespace kasszel {

// Makes an SQLite connection compare and sort names as the program expects on every engine:
// the collation "hu_ci" (Hungarian order, case-insensitive, accent-sensitive) and a
// Unicode-aware lower() so that LIKE on lower(column) folds accented letters too.
void registerSqliteFunctions(const QSqlDatabase& db);

} // namespace kasszel
