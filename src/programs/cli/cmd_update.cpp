// kasszel-cli update check: the newest version in the vendor's update index and whether it is
// newer than this program. It only reads the index: it never downloads or starts an installer.
#include "cliargs.h"
#include "command.h"
#include "common/version.h"
#include "online/updatecheck.h"

namespace kasszel::cli {

namespace {
const QString usage = QStringLiteral("update check [--source URL]");

int checkForUpdate(const QStringList& args)
{
    CommandArgs parsed;
    QString error;
    if (!ParseCommandArgs(args, {}, {QStringLiteral("--source")}, &parsed, &error)) {
        err(error);
        return usageError(usage);
    }
    if (parsed.words != QStringList{QStringLiteral("check")}) {
        return usageError(usage);
    }
    SettingsStore settings;
    WebClient web;
    const std::optional<UpdateIndex> index =
        FetchUpdateIndex(settings, web, parsed.values.value(QStringLiteral("--source")), &error);
    if (!index) {
        err(QStringLiteral("A frissítések keresése nem sikerült: ") + error);
        return Failed;
    }
    const QString newest = index->newestVersion();
    if (newest.isEmpty()) {
        err(QStringLiteral("A frissítések listája nem tartalmazza a program verzióját."));
        return Failed;
    }
    out(QStringLiteral("Legújabb verzió: ") + newest);
    out(QStringLiteral("Futó verzió: ") + ProgramVersion());
    out(QStringLiteral("Újabb: ") +
        (IsNewerVersion(newest, ProgramBuildNumber()) ? QStringLiteral("igen") : QStringLiteral("nem")));
    return Ok;
}

const CommandRegistration reg{
    Command{QStringLiteral("update"), usage, [](const QStringList& a) { return checkForUpdate(a); }}};
} // namespace

} // namespace kasszel::cli
