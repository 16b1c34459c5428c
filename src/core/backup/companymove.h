#pragma once

#include "backupanswer.h"
#include "companybackup.h"

namespace kasszel {

// Moves a company to another data source (the embedded engine to a PostgreSQL server or
// back): a backup of the source, restored on the other side and compared with the source
// (rows of every table, every register's balance and last voucher numbers) before it takes
// its place there and is listed in the target's company list. The source stays as it was.
// `target` has its system database open.

// The move of a company whose plan (PlanCompanyBackup: an administrator's, of a company that
// exists) allows it, checked against the target: the question when the target already has a
// company of that name, whose data the move would replace.
struct CompanyMove {
    ActionAnswer answer;
    int companyId = 0;
    QString name;
    QString databaseName;
    int existingId = 0; // the target's company of that name
    QString targetDatabase;
    QList<Question> questions;
};
CompanyMove CheckCompanyMove(RuntimeContext& source, const BackupPlan& plan, RuntimeContext& target);

// The move, its questions answered Yes; the answer's companyId is the company's ID on the
// target. A failed move leaves the target as it was.
BackupAnswer MoveCompany(RuntimeContext& source, const CompanyMove& move, RuntimeContext& target,
                         const BackupProgress& progress = {});

} // namespace kasszel
