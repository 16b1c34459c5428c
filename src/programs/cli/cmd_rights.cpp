// kasszel-cli rights show|deny|allow|copy|full LOGIN COMPANY ...: one user's rights in one
// company, changed through the permission editor's rules (administrator only): single codes,
// another user's rights in a company taken over ("Átvét"), or every right ("Teljes jog"). The password right
// JELSZO_MODOSITAS belongs to no company: give 0 as COMPANY for it.
#include "clisession.h"
#include "command.h"

#include "companies/companydatabases.h"
#include "users/accounteditor.h"
#include "users/actionrights.h"
#include "users/login.h"
#include "users/permissioneditor.h"
#include "users/permissions.h"

namespace kasszel::cli {

namespace {

// Builds "rights <words>" followed by the login and global usage fragments.
QString usageOf(const QString& words)
{
    return QStringLiteral("rights ") + words + QLatin1Char(' ') + kLoginUsage + QLatin1Char(' ') +
           kGlobalUsage;
}
const QString showUsage = usageOf(QStringLiteral("show LOGIN COMPANY"));
const QString denyUsage = usageOf(QStringLiteral("deny LOGIN COMPANY|0 CODE"));
const QString allowUsage = usageOf(QStringLiteral("allow LOGIN COMPANY|0 CODE"));
const QString copyUsage = usageOf(QStringLiteral("copy LOGIN COMPANY FROM-LOGIN FROM-COMPANY"));
const QString fullUsage = usageOf(QStringLiteral("full LOGIN COMPANY"));

// The password right is kept by the account window (its row has CEGID 0).
int setPasswordRight(CliContext& c, const UserIdentity& user, bool granted)
{
    // The account editor owns this right. If the right is not shown for the account, the command
    // is refused with the permission-denied message; otherwise the flag is set and saved.
    AccountEditor editor(c.runtime(), c.messages());
    if (!editor.load(user.id)) {
        return Failed;
    }
    if (!editor.passwordRightVisible()) {
        return refused(ActionAnswer::refused(permissionmessages::denied));
    }
    editor.setMayChangePassword(granted);
    return editor.save() ? Ok : Failed;
}

// Opens the editor for the user and company named on the command line; nullptr after the
// message when either is unknown or the editor refused.
std::unique_ptr<PermissionEditorModel> openEditor(CliContext& c, const UserIdentity& user,
                                                  const QString& company)
{
    // An unknown company comes back as 0 and is rejected here. This is why the password right,
    // whose company word is "0", is handled before any call to openEditor.
    const int companyId = CompanyIdFromArgument(c.systemDb(), company);
    if (companyId == 0) {
        err(QStringLiteral("Nincs ilyen cég: ") + company);
        return nullptr;
    }
    // The lambda holds its own copy of the shared pointer, so the database opener lives as long as
    // the editor keeps that lambda.
    auto databases = std::make_shared<DataSourceCompanyDatabases>(c.runtime());
    auto editor = std::make_unique<PermissionEditorModel>(
        c.runtime(), c.messages(), user.id, user.fullName,
        [databases](const QString& name) { return databases->open(name); });
    // No message is printed here on failure; the caller just returns Failed.
    if (!editor->open(companyId)) {
        return nullptr;
    }
    return editor;
}

int change(const QStringList& args, const QString& usage, bool granted)
{
    // Exactly three words: LOGIN COMPANY CODE. The administrator check and the account lookup come
    // first.
    return RunAsUser(args, usage, 3, 3, {}, {}, [&](CliContext& c, const CommandArgs& parsed) -> int {
        if (!proceed(AdministratorAnswer(c.runtime()))) {
            return int(Failed);
        }
        const std::optional<UserIdentity> user = NamedAccount(c, parsed.words.at(0));
        if (!user) {
            return int(Failed);
        }
        // Trimmed and upper-cased, so " jelszo_modositas" also matches the password code.
        const QString code = parsed.words.at(2).trimmed().toUpper();
        if (code == permcodes::passwordChange) {
            // The company word must be exactly "0"; any other company, even a valid one, is
            // BadUsage for this code.
            if (parsed.words.at(1) != QLatin1String("0")) {
                err(QStringLiteral("A JELSZO_MODOSITAS jog nem cégenként áll: cégként 0-t adjon meg!"));
                return int(BadUsage);
            }
            return setPasswordRight(c, *user, granted);
        }
        std::unique_ptr<PermissionEditorModel> editor = openEditor(c, *user, parsed.words.at(1));
        if (!editor) {
            return int(Failed);
        }
        // A register denial code is matched against the company's registers by their generated
        // code. With several matches the last index is used; no match fails with the code in the
        // message.
        if (PermissionCodeKind(code) == permcodes::deniedRegisterKind) {
            // Without the company's registers a save would drop the user's register denials.
            if (!editor->registersLoaded()) {
                return int(Failed);
            }
            const QList<PermissionEditorModel::Register>& registers = editor->registers();
            qsizetype index = -1;
            for (qsizetype i = 0; i < registers.size(); ++i) {
                if (RegisterPermissionCode(registers.at(i).id) == code) {
                    index = i;
                }
            }
            if (index < 0) {
                err(QStringLiteral("Nincs ilyen pénztár a cégben: ") + code);
                return int(Failed);
            }
            // The index is narrowed from qsizetype to int to fit the editor's setter.
            editor->setRegisterGranted(int(index), granted);
        } else if (FindEditorPermissionCode(code)) {
            // Ordinary codes also wait for the registers, for the same reason as the comment
            // above.
            if (!editor->registersLoaded()) {
                return int(Failed);
            }
            editor->setGranted(code, granted);
        } else {
            err(QStringLiteral("Ismeretlen jogosultságkód: ") + parsed.words.at(2));
            return int(BadUsage);
        }
        return int(editor->save() ? Ok : Failed);
    });
}

int runShow(const QStringList& args)
{
    // Only denials produce lines, so a user with every right prints nothing. The result is Failed
    // when the registers did not load, even after the function lines are printed.
    return RunAsUser(args, showUsage, 2, 2, {}, {}, [&](CliContext& c, const CommandArgs& parsed) -> int {
        if (!proceed(AdministratorAnswer(c.runtime()))) {
            return int(Failed);
        }
        const std::optional<UserIdentity> user = NamedAccount(c, parsed.words.at(0));
        if (!user) {
            return int(Failed);
        }
        std::unique_ptr<PermissionEditorModel> editor = openEditor(c, *user, parsed.words.at(1));
        if (!editor) {
            return int(Failed);
        }
        // One line per denied function: the code and the editor's caption.
        for (const PermissionCodeInfo& info : EditorPermissionCodes()) {
            if (!editor->isGranted(info.code)) {
                // A code with a column name is printed as "caption - column"; otherwise the
                // caption alone.
                const QString caption =
                    info.column.isEmpty() ? info.caption : info.caption + QStringLiteral(" - ") + info.column;
                out(info.code + QLatin1Char('\t') + caption);
            }
        }
        for (const PermissionEditorModel::Register& r : editor->registers()) {
            if (!r.granted) {
                out(RegisterPermissionCode(r.id) + QLatin1Char('\t') + r.name);
            }
        }
        return int(editor->registersLoaded() ? Ok : Failed);
    });
}

int runDeny(const QStringList& args)
{
    return change(args, denyUsage, false);
}
int runAllow(const QStringList& args)
{
    return change(args, allowUsage, true);
}

// "Átvét": the rights FROM-LOGIN has in FROM-COMPANY become the user's in COMPANY; register
// denials come along only within one company. "Teljes jog": every right.
int runCopyOrFull(const QStringList& args, bool copying)
{
    // "copy" takes LOGIN COMPANY FROM-LOGIN FROM-COMPANY; "full" takes only LOGIN COMPANY. The
    // minimum and maximum word counts are the same.
    const qsizetype words = copying ? 4 : 2;
    return RunAsUser(args, copying ? copyUsage : fullUsage, words, words, {}, {},
                     [&](CliContext& c, const CommandArgs& parsed) -> int {
                         if (!proceed(AdministratorAnswer(c.runtime()))) {
                             return int(Failed);
                         }
                         const std::optional<UserIdentity> user = NamedAccount(c, parsed.words.at(0));
                         if (!user) {
                             return int(Failed);
                         }
                         std::unique_ptr<PermissionEditorModel> editor =
                             openEditor(c, *user, parsed.words.at(1));
                         if (!editor) {
                             return int(Failed);
                         }
                         // "full" grants everything and saves straight away, with no source user
                         // or company read.
                         if (!copying) {
                             editor->grantEverything();
                             return int(editor->save() ? Ok : Failed);
                         }
                         const std::optional<UserIdentity> source = NamedAccount(c, parsed.words.at(2));
                         if (!source) {
                             return int(Failed);
                         }
                         // The source company goes through the same lookup, where 0 means unknown.
                         const int sourceCompany = CompanyIdFromArgument(c.systemDb(), parsed.words.at(3));
                         if (sourceCompany == 0) {
                             err(QStringLiteral("Nincs ilyen cég: ") + parsed.words.at(3));
                             return int(Failed);
                         }
                         // Without the company's registers a save would drop its register denials.
                         if (!editor->registersLoaded() || !editor->copyFrom(source->id, sourceCompany)) {
                             return int(Failed);
                         }
                         return int(editor->save() ? Ok : Failed);
                     });
}

int runCopy(const QStringList& args)
{
    return runCopyOrFull(args, true);
}
int runFull(const QStringList& args)
{
    return runCopyOrFull(args, false);
}

// Each subcommand is registered under its two-word name with its own usage, so "rights show" and
// the others dispatch directly.
const CommandRegistration showReg{Command{QStringLiteral("rights show"), showUsage, runShow}};
const CommandRegistration denyReg{Command{QStringLiteral("rights deny"), denyUsage, runDeny}};
const CommandRegistration allowReg{Command{QStringLiteral("rights allow"), allowUsage, runAllow}};
const CommandRegistration copyReg{Command{QStringLiteral("rights copy"), copyUsage, runCopy}};
const CommandRegistration fullReg{Command{QStringLiteral("rights full"), fullUsage, runFull}};

} // namespace

} // namespace kasszel::cli
