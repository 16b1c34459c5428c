#pragma once

#include "systemfixture.h"

#include <QMap>
#include <QStringList>
#include <QTemporaryDir>

namespace kasszel::test {

// A system database with companies whose databases are made on the same data source under
// names of this test's own (dropped at the end), a scratch folder for backup files, and
// sample data that reach every column type and the awkward texts.
class BackupFixture {
  public:
    explicit BackupFixture(DbEngine engine);
    ~BackupFixture();

    SystemFixture& system() { return m_system; }
    RuntimeContext& ctx() { return m_system.ctx(); }
    ScriptedMessages& messages() { return m_system.messages(); }
    QString folder() const { return m_files.path(); }
    QString file(const QString& name) const { return m_files.filePath(name); }

    // A company with its row, database and schema ("Főpénztár" seeded); its ID.
    int addCompany(const QString& name);
    QString databaseOf(int companyId);
    std::unique_ptr<Database> open(int companyId);
    // A database name the test uses: dropped at the end.
    QString uniqueName(const QString& tag);
    void adopt(const QString& databaseName) { m_names << databaseName; }

    // Vouchers with accents, quotes, tabs, line breaks and backslashes, NULL texts, a foreign
    // rate, settings rows, and a seal over the first days.
    static void fillSample(Database& db);

  private:
    SystemFixture m_system;
    QTemporaryDir m_files;
    QStringList m_names;
};

// Every table's rows as text in a stable order, written the same way on both engines.
QMap<QString, QStringList> DumpTables(Database& db);

} // namespace kasszel::test
