#pragma once

#include <QDate>
#include <QString>

namespace kasszel {

// A text made safe as one file name: each of " \ / | > < : * ? becomes "_", tabs and the
// unit separator (character 31) are dropped ("a|b<c>:d" -> "a_b_c__d").
QString CleanFileName(const QString& text);

// The path up to and including its last folder separator, empty when it has none. Both "\"
// and "/" count: stored paths may come from Windows and the program also runs on Linux.
QString FolderOf(const QString& path);

// The date as the program shows it with everything but the digits removed, for file names
// (2024.01.31. -> "20240131").
QString DateDigits(const QDate& date);

// Deletes the file when it exists; a failure is deliberately ignored (callers only tidy up).
void DeleteFileIfExists(const QString& path);

// Makes the folder with any missing parents; the folders made here are open to the owner only
// (cash data and password hashes live in them). False when it cannot be made.
bool MakePrivateFolder(const QString& path);
// Creates an empty file that only its owner may read and write; false when it already exists
// or cannot be made.
bool CreatePrivateFile(const QString& path);

// True when the path exists and is a folder.
bool DirectoryExists(const QString& path);

// The system's temporary folder, or the program folder when that cannot be used.
QString TempFolder(const QString& programFolder);

} // namespace kasszel
