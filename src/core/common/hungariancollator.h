#pragma once

#include <QCollator>

namespace kasszel {

// Hungarian order, case-insensitive and accent-sensitive: how names compare everywhere in the
// program (the databases' "hu_ci" collation and lists sorted in memory). One per thread.
QCollator& HungarianCollator();

// The same order as SQLite's "hu_ci" collation callback: two UTF-16 texts in the machine's byte
// order, their lengths in bytes. The program's own connections and the loadable extension
// for the sqlite3 shell both register this one function, so a book sorts, compares and
// checks its indexes alike in either.
int CompareHungarianUtf16(void* unused, int leftBytes, const void* left, int rightBytes, const void* right);

} // namespace kasszel
