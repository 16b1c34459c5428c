/*
 * Carries out the column upgrades of older company databases, mostly by running a named schema
 * script for the connection's engine. Two upgrades differ: the daily-limit reset is one UPDATE
 * that returns its changed row count, and widening document numbers on SQLite rebuilds
 * PENZMOZGASOK from its full creation script, because SQLite cannot change a column's type in
 * place.
 */
#include "companyupgrades.h"

#include "common/money.h"
#include "scriptrunner.h"
#include "sqlitetablerebuild.h"

namespace kasszel {

bool AddOpeningBalanceColumns(Database& db)
{
    return RunScript(db, SchemaScript(db.engine(), QStringLiteral("penztarak_nyitoegyenleg")), true);
}

int ClearOldDailyLimit(Database& db)
{
    // Only rows still holding exactly the old default, 500000 whole units compared in Money units,
    // are reset to 0. BUILDNO + 1 gives each changed row a new version.
    return db.execAffected(
        QStringLiteral("update PENZTARAK set MAXNAPIZARO = 0, BUILDNO = BUILDNO + 1 where MAXNAPIZARO = ?"),
        {qint64(Money::fromWhole(500000).units())});
}

bool WidenDocumentNumbers(Database& db)
{
    if (!db.isSqlite()) {
        return RunScript(db, SchemaScript(db.engine(), QStringLiteral("penzmozgasok_bizonylatszam")), true);
    }
    try {
        RebuildSqliteTable(db, QStringLiteral("PENZMOZGASOK"),
                           SchemaScript(db.engine(), QStringLiteral("penzmozgasok")));
        return true;
    } catch (const DbError&) {
        return false;
    }
}

bool AddRecorderColumn(Database& db)
{
    return RunScript(db, SchemaScript(db.engine(), QStringLiteral("penzmozgasok_felhasznalonev")), true);
}

bool AddSealSequenceColumns(Database& db)
{
    return RunScript(db, SchemaScript(db.engine(), QStringLiteral("penztarpecsetek_sorszam")), true);
}

bool AddUnsealedClosingColumn(Database& db)
{
    return RunScript(db, SchemaScript(db.engine(), QStringLiteral("penztarak_pecsetnelkul")), true);
}

bool CompleteOlderSealRecords(Database& db)
{
    return RunScript(db, SchemaScript(db.engine(), QStringLiteral("pecsetek_regi_adatai")), true);
}

} // namespace kasszel
