#include "ensuredatabase.h"

#include "common/filehelpers.h"
#include "db/accentcheck.h"
#include "db/connectionkeys.h"
#include "db/databasenames.h"
#include "db/datasourceresolver.h"
#include "db/localserver.h"
#include "db/lostsystemdatabase.h"
#include "db/restoreswitch.h"
#include "db/servererror.h"
#include "db/servermaintenance.h"
#include "db/systemschema.h"
#include "settings/settingkeys.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <utility>

namespace kasszel {

namespace {
// A refused login answers at once; longer than this (a day's 10/100000) means no server answered.
constexpr qint64 kUnreachableAfterMs = 8640;

// One connection attempt; the server's words of a failure go to `why`.
std::unique_ptr<Database> tryServer(const ServerLogin& login, QString* why)
{
    try {
        return OpenServerConnection(login);
    } catch (const DbError& e) {
        *why = e.driverText();
        return nullptr;
    }
}

void warnConnection(RuntimeContext& ctx, const QString& name)
{
    ctx.messages->showWarning(
        name.compare(kSystemDatabaseName, Qt::CaseInsensitive) == 0
            ? QStringLiteral("Nem sikerült a kapcsolódás a rendszeradatbázishoz (%1)!").arg(name)
            : QStringLiteral("Nem sikerült a kapcsolódás az adatbázishoz (%1)!").arg(name));
}

void warnCreation(RuntimeContext& ctx, const QString& kind)
{
    ctx.messages->showWarning(QStringLiteral("Nem sikerült a %1 létrehozása!").arg(kind));
}

bool askDrop(RuntimeContext& ctx, const QString& name)
{
    return ctx.messages->askYes(QStringLiteral("Biztos benne, hogy törölni kívánja ezt az adatbázist: %1\r"
                                               "(Az adatbázisban lévő összes adat el fog veszni!)")
                                    .arg(name),
                                captions::attention, MessageInterface::Answer::No);
}

std::unique_ptr<Database> accepted(RuntimeContext& ctx, std::unique_ptr<Database> db)
{
    if (!CheckAccents(*db, *ctx.settings, *ctx.messages)) {
        return nullptr;
    }
    return db;
}

// Side files of a database whose main file is gone: a new database beside them would take
// them for its own, and the write-ahead log may hold committed data. They are never deleted;
// the creation stops and says where they are. True when there are none.
bool noLeftovers(RuntimeContext& ctx, const QString& path)
{
    QStringList leftovers;
    for (const QString& suffix : {QStringLiteral("-wal"), QStringLiteral("-journal")}) {
        if (QFileInfo::exists(path + suffix)) {
            leftovers << QDir::toNativeSeparators(path + suffix);
        }
    }
    if (leftovers.isEmpty()) {
        return true;
    }
    ctx.messages->showWarning(
        QStringLiteral("Az adatbázis fájlja (%1) hiányzik, de a naplófájlja megvan:\r\r")
            .arg(QDir::toNativeSeparators(path)) +
        leftovers.join(QLatin1Char('\r')) +
        QStringLiteral("\r\rA naplófájl mentett adatokat tartalmazhat, ezért a program nem hoz létre új "
                       "adatbázist és nem töröl semmit. Állítsa vissza az adatbázis fájlját a legutóbbi "
                       "biztonsági mentésből!"));
    return false;
}

// A file that is no database (or a damaged one) is named with the advice to restore it; other
// failures keep the general warning.
void warnOpen(RuntimeContext& ctx, const QString& name, const DbError& e)
{
    if (e.hasOwnMessage()) {
        ctx.messages->showWarning(e.message());
    } else {
        warnConnection(ctx, name);
    }
}

// Server data sources only: the data folder itself shows whether the embedded system database
// was in use.
QString seenKey(const RuntimeContext& ctx)
{
    return DataSourceDisplayName(ctx.dataSource);
}

bool systemDatabaseSeen(RuntimeContext& ctx)
{
    return !ctx.dataSource.isEmbedded() && ctx.settings->read(settingkeys::systemDatabasesSeen)
                                               .split(QLatin1Char('\n'))
                                               .contains(seenKey(ctx));
}

void recordSystemDatabaseSeen(RuntimeContext& ctx)
{
    if (ctx.dataSource.isEmbedded() || systemDatabaseSeen(ctx)) {
        return;
    }
    QStringList seen =
        ctx.settings->read(settingkeys::systemDatabasesSeen).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    seen << seenKey(ctx);
    ctx.settings->write(settingkeys::systemDatabasesSeen, seen.join(QLatin1Char('\n')));
}

std::unique_ptr<Database> ensureSqlite(RuntimeContext& ctx, const QString& name, const StatusCallback& status)
{
    const QString kind = DatabaseKindWord(name);
    const QString path = DatabaseFilePath(ctx.dataSource.dataFolder, name);
    const bool company = kind != DatabaseKindWord(kSystemDatabaseName);
    reportStatus(status, QStringLiteral("Kapcsolódás a %1hoz").arg(kind));
    if (QFileInfo::exists(path)) {
        try {
            return accepted(ctx, Database::openSqlite(path, false));
        } catch (const DbError& e) {
            if (!(ctx.resetRequested && company)) {
                warnOpen(ctx, name, e);
                return nullptr;
            }
        }
    }

    reportStatus(status, QStringLiteral("%1 létrehozása").arg(kind));
    if (QFileInfo::exists(path)) {
        // Only reached with the reset switch, for a company file that cannot be opened.
        if (!askDrop(ctx, name) || !DropDatabase(ctx.dataSource, name)) {
            warnCreation(ctx, kind);
            return nullptr;
        }
    }
    if (!MakePrivateFolder(ctx.dataSource.dataFolder)) {
        warnCreation(ctx, kind);
        return nullptr;
    }
    if (!noLeftovers(ctx, path)) {
        return nullptr;
    }
    try {
        CreateEmptyDatabase(ctx.dataSource, name);
    } catch (const DbError&) {
        warnCreation(ctx, kind);
        return nullptr;
    }
    reportStatus(status, QStringLiteral("Kapcsolódás a %1hoz").arg(kind));
    try {
        return accepted(ctx, Database::openSqlite(path, false));
    } catch (const DbError& e) {
        warnOpen(ctx, name, e);
        return nullptr;
    }
}

// The kept server connection, or a new one that is kept; nullptr (nothing said) when the server
// does not take the login: ConnectServer reports that where the connection is needed.
Database* quietServer(RuntimeContext& ctx)
{
    if (!ctx.serverDb && !ctx.dataSource.isEmbedded()) {
        QString why;
        ctx.serverDb = tryServer(ctx.dataSource.login, &why);
    }
    return ctx.serverDb.get();
}

std::unique_ptr<Database> ensurePostgres(RuntimeContext& ctx, const QString& name,
                                         const StatusCallback& status)
{
    reportStatus(status, QStringLiteral("Kapcsolódás a kiszolgálóhoz"));
    if (ctx.serverDb) {
        // The login of the start-up's checks is ConnectServer's first try.
        if (!ctx.sqlPasswordGiven && !SqlPasswordEstablished(*ctx.settings)) {
            ctx.settings->write(connectionkeys::oldSqlPassword, QStringLiteral("0"));
        }
    } else {
        bool ok = false;
        ctx.serverDb = ConnectServer(ctx, &ok);
        if (!ok) {
            return nullptr;
        }
    }
    const QString kind = DatabaseKindWord(name);
    const bool company = kind != DatabaseKindWord(kSystemDatabaseName);
    reportStatus(status, QStringLiteral("Kapcsolódás a %1hoz").arg(kind));
    if (!company && ctx.checkedSystemDb) {
        return accepted(ctx, std::move(ctx.checkedSystemDb));
    }
    try {
        return accepted(ctx, Database::openPostgres(ctx.dataSource.login, name));
    } catch (const DbError&) {
    }

    bool exists = true;
    try {
        exists = DataSourceHasDatabase(ctx, name);
    } catch (const DbError&) {
    }
    if (exists && !(ctx.resetRequested && company)) {
        // There, but not for this login: creating it again would not help.
        warnConnection(ctx, name);
        return nullptr;
    }
    reportStatus(status, QStringLiteral("%1 létrehozása").arg(kind));
    if (exists && askDrop(ctx, name)) {
        DropDatabase(ctx.dataSource, name); // a failure shows at the creation below
    }
    try {
        CreateEmptyDatabase(ctx.dataSource, name);
    } catch (const DbError&) {
        warnCreation(ctx, kind);
        return nullptr;
    }
    reportStatus(status, QStringLiteral("Kapcsolódás a %1hoz").arg(kind));
    try {
        return accepted(ctx, Database::openPostgres(ctx.dataSource.login, name));
    } catch (const DbError&) {
        warnConnection(ctx, name);
        return nullptr;
    }
}
} // namespace

std::unique_ptr<Database> ConnectServer(RuntimeContext& ctx, bool* ok)
{
    *ok = true;
    if (ctx.dataSource.isEmbedded()) {
        return nullptr;
    }
    SettingsStore& settings = *ctx.settings;
    ServerLogin login = ctx.dataSource.login;
    QString why;
    auto fail = [&]() -> std::unique_ptr<Database> {
        // A refused login may be tried again with a password the user types, for this run only.
        while (IsLoginRefusal(why) && ctx.askServerPassword) {
            const std::optional<QString> typed = ctx.askServerPassword(
                QStringLiteral("A(z) %1 kiszolgáló nem fogadta el a(z) %2 felhasználó jelszavát.\r"
                               "Kérem, adja meg a jelszót:")
                    .arg(DataSourceDisplayName(ctx.dataSource), login.user));
            if (!typed) {
                break;
            }
            login.password = *typed;
            if (auto server = tryServer(login, &why)) {
                ctx.dataSource.login.password = login.password;
                ctx.sqlPasswordGiven = true;
                return server;
            }
        }
        // A refused login is no unreachable server: its causes and cures are others.
        if (IsLoginRefusal(why)) {
            ctx.messages->showWarning(LoginRefusedText(DataSourceDisplayName(ctx.dataSource), login.user));
        } else if (IsTlsRefusal(why)) {
            ctx.messages->showWarning(
                TlsRefusedText(DataSourceDisplayName(ctx.dataSource), login.sslMode, why));
        } else {
            // Whether the server of this computer runs at all decides which causes are named.
            if (!ctx.localServerDown && IsLocalServer(ctx.dataSource, ctx.computerName)) {
                ctx.localServerDown = PingServer(ctx.dataSource.login) == ServerAnswer::NoResponse;
            }
            ShowServerError(ctx.dataSource, ctx.computerName, settings, *ctx.messages, ctx.localServerDown);
        }
        *ok = false;
        return nullptr;
    };

    if (ctx.sqlPasswordGiven || SqlPasswordEstablished(settings)) {
        auto server = tryServer(login, &why);
        return server ? std::move(server) : fail();
    }

    QElapsedTimer timer;
    timer.start();
    if (auto server = tryServer(login, &why)) {
        settings.write(connectionkeys::oldSqlPassword, QStringLiteral("0"));
        return server;
    }
    if (timer.elapsed() > kUnreachableAfterMs) {
        return fail();
    }
    login.password = settings.read(connectionkeys::legacyPassword);
    if (auto server = tryServer(login, &why)) {
        ctx.dataSource.login.password = login.password;
        settings.write(connectionkeys::oldSqlPassword, QStringLiteral("1"));
        return server;
    }
    login.password.clear();
    if (auto server = tryServer(login, &why)) {
        ctx.dataSource.login.password.clear();
        settings.WriteSetting(SettingScope::Machine, {}, connectionkeys::kSqlPasswordKey, QString());
        return server;
    }
    return fail();
}

bool DataSourceHasDatabase(RuntimeContext& ctx, const QString& name)
{
    if (ctx.dataSource.isEmbedded()) {
        return DatabaseExists(ctx.dataSource, name);
    }
    if (ctx.serverDb) {
        try {
            return DatabaseExists(*ctx.serverDb, name);
        } catch (const DbError&) {
            ctx.serverDb.reset(); // lost since (a long run): asked again on a new connection
        }
    }
    auto server = OpenServerConnection(ctx.dataSource.login);
    const bool exists = DatabaseExists(*server, name);
    ctx.serverDb = std::move(server);
    return exists;
}

bool PrepareSystemDatabase(RuntimeContext& ctx)
{
    ctx.systemDatabasePrepared = false;
    ctx.checkedSystemDb.reset();
    Database* server = quietServer(ctx);
    QString report;
    switch (FinishInterruptedRestore(ctx.dataSource, &report, server)) {
    case InterruptedRestore::Running:
        ctx.messages->showWarning(report);
        return false;
    case InterruptedRestore::Completed:
    case InterruptedRestore::RolledBack:
        ctx.messages->showInfo(report);
        break;
    case InterruptedRestore::None:
        break;
    }
    const QString lost =
        LostSystemDatabaseText(ctx.dataSource, systemDatabaseSeen(ctx), server, &ctx.checkedSystemDb);
    if (!lost.isEmpty()) {
        ctx.messages->showWarning(lost);
        return false;
    }
    ctx.systemDatabasePrepared = true;
    return true;
}

std::unique_ptr<Database> EnsureDatabase(RuntimeContext& ctx, const QString& databaseName,
                                         const StatusCallback& status)
{
    if (!IsValidDatabaseName(databaseName)) {
        ctx.messages->showWarning(QStringLiteral("Érvénytelen adatbázisnév: %1").arg(databaseName));
        return nullptr;
    }
    const bool system = databaseName.compare(kSystemDatabaseName, Qt::CaseInsensitive) == 0;
    if (system) {
        // Prepared just before (the command-line tool's start) is not done twice.
        const bool prepared = std::exchange(ctx.systemDatabasePrepared, false);
        if (!prepared && !PrepareSystemDatabase(ctx)) {
            return nullptr;
        }
        ctx.systemDatabasePrepared = false;
    }
    std::unique_ptr<Database> db = ctx.dataSource.isEmbedded() ? ensureSqlite(ctx, databaseName, status)
                                                               : ensurePostgres(ctx, databaseName, status);
    if (db && system) {
        recordSystemDatabaseSeen(ctx);
    } else if (db && ctx.systemDb) {
        MarkCompanyDatabase(*db, ctx.systemDb->name());
    }
    return db;
}

} // namespace kasszel
