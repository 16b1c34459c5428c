/*
 * Reaches the SQLite connection under a Qt connection and registers the collation "hu_ci" and
 * Unicode-aware lower() and upper(). These replace SQLite's own functions, which fold ASCII
 * letters only. Both functions read the argument as UTF-16, change its case through QString and
 * hand back a copy.
 */
#include "sqlitefunctions.h"

#include "common/hungariancollator.h"

#include <QSqlDriver>
#include <QVariant>
#include <sqlite3.h>

namespace kasszel {

namespace {
void unicodeLower(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // A NULL argument or a wrong argument count gives NULL.
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* text = static_cast<const char16_t*>(sqlite3_value_text16(argv[0]));
    // The size comes in bytes and is halved to UTF-16 units: "Á" is 2 bytes, so 1 unit.
    const int bytes = sqlite3_value_bytes16(argv[0]);
    const QString lowered = QString::fromUtf16(text, bytes / 2).toLower();
    // SQLITE_TRANSIENT makes SQLite copy the text, since `lowered` is destroyed on return.
    sqlite3_result_text16(ctx, lowered.utf16(), int(lowered.size() * 2), SQLITE_TRANSIENT);
}
} // namespace

sqlite3* SqliteHandle(const QSqlDatabase& db)
{
    const QVariant v = db.driver()->handle();
    // The type name is checked so that another driver's handle is never cast to sqlite3*.
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0) {
        return nullptr;
    }
    return *static_cast<sqlite3* const*>(v.data());
}

void registerSqliteFunctions(const QSqlDatabase& db)
{
    sqlite3* handle = SqliteHandle(db);
    // Connections of other engines are left unchanged.
    if (!handle) {
        return;
    }
    sqlite3_create_collation(handle, "hu_ci", SQLITE_UTF16, nullptr, &CompareHungarianUtf16);
    // A one-argument "lower" on this connection takes the place of the built-in one. Being
    // deterministic lets it be used in indexes.
    sqlite3_create_function(handle, "lower", 1, SQLITE_UTF16 | SQLITE_DETERMINISTIC, nullptr, &unicodeLower,
                            nullptr, nullptr);
    sqlite3_create_function(
        handle, "upper", 1, SQLITE_UTF16 | SQLITE_DETERMINISTIC, nullptr,
        [](sqlite3_context* ctx, int argc, sqlite3_value** argv) {
            if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
                sqlite3_result_null(ctx);
                return;
            }
            const auto* t = static_cast<const char16_t*>(sqlite3_value_text16(argv[0]));
            const QString up = QString::fromUtf16(t, sqlite3_value_bytes16(argv[0]) / 2).toUpper();
            sqlite3_result_text16(ctx, up.utf16(), int(up.size() * 2), SQLITE_TRANSIENT);
        },
        nullptr, nullptr);
}

} // namespace kasszel
