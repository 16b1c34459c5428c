#pragma once

#include "backupfile.h"
#include "databaserestore.h"

#include "common/messages.h"
#include "common/statuscallback.h"
#include "context/runtimecontext.h"

#include <QString>

namespace kasszel {

namespace backupmessages {
inline const QString cancelled = QStringLiteral("Mentési folyamat megszakítva!");
inline const QString restoreCancelled = QStringLiteral("Visszatöltési folyamat megszakítva!");
inline const QString done = QStringLiteral("A mentés sikeresen befejeződött!");
inline const QString restored = QStringLiteral("A visszatöltés sikeresen befejeződött!");
inline const QString restart =
    QStringLiteral("A visszatöltés után a program azonnali újraindítása szükséges!");
inline const QString timeNotSaved = QStringLiteral("A mentés időpontjának elmentése nem sikerült!");
inline const QString systemStopped = QStringLiteral(
    "A felmerült hiba miatt a mentési folyamat meg lett szakítva!\rHárítsa el a problémát, majd "
    "indítsa el újra a teljes rendszer lementését!");
} // namespace backupmessages

// The file dialogs of backup and restore: the window shows them, tests answer them. An empty
// answer is a cancel.
class BackupFileChooser {
  public:
    virtual ~BackupFileChooser() = default;
    virtual QString saveFile(const QString& title, const QString& folder, const QString& proposedName,
                             const QString& filter, const QString& defaultSuffix) = 0;
    virtual QString openFile(const QString& title, const QString& folder, const QString& filter,
                             const QString& defaultSuffix) = 0;
};

// Where a long backup or restore says how far it is: the step's text and the rows copied.
struct BackupProgress {
    StatusCallback status;
    RowProgress rows;
};

// Backup and restore of one company or of the whole system from the company list, and the
// same without dialogs for the command-line tool and the automatic backup.
class CompanyBackup {
  public:
    CompanyBackup(RuntimeContext& ctx, MessageInterface& messages, BackupProgress progress = {})
        : m_ctx(ctx), m_messages(messages), m_progress(std::move(progress))
    {
    }

    enum class Outcome { Failed, Done, RestartNeeded };

    // One company's backup to `file` with its information file; on success CEGEK.UTOLSOMENTES
    // is set. Automatic mode shows nothing. False when it failed (after the warning in manual mode).
    bool backupCompany(int companyId, const QString& file, bool automatic = false);
    // The system database to `file` and every company beside it, named with the day's date.
    bool backupSystem(const QString& file);

    // The company list's menu items: question, file dialog, the work, the closing notice.
    bool manualCompanyBackup(int companyId, BackupFileChooser& files);
    bool manualSystemBackup(BackupFileChooser& files);
    Outcome manualCompanyRestore(int companyId, BackupFileChooser& files);
    Outcome manualSystemRestore(BackupFileChooser& files);

    // A company backup into the company's database. With `askOtherName`, a backup of another
    // company asks first.
    Outcome restoreCompany(int companyId, const QString& file, bool askOtherName);
    // A company backup into the company of that name (the backup's own name when empty),
    // which is made when it does not exist. The company's ID, 0 when it failed.
    int restoreCompanyNamed(const QString& file, const QString& name);
    // The system database and every company of a system backup; the companies that the restored
    // list does not hold are removed.
    Outcome restoreSystem(const QString& file);

    // What a restore would replace or remove, one line each, so that it can be confirmed before
    // anything is touched; an empty list when it replaces nothing (a new company). Nothing when
    // the backup is refused (after the warning).
    std::optional<QStringList> companyRestoreReplaces(const QString& file, const QString& name);
    std::optional<QStringList> systemRestoreReplaces(const QString& file);

  private:
    struct Company {
        int id = 0;
        QString name;
        QString databaseName;
    };
    std::optional<Company> company(int companyId);
    QString folderSetting() const;
    void storeFolder(const QString& file);
    // The file dialog's answer, its folder stored for next time; empty after the cancel warning.
    QString chooseBackupFile(BackupFileChooser& files, const QString& proposedName, const QString& filter,
                             const QString& suffix);
    QString chooseRestoreFile(BackupFileChooser& files, const QString& filter, const QString& suffix);
    std::optional<CheckedBackup> check(const QString& file);
    // Removes those of `files` (and their information files) that no system backup in `folder`
    // names any more: the companies of a system backup that was just written over.
    void removeUnnamedCompanyFiles(const QString& folder, const QStringList& files);
    // The company backup and the name it goes under; nothing after the warning.
    std::optional<CheckedBackup> checkCompanyBackup(const QString& file);
    // The system backup and its company backups; nothing after the warning.
    std::optional<std::pair<CheckedBackup, QList<CheckedBackup>>> checkSystemBackup(const QString& file);
    bool restoreInto(const Company& target, const CheckedBackup& backup);
    void warnRestoreFailed(const QString& file, const QString& reason);
    // Checks the seals of every register of a restored book and warns of any mismatch, before
    // anyone works on it.
    void warnSealMismatch(const QString& databaseName, const QString& companyName);
    void status(const QString& text);
    // After a manual backup of an embedded company whose file holds much unused room (free
    // pages and the write-ahead log), offers to compact it.
    void offerOptimisation(const QString& databaseName);
    static constexpr qint64 kOptimiseAboveBytes = qint64(300) * 1024 * 1024;

    RuntimeContext& m_ctx;
    MessageInterface& m_messages;
    BackupProgress m_progress;
};

} // namespace kasszel
