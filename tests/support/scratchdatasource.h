#pragma once

#include "common/messages.h"
#include "context/runtimecontext.h"
#include "settings/settingsstore.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace kasszel::test {

// A data source of its own on the chosen engine (an empty folder, or the PostgreSQL test
// server) with a runtime context around it: settings in a scratch folder, scripted messages.
// Databases named through uniqueName() are dropped at the end.
class ScratchDataSource {
  public:
    explicit ScratchDataSource(DbEngine engine);
    ~ScratchDataSource();

    RuntimeContext& context() { return m_ctx; }
    DataSource& source() { return m_ctx.dataSource; }
    SettingsStore& settings() { return *m_settings; }
    ScriptedMessages& messages() { return m_messages; }
    // A scratch folder beside the data (settings live in its "settings" subfolder).
    QString folder() const { return m_dir.path(); }

    // "kv_kasszel_" + tag + a random part; dropped again at the end.
    QString uniqueName(const QString& tag = QStringLiteral("t"));
    // Names that the code under test makes (company databases): dropped at the end too.
    void adopt(const QString& databaseName) { m_names << databaseName; }

  private:
    QTemporaryDir m_dir;
    std::unique_ptr<SettingsStore> m_settings;
    ScriptedMessages m_messages;
    RuntimeContext m_ctx;
    QStringList m_names;
};

} // namespace kasszel::test
