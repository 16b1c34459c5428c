#pragma once

#include "backupanswer.h"

#include "companies/companylist.h"
#include "context/runtimecontext.h"

#include <QString>

namespace kasszel {

// The work of backing up and restoring one company or the whole system, without rights and
// without a word to the user: each step answers what happened (backupactions.h holds the
// user's actions, which check the rights and go through here; the automatic backup and a
// company's move use it directly).
class CompanyBackup {
  public:
    explicit CompanyBackup(RuntimeContext& ctx, BackupProgress progress = {})
        : m_ctx(ctx), m_progress(std::move(progress))
    {
    }

    // One company's backup to `file` with its information file; on success CEGEK.UTOLSOMENTES
    // is set and, for an embedded company with much unused room, its database is offered
    // for compacting.
    BackupAnswer backupCompany(int companyId, const QString& file);
    // The system database to `file` and every company beside it, named with the day's date.
    BackupAnswer backupSystem(const QString& file);

    // A company backup to go into the company `companyId`; a backup of another company is
    // asked about.
    RestoreCheck checkCompanyRestore(int companyId, const QString& file);
    // A company backup to go into the company of that name (the backup's own name when empty),
    // made when it does not exist.
    RestoreCheck checkNamedRestore(const QString& file, const QString& name);
    // A system backup and every company backup it names.
    RestoreCheck checkSystemRestore(const QString& file);

    // A checked company backup into its company (listed first when new).
    BackupAnswer restoreCompany(const RestoreCheck& check);
    // The system database and every company of a checked system backup, all or none; the
    // companies that the restored list does not hold are removed.
    BackupAnswer restoreSystem(const RestoreCheck& check);

  private:
    // The file checked, with its note; the restoring login set.
    RestoreCheck check(const QString& file);
    // As check(), refused when it holds a system database.
    RestoreCheck checkCompanyFile(const QString& file);
    // Removes those of `files` (and their information files) that no system backup in `folder`
    // names any more: the companies of a system backup that was just written over.
    void removeUnnamedCompanyFiles(const QString& folder, const QStringList& files);
    // The restore into `target`; refused with the failure's text.
    BackupAnswer restoreInto(const CompanyRow& target, const CheckedBackup& backup);
    // The seals of every register of a restored book, a warning when any does not match.
    std::optional<Notice> sealMismatch(const QString& databaseName, const QString& companyName);
    // What a system restore of `companies` replaces and removes, a line each.
    QStringList systemReplaces(const QList<CheckedBackup>& companies);
    void status(const QString& text);

    RuntimeContext& m_ctx;
    BackupProgress m_progress;
};

// The "why it failed" text of a restore of `file`.
QString RestoreFailedText(const QString& file, const QString& reason);

} // namespace kasszel
