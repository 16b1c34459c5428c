#include "programstart.h"

#include "context/ensuredatabase.h"
#include "db/datasourceresolver.h"
#include "db/localserver.h"
#include "db/systemschema.h"
#include "settings/settingkeys.h"

#include <QCoreApplication>
#include <QSysInfo>

namespace kasszel {

void ReadDisplayOptions(RuntimeContext& ctx)
{
    ctx.enterNavigation = ctx.settings->read(settingkeys::navigation) == QLatin1String("Enter");
    bool ok = false;
    const int size = ctx.settings->read(settingkeys::gridFontSize).toInt(&ok);
    ctx.gridFontSize = ok && size > 0 ? size : settingkeys::gridFontSize.defaultValue.toInt();
}

bool OpenRuntime(RuntimeContext& ctx, const QStringList& arguments, const StatusCallback& status)
{
    ctx.programFolder = ctx.settings->read(settingkeys::programFolder);
    if (ctx.programFolder.isEmpty()) {
        ctx.programFolder = QCoreApplication::applicationDirPath();
    }
    ctx.computerName = QSysInfo::machineHostName().toUpper();

    reportStatus(status, startuptexts::picturesAndColours);
    ReadDisplayOptions(ctx);

    StartupSwitches switches = ParseStartupSwitches(arguments);
    ReadSqlPasswordFromEnvironment(switches);
    ctx.resetRequested = switches.resetRequested;
    // A password given with -P (or from the environment) is the only one tried: no silent
    // fall-back to the built-in ones.
    ctx.sqlPasswordGiven = switches.sqlPassword.has_value();
    try {
        ctx.dataSource = ResolveDataSource(*ctx.settings, switches);
    } catch (const DbError& e) {
        ctx.messages->showWarning(e.message());
        return false;
    }

    // A server on this computer: say in the splash whether it runs before connecting to it.
    ctx.localServerDown = !CheckLocalServer(ctx.dataSource, ctx.computerName, status);
    ctx.systemDb = EnsureDatabase(ctx, kSystemDatabaseName, status);
    if (!ctx.systemDb) {
        return false;
    }
    reportStatus(status, startuptexts::systemTables);
    return EnsureSystemSchema(*ctx.systemDb, *ctx.messages, status);
}

} // namespace kasszel
