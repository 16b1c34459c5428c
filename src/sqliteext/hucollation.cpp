// The program's "hu_ci" collation as a loadable extension of the sqlite3 shell (and of any
// other SQLite tool), so that a book can be read, sorted and checked outside the program:
//   sqlite3 kv_kasszel_pelda.sqlite '.load /usr/lib/x86_64-linux-gnu/kasszel/hucollation' \
//       'pragma integrity_check'
// It registers the very comparison the program registers on its own connections.
#include "common/hungariancollator.h"

#include <sqlite3ext.h>

SQLITE_EXTENSION_INIT1

extern "C" Q_DECL_EXPORT int sqlite3_hucollation_init(sqlite3* db, char**, const sqlite3_api_routines* api)
{
    SQLITE_EXTENSION_INIT2(api);
    return sqlite3_create_collation(db, "hu_ci", SQLITE_UTF16, nullptr, &kasszel::CompareHungarianUtf16);
}
