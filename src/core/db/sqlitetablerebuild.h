#pragma once

#include "database.h"

#include <QStringList>

namespace kasszel {

// SQLite cannot change a column's type in place: the table is renamed, created again from
// its current creation script, its rows (and the ID counter) copied over by column name and
// the old table dropped. Columns the old table lacks take their defaults. Runs in the
// caller's transaction, or in one of its own. Throws DbError.
void RebuildSqliteTable(Database& db, const QString& table, const QStringList& createScript);

} // namespace kasszel
