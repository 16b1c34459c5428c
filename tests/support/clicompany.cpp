#include "clicompany.h"

#include "users/passwordhash.h"

#include <QDir>

namespace kasszel::test {

bool CliCompany::init(const QString& companyName, QString* error)
{
    const CliResult r = run({QStringLiteral("init"), QStringLiteral("--company"), companyName}, QString());
    if (r.exitCode != 0) {
        *error = r.err;
        return false;
    }
    return true;
}

CliResult CliCompany::run(QStringList args, const QString& login, const QString& password)
{
    QProcessEnvironment env;
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("settings")));
    env.insert(QStringLiteral("KASSZEL_PASSWORD"), password);
    // No regional settings: the tool formats dates and amounts the Hungarian way.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    args << QStringLiteral("--data") << m_dir.path();
    if (!login.isEmpty()) {
        args << QStringLiteral("--login") << login;
    }
    return runCli(args, env);
}

std::unique_ptr<Database> CliCompany::systemDb()
{
    return Database::openSqlite(m_dir.filePath(QStringLiteral("kv_kasszel_rendszer.sqlite")), false);
}

std::unique_ptr<Database> CliCompany::companyDb()
{
    const QStringList files = QDir(m_dir.path()).entryList({QStringLiteral("kv_kasszel_*.sqlite")});
    for (const QString& f : files) {
        if (f != QLatin1String("kv_kasszel_rendszer.sqlite")) {
            return Database::openSqlite(m_dir.filePath(f), false);
        }
    }
    return nullptr;
}

qint64 CliCompany::addUser(const QString& login, const QString& password, const QString& fullName,
                           const QStringList& deniedCodes)
{
    auto system = systemDb();
    const qint64 id = system->insertReturningId(
        QStringLiteral("insert into felhasznalok (loginname, password, fullname) values (?, ?, ?)"),
        {login, HashPassword(password), fullName});
    const int companyId = system->scalar(QStringLiteral("select min(id) from cegek")).toInt();
    for (const QString& code : deniedCodes) {
        system->exec(
            QStringLiteral(
                "insert into jogosultsagok (cegid, felhasznaloid, letiltottfunkcio) values (?, ?, ?)"),
            {companyId, id, code});
    }
    return id;
}

} // namespace kasszel::test
