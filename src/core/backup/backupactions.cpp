/*
 * Provides the backup and restore entry points shared by the company list and the command-line
 * tool. Each Plan function starts from the administrator-only rights answer and looks up the
 * company when one is named. It then fills in the question to confirm and the file dialog to
 * offer. The work functions return a refused plan's answer, or else hand the work to a fresh
 * CompanyBackup with the given progress. A restore takes two steps: a check of the file into a
 * RestoreCheck, then the restore of that check.
 */
#include "backupactions.h"

#include "backupnames.h"
#include "backupsettings.h"
#include "companybackup.h"

#include "context/runtimecontext.h"
#include "users/actionrights.h"

#include <QFileInfo>

namespace kasszel {

namespace {
const QString kCompanyFilter = QStringLiteral("Összes cégadat mentés fájl (*.grm)");
// The restore filter also accepts "._grm" files, which the backup filter does not offer.
const QString kCompanyRestoreFilter = QStringLiteral("Összes cégadat mentés fájl (*.grm *._grm)");

Question attention(const QString& text, MessageInterface::Answer defaultAnswer)
{
    // Every question uses the attention caption; only the text and the default answer change.
    return {text, captions::attention, defaultAnswer, {}};
}

BackupFileOffer saveOffer(const RuntimeContext& ctx, const QString& proposedName, const QString& filter,
                          const QString& suffix)
{
    return {BackupFileOffer::Mode::Save,
            QStringLiteral("Mentés helye"),
            ctx.settings->read(settingkeys::backupFolder(ctx)),
            proposedName,
            filter,
            suffix};
}

BackupFileOffer openOffer(const RuntimeContext& ctx, const QString& filter, const QString& suffix)
{
    return {BackupFileOffer::Mode::Open,
            QStringLiteral("Visszatölteni kívánt állomány megadása"),
            ctx.settings->read(settingkeys::backupFolder(ctx)),
            QString(),
            filter,
            suffix};
}

// The plan of a company's action: the rights first, then the company.
BackupPlan companyPlan(RuntimeContext& ctx, ActionAnswer rights, int companyId)
{
    BackupPlan plan;
    plan.answer = std::move(rights);
    // Refused rights skip the company lookup, so such a plan has no company id or name.
    if (plan.answer.isRefused()) {
        return plan;
    }
    // The lookup needs ctx.systemDb to be set.
    const std::optional<CompanyRow> company = FindCompanyRow(*ctx.systemDb, companyId);
    if (!company) {
        // A missing company is refused with its id in the text.
        plan.answer = ActionAnswer::refused(QStringLiteral("Nincs ilyen cég: %1").arg(companyId),
                                            QStringLiteral("company"));
        return plan;
    }
    plan.companyId = companyId;
    plan.companyName = company->name;
    return plan;
}

template <typename Check> RestoreCheck checkedFor(const BackupPlan& plan, Check&& check)
{
    if (plan.answer.isRefused()) {
        // A refused plan gives a RestoreCheck that holds only that refusal, and the check is never
        // run.
        RestoreCheck refused;
        refused.answer.answer = plan.answer;
        return refused;
    }
    return check();
}
} // namespace

ActionAnswer CheckBackup(const RuntimeContext& ctx)
{
    return AdministratorAnswer(ctx);
}

ActionAnswer CheckRestore(const RuntimeContext& ctx)
{
    return AdministratorAnswer(ctx);
}

BackupPlan PlanCompanyBackup(RuntimeContext& ctx, int companyId)
{
    BackupPlan plan = companyPlan(ctx, CheckBackup(ctx), companyId);
    // The question and the file offer are filled in even for a refused plan, with an empty company
    // name, so callers must test the answer first.
    plan.question = attention(QStringLiteral("FIGYELEM!\r\rÖn a(z) %1 adatainak elmentésére készül!\r\r"
                                             "Biztos benne, hogy szeretné elindítani a mentési folyamatot?")
                                  .arg(plan.companyName),
                              MessageInterface::Answer::Yes);
    plan.file = saveOffer(ctx, ManualBackupFileName(plan.companyName), kCompanyFilter, QStringLiteral("grm"));
    return plan;
}

BackupPlan PlanSystemBackup(RuntimeContext& ctx)
{
    BackupPlan plan;
    plan.answer = CheckBackup(ctx);
    plan.question = attention(
        QStringLiteral(
            "FIGYELEM!\r\rÖn a teljes rendszer elmentésére készül!\rA teljes mentés magába foglalja az "
            "összes cég adatainak, valamint a rendszeradatbázis tartalmának mentését is!\r\rA későbbi "
            "teljes visszatöltéshez a mentés folyamán létrehozott összes fájlra szükség lesz!\r\rBiztos "
            "benne, hogy szeretné elindítani a mentési folyamatot?"),
        MessageInterface::Answer::Yes);
    plan.file = saveOffer(ctx, kSystemBackupFileName, kSystemBackupFilter, QStringLiteral("grs"));
    return plan;
}

BackupPlan PlanCompanyRestore(RuntimeContext& ctx, int companyId)
{
    BackupPlan plan = companyPlan(ctx, CheckRestore(ctx), companyId);
    plan.question = attention(
        QStringLiteral(
            "FIGYELEM!\r\rÖn a(z) %1 adatainak fájlból történő visszatöltésére készül! A visszatöltés "
            "során a jelenlegi adatok felülírásra kerülnek!\r\rAz adatok visszatöltését akkor ajánlott "
            "elindítani, amikor más felhasználók nem használják a programot ebbe a cégbe bejelentkezve!"
            "\r\rBiztos benne, hogy szeretné felülírni az eddigi adatokat?")
            .arg(plan.companyName),
        MessageInterface::Answer::No);
    plan.file = openOffer(ctx, kCompanyRestoreFilter, QStringLiteral("grm"));
    return plan;
}

BackupPlan PlanSystemRestore(RuntimeContext& ctx)
{
    BackupPlan plan;
    // With no system database the rights check is skipped and the restore is allowed.
    plan.answer = ctx.systemDb ? CheckRestore(ctx) : ActionAnswer::allowed();
    plan.question = attention(
        QStringLiteral(
            "FIGYELEM!\r\rÖn egy korábbi rendszerállapot helyreállítására készül!\rA korábbi "
            "rendszerállapot helyreállításával a jelenlegi adatok az összes cégben el fognak veszni!"
            "\r\rKérjük a visszatöltést csak akkor indítsa el, ha más felhasználók jelenleg nem "
            "használják a programot!\r\rBiztos benne, hogy szeretné felülírni az eddigi összes adatot "
            "a korábbi rendszerállapot szerint?"),
        MessageInterface::Answer::No);
    // Without settings there is no folder to offer, so plan.file keeps its default.
    if (ctx.settings) {
        plan.file = openOffer(ctx, kSystemBackupFilter, QStringLiteral("grs"));
    }
    return plan;
}

BackupPlan PlanNamedRestore(RuntimeContext& ctx)
{
    BackupPlan plan;
    // A named restore plan carries only the rights: there is no company lookup, question or file
    // offer.
    plan.answer = CheckRestore(ctx);
    return plan;
}

void RememberBackupFolder(RuntimeContext& ctx, const QString& file)
{
    // Only the folder is kept, with a trailing slash: "C:/b/x.grm" gives "C:/b/".
    ctx.settings->write(settingkeys::backupFolder(ctx), QFileInfo(file).absolutePath() + QLatin1Char('/'));
}

BackupAnswer BackUpCompany(RuntimeContext& ctx, const BackupPlan& plan, const QString& file,
                           const BackupProgress& progress)
{
    if (plan.answer.isRefused()) {
        // No CompanyBackup is made for a refused plan.
        return BackupAnswer::of(plan.answer);
    }
    return CompanyBackup(ctx, progress).backupCompany(plan.companyId, file);
}

BackupAnswer BackUpSystem(RuntimeContext& ctx, const BackupPlan& plan, const QString& file,
                          const BackupProgress& progress)
{
    if (plan.answer.isRefused()) {
        return BackupAnswer::of(plan.answer);
    }
    return CompanyBackup(ctx, progress).backupSystem(file);
}

RestoreCheck CheckCompanyRestore(RuntimeContext& ctx, const BackupPlan& plan, const QString& file,
                                 const BackupProgress& progress)
{
    return checkedFor(plan,
                      [&] { return CompanyBackup(ctx, progress).checkCompanyRestore(plan.companyId, file); });
}

RestoreCheck CheckNamedRestore(RuntimeContext& ctx, const BackupPlan& plan, const QString& file,
                               const QString& name, const BackupProgress& progress)
{
    return checkedFor(plan, [&] { return CompanyBackup(ctx, progress).checkNamedRestore(file, name); });
}

RestoreCheck CheckSystemRestore(RuntimeContext& ctx, const BackupPlan& plan, const QString& file,
                                const BackupProgress& progress)
{
    return checkedFor(plan, [&] { return CompanyBackup(ctx, progress).checkSystemRestore(file); });
}

BackupAnswer RestoreCompany(RuntimeContext& ctx, const RestoreCheck& check, const BackupProgress& progress)
{
    // No plan is taken here: the RestoreCheck is passed to CompanyBackup as it stands.
    return CompanyBackup(ctx, progress).restoreCompany(check);
}

BackupAnswer RestoreSystem(RuntimeContext& ctx, const RestoreCheck& check, const BackupProgress& progress)
{
    return CompanyBackup(ctx, progress).restoreSystem(check);
}

} // namespace kasszel
