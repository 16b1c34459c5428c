/*
 * On Unix the flushes call fsync on the file or folder; elsewhere they only report whether the
 * path exists.
 */
#include "durablefile.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace kasszel {

bool FlushFileToDisk(const QString& path)
{
#ifdef Q_OS_UNIX
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && ::fsync(f.handle()) == 0;
#else
    // No flush is done here; only whether the file exists is reported.
    return QFile::exists(path);
#endif
}

bool FlushFolderToDisk(const QString& folder)
{
#ifdef Q_OS_UNIX
    // A folder is opened read-only as a directory so that fsync can put its entries on disk.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) {
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
#else
    return QFileInfo::exists(folder);
#endif
}

bool RenameOver(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

} // namespace kasszel
