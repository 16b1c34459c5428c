/*
 * Gives a test its own data source and runtime context. The constructor wires settings, messages
 * and engine details into the context, and uniqueName and adopt collect database names. The
 * destructor closes the context's connections before dropping those names on PostgreSQL.
 */
#include "scratchdatasource.h"

#include "db/servermaintenance.h"
#include "scratchdatabase.h"

#include <QSysInfo>
#include <QUuid>

namespace kasszel::test {

ScratchDataSource::ScratchDataSource(DbEngine engine)
{
    m_settings = std::make_unique<SettingsStore>(m_dir.filePath(QStringLiteral("settings")));
    m_ctx.settings = m_settings.get();
    m_ctx.messages = &m_messages;
    m_ctx.computerName = QSysInfo::machineHostName().toUpper();
    m_ctx.dataSource.engine = engine;
    if (engine == DbEngine::Sqlite) {
        // SQLite databases go into a "data" subfolder of the scratch folder and are removed with
        // it.
        m_ctx.dataSource.dataFolder = m_dir.filePath(QStringLiteral("data"));
    } else {
        m_ctx.dataSource.login = pgTestLogin();
        // The test server's password is the established one on this "computer".
        m_settings->WriteSetting(SettingScope::Machine, {}, QStringLiteral("SQLPASS"),
                                 m_ctx.dataSource.login.password);
    }
}

ScratchDataSource::~ScratchDataSource()
{
    m_ctx.companyDb.reset();
    m_ctx.systemDb.reset();
    if (m_ctx.dataSource.engine == DbEngine::Postgres) {
        for (const QString& name : std::as_const(m_names)) {
            DropDatabase(m_ctx.dataSource, name);
        }
    }
}

QString ScratchDataSource::uniqueName(const QString& tag)
{
    // There is no separator between the tag and the random part: the tag "a" gives "kv_kasszel_a"
    // followed by 12 hex digits.
    const QString name =
        QStringLiteral("kv_kasszel_%1%2").arg(tag, QUuid::createUuid().toString(QUuid::Id128).left(12));
    m_names << name;
    return name;
}

} // namespace kasszel::test
