#pragma once

#include <QSqlDatabase>

struct sqlite3;

namespace kasszel {

// The SQLite connection under a connection of the Qt driver, for what the driver does not
// offer (prepared statements of our own, functions); nullptr on another engine.
sqlite3* SqliteHandle(const QSqlDatabase& db);

// Makes an SQLite connection compare and sort names as the program expects on every engine:
// the collation "hu_ci" (Hungarian order, case-insensitive, accent-sensitive) and a
// Unicode-aware lower() so that LIKE on lower(column) folds accented letters too.
void registerSqliteFunctions(const QSqlDatabase& db);

} // namespace kasszel
