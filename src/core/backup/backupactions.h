#pragma once

#include "backupanswer.h"

#include "common/actionanswer.h"

namespace kasszel {

struct RuntimeContext;

// The company list's "Mentés" and "Visszatöltés" and kasszel-cli backup|restore: one door per
// action, the same for the window and the tool. A plan checks the rights and the company and
// says what to confirm and which file to ask for; with the file the work follows (a restore's
// file checked first). The caller asks, shows the dialogs and says the answers: nothing here
// talks to the user.

// Who may back up and restore a company or the whole system: an administrator only.
ActionAnswer CheckBackup(const RuntimeContext& ctx);
ActionAnswer CheckRestore(const RuntimeContext& ctx);

BackupPlan PlanCompanyBackup(RuntimeContext& ctx, int companyId);
BackupPlan PlanSystemBackup(RuntimeContext& ctx);
BackupPlan PlanCompanyRestore(RuntimeContext& ctx, int companyId);
// A missing or lost system database has no accounts to log in with: restoring it is then
// allowed to whoever reaches the data (the data folder's or the server login's rights decide).
BackupPlan PlanSystemRestore(RuntimeContext& ctx);
// The tool's restore into the company of a given name (made when it does not exist).
BackupPlan PlanNamedRestore(RuntimeContext& ctx);

// The folder of the file a dialog gave, offered by the next one.
void RememberBackupFolder(RuntimeContext& ctx, const QString& file);

// The work of an allowed plan; a refused plan answers its refusal.
BackupAnswer BackUpCompany(RuntimeContext& ctx, const BackupPlan& plan, const QString& file,
                           const BackupProgress& progress = {});
BackupAnswer BackUpSystem(RuntimeContext& ctx, const BackupPlan& plan, const QString& file,
                          const BackupProgress& progress = {});

// A restore's file checked against its plan before anything is replaced.
RestoreCheck CheckCompanyRestore(RuntimeContext& ctx, const BackupPlan& plan, const QString& file,
                                 const BackupProgress& progress = {});
// `name` empty: the backup's own company name.
RestoreCheck CheckNamedRestore(RuntimeContext& ctx, const BackupPlan& plan, const QString& file,
                               const QString& name, const BackupProgress& progress = {});
RestoreCheck CheckSystemRestore(RuntimeContext& ctx, const BackupPlan& plan, const QString& file,
                                const BackupProgress& progress = {});

// The restore of a check that was not refused (its questions answered Yes).
BackupAnswer RestoreCompany(RuntimeContext& ctx, const RestoreCheck& check,
                            const BackupProgress& progress = {});
BackupAnswer RestoreSystem(RuntimeContext& ctx, const RestoreCheck& check,
                           const BackupProgress& progress = {});

} // namespace kasszel
