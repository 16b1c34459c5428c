#pragma once

#include <QString>

namespace kasszel {

// Puts the file's bytes on the disk before the file takes a name that others rely on; false
// when the system says it could not (a full or failing disk), so the caller does not report
// a file as safe that is not.
bool FlushFileToDisk(const QString& path);

// Puts the folder's entries (names given by renames) on the disk; false when it could not.
bool FlushFolderToDisk(const QString& folder);

// Gives the file its final name in one step, replacing a file of that name.
bool RenameOver(const QString& from, const QString& to);

} // namespace kasszel
