/*
 * Helpers for durable file writes: flushing a file's data to disk (on Unix) and renaming one file
 * over another.
 */
#include "durablefile.h"

#include <QFile>
#include <cstdio>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace kasszel {

bool FlushFileToDisk(const QString& path)
{
#ifdef Q_OS_UNIX
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && ::fsync(f.handle()) == 0;
#else
    return QFile::exists(path);
#endif
}

bool RenameOver(const QString& from, const QString& to)
{
    // Success is std::rename returning zero; both paths go through Qt's local file-name encoding.
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

} // namespace kasszel
