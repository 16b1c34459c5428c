/*
 * Creates hu_ci on PostgreSQL; SQLite returns at once, and "if not exists" makes a repeated call
 * harmless.
 */
#include "hungariancollation.h"

namespace kasszel {

void EnsureHungarianCollation(Database& db)
{
    if (db.isSqlite()) {
        return;
    }
    db.exec(QStringLiteral("create collation if not exists hu_ci (provider = icu, locale = 'hu-u-ks-level2', "
                           "deterministic = false)"));
}

} // namespace kasszel
