#pragma once

#include "backup/backupinfo.h"
#include "scratchdatasource.h"

#include <QMap>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

namespace kasszel::test {

// A data source of its own with a system database (the administrator logged in) and companies
// whose databases are made there under names of this test's own (dropped at the end), a
// scratch folder for backup files, and sample data that reach every column type and the
// awkward texts. Only the context's connection holds the system database, as in the program.
class BackupFixture {
  public:
    explicit BackupFixture(DbEngine engine);
    ~BackupFixture();

    RuntimeContext& ctx() { return m_source.context(); }
    ScriptedMessages& messages() { return m_source.messages(); }
    QString folder() const { return m_files.path(); }
    QString file(const QString& name) const { return m_files.filePath(name); }

    // A company with its row, database and schema ("Főpénztár" seeded); its ID.
    int addCompany(const QString& name);
    // Only the company's row.
    int addCompanyRow(const QString& name, const QString& databaseName);
    int addUser(const QString& login, const QString& fullName);
    void loginAs(int userId);
    QString databaseOf(int companyId);
    std::unique_ptr<Database> open(int companyId);
    // A database name the test uses: dropped at the end.
    QString uniqueName(const QString& tag);

    // Vouchers with accents, quotes, tabs, line breaks and backslashes, NULL texts, a foreign
    // rate, settings rows, and a seal over the first days.
    static void fillSample(Database& db);

  private:
    ScratchDataSource m_source;
    QTemporaryDir m_files;
};

// Every table's rows as text in a stable order, written the same way on both engines.
QMap<QString, QStringList> DumpTables(Database& db);

// A book just restored by the program, as DumpTables shows it less the row the restore wrote in
// each register's history; empty (with a warning) when a register has no such row or several.
QMap<QString, QStringList> DumpRestoredTables(Database& db);

// Rewrites the information file's checksum after a test changed the backup on purpose (`change`
// may alter the information too), as an older program's backup or a forger would.
void ResealBackupInfo(const QString& file, const std::function<void(BackupInfo&)>& change = {});

} // namespace kasszel::test
