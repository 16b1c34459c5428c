/*
 * Small file and folder helpers: safe file names, path splitting, cleanup, and creation of
 * owner-only folders and files.
 */
#include "filehelpers.h"

#include "hungarianformat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace kasszel {

QString CleanFileName(const QString& text)
{
    static const QString forbidden = QStringLiteral("\"\\/|><:*?");
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        // Character 31 is the unit separator, dropped like the tab.
        if (c == QLatin1Char('\t') || c.unicode() == 31) {
            continue;
        }
        out += forbidden.contains(c) ? QLatin1Char('_') : c;
    }
    return out;
}

QString FolderOf(const QString& path)
{
    // The later of either separator wins: "C:\a/b.txt" gives "C:\a/".
    const qsizetype i = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return i < 0 ? QString() : path.left(i + 1);
}

QString DateDigits(const QDate& date)
{
    const QString formatted = FormatDate(date);
    QString digits;
    for (QChar c : formatted) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits += c;
        }
    }
    return digits;
}

void DeleteFileIfExists(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists() && !info.isDir()) {
        QFile::remove(path);
    }
}

bool DirectoryExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

QString TempFolder(const QString& programFolder)
{
    const QFileInfo temp(QDir::tempPath());
    if (temp.isDir() && temp.isReadable()) {
        return temp.absoluteFilePath();
    }
    return programFolder;
}

bool MakePrivateFolder(const QString& path)
{
    const QString absolute = QDir(path).absolutePath();
    if (QFileInfo(absolute).isDir()) {
        return true;
    }
    const QString parent = QFileInfo(absolute).path();
    // Recursion goes up until a folder that exists, or the root whose parent is itself; only the
    // folders made here get owner-only rights, existing ones keep theirs.
    if (parent != absolute && !MakePrivateFolder(parent)) {
        return false;
    }
    // A failed mkdir still counts as success when the folder exists by then, for example made by
    // another process meanwhile.
    return QDir().mkdir(absolute, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner) ||
           QFileInfo(absolute).isDir();
}

bool CreatePrivateFile(const QString& path)
{
    QFile file(path);
    // NewOnly makes the open fail on an existing file; the file is closed again when `file` goes
    // out of scope, leaving it empty.
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                     QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace kasszel
