#pragma once

#include "backupinfo.h"
#include "tableshape.h"

#include "db/datasource.h"

#include <QMap>
#include <functional>

namespace kasszel {

class SqliteFile;

// Rows copied so far and in all, for a progress bar.
using RowProgress = std::function<void(qint64 done, qint64 total)>;

// The table inside every backup file that says what it holds, so the file tells by itself
// whether it is a backup of this program and whether it is whole.
inline const QString kBackupMetaTable = QStringLiteral("MENTESINFO");

struct BackupContent {
    QString programType;
    QString programVersion;
    QString databaseName;
    QString companyName;
    bool systemDatabase = false;
    QString backupId;
    QList<TableShape> tables;        // in the backup's order
    QMap<QString, qint64> rowCounts; // by table

    qint64 totalRows() const
    {
        qint64 total = 0;
        for (qint64 n : rowCounts) {
            total += n;
        }
        return total;
    }
};

// Writes one consistent snapshot of a database of the data source to `path`, with its
// information file beside it. The data go to "<path>.tmp" first; only after the copy's
// integrity check and row counts equal to the source's are the file and then its information
// file renamed over their final names, so a backup cut short never leaves a damaged file
// under a backup's name nor replaces an older good one. `info` gives the information file's
// text; its ID, checksum and versions are filled in here. Throws DbError with a Hungarian
// message; the temporary files are gone then.
BackupInfo WriteBackup(const DataSource& source, const QString& databaseName, BackupInfo info,
                       const QString& path, const RowProgress& progress = {});

// A backup cut short after its file took its name but before its information file did: the
// information file takes its name too, so the complete pair is the named one again.
void FinishHalfRenamedBackup(const QString& path);

// The backup's temporary name while it is written.
QString BackupTempPath(const QString& path);

// BLAKE2b-256 of the file's bytes in hex; empty when it cannot be read.
QString FileChecksum(const QString& path);

// What the backup file says about itself; throws DbError when it has no readable meta table.
BackupContent ReadBackupContent(SqliteFile& file);

} // namespace kasszel
