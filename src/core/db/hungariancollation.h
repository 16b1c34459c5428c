#pragma once

#include "database.h"

namespace kasszel {

// Names compare with the collation "hu_ci" (Hungarian, case-insensitive, accent-sensitive).
// SQLite connections register it when opened; a PostgreSQL database needs it created once,
// before any table refers to it. Throws DbError.
void EnsureHungarianCollation(Database& db);

} // namespace kasszel
