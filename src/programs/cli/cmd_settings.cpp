// kasszel-cli settings list|get|set: the options of the settings window's pages and the chart
// window's own, under the same rights, limits and questions as the windows.
#include "cashbooksession.h"
#include "command.h"
#include "db/companysettings.h"
#include "settings/settingkeys.h"
#include "settingspages/settingseditor.h"
#include "settingspages/settingspages.h"
#include "users/permissions.h"

namespace kasszel::cli {

namespace {
const QString usage =
    QStringLiteral("settings list [--company] | settings get KEY | settings set KEY VALUE [--yes]  ") +
    kSessionUsage;

QString storedValue(const RuntimeContext& ctx, const Option& option)
{
    return option.isCompanyWide() ? ReadCompanySetting(*ctx.companyDb, option) : ctx.settings->read(option);
}

bool pageAllowed(const RuntimeContext& ctx, const SettingsPageInfo& page)
{
    return bool(CheckPermissionFor(ctx, page.permission, ctx.currentCompanyId, ctx.currentUserId));
}

// An option of a page, by its key or section/key; told on standard error when there is none.
const Option* pageOption(const QString& name)
{
    const Option* option = FindOption(name);
    if (!option || option->page == OptionPage::None) {
        err(QStringLiteral("Ismeretlen beállítás: ") + name);
        return nullptr;
    }
    return option;
}

int listOptions(RuntimeContext& ctx, bool companyOnly)
{
    out(QStringLiteral("Kulcs\tÉrték\tAlapértelmezés\tHely\tOldal\tJogosultság"));
    for (const SettingsPageInfo& page : AllOptionPages()) {
        if (!pageAllowed(ctx, page)) {
            err(QStringLiteral("%1 (%2): %3").arg(page.caption, page.permission, permissionmessages::denied));
            continue;
        }
        for (const Option* option : OptionsOfPage(page.page)) {
            if (companyOnly && !option->isCompanyWide()) {
                continue;
            }
            out(QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6")
                    .arg(option->qualifiedName(), storedValue(ctx, *option), option->defaultValue,
                         option->isCompanyWide() ? QStringLiteral("cég") : QStringLiteral("felhasználó"),
                         page.caption, page.permission));
        }
    }
    return Ok;
}

// Opens the page of a named option under its right; null when it is unknown or refused.
const Option* openPageOf(SettingsEditor& editor, const QString& name)
{
    const Option* option = pageOption(name);
    return option && editor.open(option->page) ? option : nullptr;
}

int getOption(RuntimeContext& ctx, const QString& name)
{
    SettingsEditor editor(ctx, *ctx.messages);
    const Option* option = openPageOf(editor, name);
    if (!option) {
        return Failed;
    }
    out(editor.value(*option));
    return Ok;
}

int setOption(RuntimeContext& ctx, const QString& name, const QString& value)
{
    SettingsEditor editor(ctx, *ctx.messages);
    const Option* option = openPageOf(editor, name);
    if (!option) {
        return Failed;
    }
    editor.setValue(*option, value);
    return editor.save() ? Ok : Failed;
}

// "--company" with a value chooses the company as in every command; written bare (last, or
// before another option) it keeps the list to the company-wide options.
bool takeBareCompanyFlag(QStringList& args)
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--company") &&
            (i + 1 == args.size() || args.at(i + 1).startsWith(QLatin1String("--")))) {
            args.removeAt(i);
            return true;
        }
    }
    return false;
}

int runSettings(QStringList args)
{
    const bool companyOnly = takeBareCompanyFlag(args);
    return runInCompany(args, usage, {}, {QStringLiteral("yes")},
                        [companyOnly](RuntimeContext& ctx, const OptionList& o) {
                            const QStringList& words = o.positional();
                            const QString verb = words.value(0);
                            if (verb == QLatin1String("list") && words.size() == 1) {
                                return listOptions(ctx, companyOnly);
                            }
                            if (verb == QLatin1String("get") && words.size() == 2 && !companyOnly) {
                                return getOption(ctx, words.at(1));
                            }
                            if (verb == QLatin1String("set") && words.size() == 3 && !companyOnly) {
                                return setOption(ctx, words.at(1), words.at(2));
                            }
                            return usageError(usage);
                        });
}

const CommandRegistration reg{
    Command{QStringLiteral("settings"), usage, [](const QStringList& a) { return runSettings(a); }}};
} // namespace

} // namespace kasszel::cli
