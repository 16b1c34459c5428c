#pragma once

#include "common/messages.h"
#include "context/runtimecontext.h"
#include "scratchdatabase.h"
#include "settings/settingsstore.h"

#include <QTemporaryDir>
#include <memory>

namespace kasszel::test {

// A fresh system database (tables and the administrator seeded) with a runtime context
// around it: scripted messages, settings in a folder of their own, logged in as the
// administrator (ID 1). `other()` is a second connection, as another workstation sees it.
// Company databases made through the context's data source land beside the system database
// (SQLite) or on the test server (PostgreSQL).
class SystemFixture {
  public:
    explicit SystemFixture(DbEngine engine);

    RuntimeContext& ctx() { return m_ctx; }
    ScriptedMessages& messages() { return m_messages; }
    SettingsStore& settings() { return *m_settings; }
    Database& db() { return *m_ctx.systemDb; }
    Database& other() { return m_scratch.db(); }
    DbEngine engine() const { return m_scratch.engine(); }
    QString databaseName() const { return m_scratch.databaseName(); }

    // Inserts an account with a hashed password; returns its ID.
    int addUser(const QString& login, const QString& fullName, const QString& password = QString());
    // Inserts a company row only (no database); returns its ID.
    int addCompany(const QString& name, const QString& databaseName = QString());
    void deny(int userId, int companyId, const QString& code);
    // The codes stored for the pair, in row order.
    QStringList deniedCodes(int userId, int companyId);
    int rightsRows(const QString& condition = QStringLiteral("1 = 1"), const QVariantList& values = {});
    // Makes the account the current user of the context.
    void loginAs(int userId);

  private:
    ScratchDatabase m_scratch;
    QTemporaryDir m_settingsDir;
    std::unique_ptr<SettingsStore> m_settings;
    ScriptedMessages m_messages;
    RuntimeContext m_ctx;
};

} // namespace kasszel::test
