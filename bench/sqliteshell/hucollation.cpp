// A collation named "hu_ci" for the sqlite3 shell (.load), which cannot open the statements of
// a company database otherwise: its text columns are declared with the program's Hungarian
// collation. The benchmark's simplest journal statement compares no texts, so byte order
// stands in for it; never use this for anything that sorts or compares names.
#include <sqlite3ext.h>

#include <cstring>

SQLITE_EXTENSION_INIT1

namespace {
int compareBytes(void*, int leftLength, const void* left, int rightLength, const void* right)
{
    const int common = leftLength < rightLength ? leftLength : rightLength;
    const int c = std::memcmp(left, right, std::size_t(common));
    return c != 0 ? c : leftLength - rightLength;
}
} // namespace

extern "C" int sqlite3_hucollation_init(sqlite3* db, char**, const sqlite3_api_routines* api)
{
    SQLITE_EXTENSION_INIT2(api);
    return sqlite3_create_collation(db, "hu_ci", SQLITE_UTF8, nullptr, compareBytes);
}
