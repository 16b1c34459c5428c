// kasszel-cli user list|add|passwd|delete: the user accounts, maintained under the same rules as
// the account windows. Passwords come from the environment, never from the command line.
#include "clisession.h"
#include "command.h"

#include "users/accounteditor.h"
#include "users/accountlist.h"
#include "users/actionrights.h"
#include "users/login.h"

namespace kasszel::cli {

namespace {

// add and passwd read the new password from here, so it never appears among the command's
// arguments. add treats an unset variable as an empty password; passwd refuses an unset variable.
const char* const kNewPasswordVariable = "KASSZEL_NEW_PASSWORD";

// Builds each user command's usage from its words, then the login and global options, then the
// note. For example, usageOf("list") gives "user list " + kLoginUsage + " " + kGlobalUsage.
QString usageOf(const QString& words, const QString& note = {})
{
    return QStringLiteral("user ") + words + QLatin1Char(' ') + kLoginUsage + QLatin1Char(' ') +
           kGlobalUsage + note;
}
const QString listUsage = usageOf(QStringLiteral("list"));
const QString addUsage = usageOf(QStringLiteral("add LOGIN FULLNAME [--no-password-change]"),
                                 QStringLiteral("   (password: KASSZEL_NEW_PASSWORD, unset: empty)"));
const QString passwdUsage =
    usageOf(QStringLiteral("passwd [LOGIN]"), QStringLiteral("   (new password: KASSZEL_NEW_PASSWORD)"));
const QString deleteUsage = usageOf(QStringLiteral("delete LOGIN [--yes]"));

// The window's edit boxes cut longer text; here it is refused instead.
bool withinLimits(const QString& login, const QString& fullName, const QString& password)
{
    // Pairs each text with the editor's limit for it and with the label used in the message.
    const struct {
        const QString& text;
        int limit;
        const char* what;
    } checks[] = {
        {login, AccountEditor::kMaxLoginLength, "A bejelentkezési név"},
        {fullName, AccountEditor::kMaxFullNameLength, "A teljes név"},
        {password, AccountEditor::kMaxPasswordLength, "A jelszó"},
    };
    // Only the first text over its limit is reported; the texts after it are not checked. Empty
    // texts, which passwd passes for the login and the name, always pass.
    for (const auto& check : checks) {
        if (check.text.size() > check.limit) {
            err(QStringLiteral("%1 legfeljebb %2 karakter lehet!")
                    .arg(QString::fromUtf8(check.what))
                    .arg(check.limit));
            return false;
        }
    }
    return true;
}

int runList(const QStringList& args)
{
    // The two numbers after the usage match the positional words each usage takes: none for list,
    // two for add, none or one for passwd, and one for delete.
    return RunAsUser(args, listUsage, 0, 0, {}, {}, [&](CliContext& c, const CommandArgs& parsed) -> int {
        // Only an administrator may list the accounts. proceed prints the refusal, and the lambda
        // then returns Failed.
        if (!proceed(AdministratorAnswer(c.runtime()))) {
            return int(Failed);
        }
        for (const AccountRow& row : AccountList(c.runtime(), c.messages()).rows()) {
            out(QStringLiteral("%1\t%2\t%3").arg(row.id).arg(row.loginName, row.fullName));
        }
        return int(Ok);
    });
}

int runAdd(const QStringList& args)
{
    return RunAsUser(args, addUsage, 2, 2, {QStringLiteral("--no-password-change")}, {},
                     [&](CliContext& c, const CommandArgs& parsed) -> int {
                         // add checks rights for account 0 and loads account 0, where passwd uses
                         // the id of an existing account.
                         if (!proceed(AccountEditAnswer(c.runtime(), 0))) {
                             return int(Failed);
                         }
                         // An unset variable gives an empty string here, so the account is created
                         // with an empty password, as the usage note says.
                         const QString password = qEnvironmentVariable(kNewPasswordVariable);
                         // The lengths are checked before the editor is opened, so a text that is
                         // too long is refused and never cut.
                         if (!withinLimits(parsed.words.at(0), parsed.words.at(1), password)) {
                             return Failed;
                         }
                         AccountEditor editor(c.runtime(), c.messages());
                         if (!editor.load(0)) {
                             return int(Failed);
                         }
                         editor.setLoginName(parsed.words.at(0));
                         editor.setFullName(parsed.words.at(1));
                         editor.setPassword(password);
                         // The repeat field gets the same text, because there is no second prompt
                         // to fill it from.
                         editor.setPasswordRepeat(password);
                         // --no-password-change takes away the user's right to change the
                         // password. Without the flag, the user may change it.
                         editor.setMayChangePassword(
                             !parsed.flags.contains(QStringLiteral("--no-password-change")));
                         if (!editor.save()) {
                             return int(Failed);
                         }
                         // On success, the new account's id is the only line printed on standard
                         // output.
                         out(QString::number(editor.savedId()));
                         return int(Ok);
                     });
}

int runPasswd(const QStringList& args)
{
    return RunAsUser(args, passwdUsage, 0, 1, {}, {}, [&](CliContext& c, const CommandArgs& parsed) -> int {
        // passwd refuses an unset variable. A variable that is set but empty still passes on as an
        // empty password.
        if (!qEnvironmentVariableIsSet(kNewPasswordVariable)) {
            err(QStringLiteral("Adja meg az új jelszót a %1 környezeti változóban!")
                    .arg(QString::fromLatin1(kNewPasswordVariable)));
            return Failed;
        }
        const QString password = qEnvironmentVariable(kNewPasswordVariable);
        if (!withinLimits({}, {}, password)) {
            return Failed;
        }
        // Without a LOGIN word, the password changed is the logged-in user's own.
        int id = c.runtime().currentUserId;
        if (!parsed.words.isEmpty()) {
            const std::optional<UserIdentity> user = NamedAccount(c, parsed.words.at(0));
            if (!user) {
                return int(Failed);
            }
            id = user->id;
        }
        // Rights are checked against the resolved target account, so changing another user's
        // password is judged by that account's id.
        if (!proceed(AccountEditAnswer(c.runtime(), id))) {
            return int(Failed);
        }
        AccountEditor editor(c.runtime(), c.messages());
        if (!editor.load(id)) {
            return int(Failed);
        }
        editor.setPassword(password);
        editor.setPasswordRepeat(password);
        return int(editor.save() ? Ok : Failed);
    });
}

int runDelete(const QStringList& args)
{
    return RunAsUser(
        args, deleteUsage, 1, 1, {QStringLiteral("--yes")}, {},
        [&](CliContext& c, const CommandArgs& parsed) -> int {
            // Like list, delete needs administrator rights; these are checked before the named
            // account is even looked up.
            if (!proceed(AdministratorAnswer(c.runtime()))) {
                return int(Failed);
            }
            const std::optional<UserIdentity> user = NamedAccount(c, parsed.words.at(0));
            if (!user) {
                return int(Failed);
            }
            AccountList list(c.runtime(), c.messages());
            // deleteAccount is given the account's id, login name and full name together.
            return int(list.deleteAccount({user->id, user->loginName, user->fullName}) ? Ok : Failed);
        });
}

// Each subcommand is registered under its two-word name.
const CommandRegistration listReg{Command{QStringLiteral("user list"), listUsage, runList}};
const CommandRegistration addReg{Command{QStringLiteral("user add"), addUsage, runAdd}};
const CommandRegistration passwdReg{Command{QStringLiteral("user passwd"), passwdUsage, runPasswd}};
const CommandRegistration deleteReg{Command{QStringLiteral("user delete"), deleteUsage, runDelete}};

} // namespace

} // namespace kasszel::cli
