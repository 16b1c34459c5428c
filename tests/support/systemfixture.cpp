/*
 * Builds a system database with its schema and a runtime context that uses a second connection to
 * it. Helpers insert users, companies and denied rights and read them back. The constructor ends
 * by logging in as ID 1, so the schema must seed that account.
 */
#include "systemfixture.h"

#include "companies/companydatabases.h"
#include "db/systemschema.h"
#include "users/passwordhash.h"

#include <QTest>

namespace kasszel::test {

SystemFixture::SystemFixture(DbEngine engine) : m_scratch(engine, QStringLiteral("sys"))
{
    m_settings = std::make_unique<SettingsStore>(m_settingsDir.path());
    // The schema is made over the scratch database's own connection. On failure the shown message
    // texts, joined with "|", go into the fatal message.
    if (!EnsureSystemSchema(m_scratch.db(), m_messages)) {
        qFatal("system schema could not be created: %s",
               qPrintable(m_messages.texts().join(QLatin1Char('|'))));
    }
    m_ctx.settings = m_settings.get();
    m_ctx.messages = &m_messages;
    m_ctx.dataSource.engine = engine;
    // On PostgreSQL the scratch folder is empty, so dataFolder is empty too.
    m_ctx.dataSource.dataFolder = m_scratch.folder();
    m_ctx.computerName = QStringLiteral("KASSZELTESZT");
    if (engine == DbEngine::Postgres) {
        m_ctx.dataSource.login = pgTestLogin();
        // The test server's password counts as the one established on this computer.
        m_settings->WriteSetting(SettingScope::Machine, {}, QStringLiteral("SQLPASS"),
                                 m_ctx.dataSource.login.password);
    }
    // The context works on a connection of its own, so db() and other() are two sessions on the
    // same database.
    m_ctx.systemDb = m_scratch.openAnother();
    loginAs(1);
}

int SystemFixture::addUser(const QString& login, const QString& fullName, const QString& password)
{
    return int(db().insertReturningId(
        QStringLiteral("insert into felhasznalok (loginname, password, fullname) values (?, ?, ?)"),
        {login, HashPassword(password), fullName}));
}

int SystemFixture::addCompany(const QString& name, const QString& databaseName)
{
    // qHash returns an unsigned value, so the default name is "kv_kasszel_t" plus digits. The same
    // company name gives the same name within one run.
    const QString dbName =
        databaseName.isEmpty() ? QStringLiteral("kv_kasszel_t%1").arg(qHash(name)) : databaseName;
    return InsertCompanyRow(db(), name, dbName);
}

void SystemFixture::deny(int userId, int companyId, const QString& code)
{
    // This is a plain insert, so denying the same code twice stores two rows.
    db().exec(
        QStringLiteral("insert into jogosultsagok (cegid, felhasznaloid, letiltottfunkcio) values (?, ?, ?)"),
        {companyId, userId, code});
}

QStringList SystemFixture::deniedCodes(int userId, int companyId)
{
    QSqlQuery q =
        db().exec(QStringLiteral("select letiltottfunkcio from jogosultsagok where felhasznaloid = ? and "
                                 "cegid = ? order by id"),
                  {userId, companyId});
    QStringList out;
    while (q.next()) {
        out << q.value(0).toString();
    }
    return out;
}

int SystemFixture::rightsRows(const QString& condition, const QVariantList& values)
{
    // The condition is pasted into the SQL, and its ? marks take the values. rightsRows("cegid =
    // ?", {5}) counts the rows of company 5, and the default counts all rows.
    return db()
        .scalar(QStringLiteral("select count(*) from jogosultsagok where ") + condition, values)
        .toInt();
}

void SystemFixture::loginAs(int userId)
{
    QSqlQuery q =
        db().exec(QStringLiteral("select loginname, fullname from felhasznalok where id = ?"), {userId});
    if (!q.next()) {
        qFatal("no user %d", userId);
    }
    m_ctx.currentUserId = userId;
    m_ctx.currentLoginName = q.value(0).toString();
    m_ctx.currentFullName = q.value(1).toString();
}

} // namespace kasszel::test
