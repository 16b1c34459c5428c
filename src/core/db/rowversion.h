#pragma once

#include "database.h"

#include <QString>
#include <QVariantList>

namespace kasszel {

// Optimistic concurrency on rows with a BUILDNO column: an editor keeps the BUILDNO it loaded
// and saves only when the row still has it, raising it by one.
enum class RowVersionResult {
    Ok,      // still the loaded version (saved, or deleted, when that was asked)
    Changed, // another user saved the row meanwhile
    Gone,    // another user deleted the row
};

// Tells whether the row still has the loaded version, without changing anything. Throws DbError
// when the row cannot be read.
RowVersionResult CheckRowVersion(Database& db, const QString& table, qint64 id, int loadedBuildNo);

// One "update <table> set <assignments>, BUILDNO = BUILDNO + 1 where ID = ? and BUILDNO = ?".
// `assignments` is program text such as "MEGNEVEZES = ?, PENZNEM = ?" whose placeholders take
// `values` in order. Throws DbError when the statement fails.
RowVersionResult SaveVersionedRow(Database& db, const QString& table, qint64 id, int loadedBuildNo,
                                  const QString& assignments, const QVariantList& values);

// Deletes the row only when it still has the loaded version. Throws DbError.
RowVersionResult DeleteVersionedRow(Database& db, const QString& table, qint64 id, int loadedBuildNo);

} // namespace kasszel
