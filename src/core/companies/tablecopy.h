#pragma once

#include "common/messages.h"
#include "common/statuscallback.h"
#include "db/database.h"

#include <QString>

namespace kasszel {

// One table taken over from another company's database into a new company's.
struct TableCopyPlan {
    QString table;     // upper-case table name, as the messages show it
    QString keyColumn; // kept with its values (gaps included); empty: the rows
                       // get new IDs
    QString caption;   // the check box caption, for the progress and error texts
};

// Empties the target table and fills it with the source rows: every column of
// the same name, BUILDNO reset to 0. The two tables must have the same columns.
// On failure the warning of the failing step has been shown and the target
// table is left empty.
bool CopyCompanyTable(Database& source, Database& target, const TableCopyPlan& plan,
                      MessageInterface& messages, const StatusCallback& status = {});

// Empties a table and restarts its ID numbering at 1 on either engine.
void TruncateTable(Database& db, const QString& table);

} // namespace kasszel
