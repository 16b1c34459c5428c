#include "masterdeletion.h"

#include "context/runtimecontext.h"
#include "db/inspection.h"
#include "registers/registerlock.h"
#include "users/permissioncodes.h"
#include "users/permissions.h"

namespace kasszel {

using namespace masterdeletionmessages;

namespace {
enum class RegisterDeletion { Deleted, Referenced, Gone };

// Deletes the register and, when it was the last of its currency, that currency's rates;
// under the register's lock so that no voucher appears between the test and the delete. The
// caller tells the user once the lock is released.
RegisterDeletion deleteRegister(Database& db, qint64 id)
{
    RegisterWriteTransaction tx(db, int(id));
    if (RecordExists(db, id, QStringLiteral("penzmozgasok"), QStringLiteral("penztarid"))) {
        return RegisterDeletion::Referenced;
    }
    const QString currency = tx.settings().currency;
    if (db.execAffected(QStringLiteral("delete from penztarak where alapertelmezett is null and id=?"),
                        {id}) != 1) {
        return RegisterDeletion::Gone;
    }
    if (CountRows(db, QStringLiteral("id"), QStringLiteral("penztarak"), QStringLiteral("penznem=?"),
                  {currency}) == 0) {
        db.exec(QStringLiteral("delete from arfolyam where devizanem=?"), {currency});
    }
    tx.commit();
    return RegisterDeletion::Deleted;
}
} // namespace

bool DeleteMasterRecord(RuntimeContext& ctx, MasterTable table, qint64 id)
{
    MessageInterface& messages = *ctx.messages;
    Database& db = *ctx.companyDb;
    const QString name = MasterTableName(table);
    const bool isRegister = table == MasterTable::Registers;
    if (isRegister && !ProceedOrWarn(CheckPermission(ctx, RegisterPermissionCode(int(id))), messages)) {
        return false;
    }
    if (!ProceedOrWarn(CheckPermission(ctx, MasterDataPermissionCode(name, permcodes::suffixDelete)),
                       messages)) {
        return false;
    }
    try {
        const QVariant mark =
            db.scalar(QStringLiteral("select alapertelmezett from %1 where id=?").arg(name), {id});
        if (mark.toString().trimmed() == QLatin1String("T")) {
            messages.showWarning(isDefault);
            return false;
        }
        if (isRegister && CountRows(db, QStringLiteral("id"), QStringLiteral("penztarak")) <= 1) {
            messages.showWarning(lastRegister);
            return false;
        }
        if (!messages.askYes(confirm, confirmCaption, MessageInterface::Answer::No)) {
            return false;
        }
        if (isRegister) {
            const RegisterDeletion result = deleteRegister(db, id);
            if (result == RegisterDeletion::Referenced) {
                messages.showWarning(referenced);
            }
            return result == RegisterDeletion::Deleted;
        }
        // Names, titles, texts and rates are stored on vouchers as text: nothing refers to them.
        return db.execAffected(
                   QStringLiteral("delete from %1 where alapertelmezett is null and id=?").arg(name), {id}) ==
               1;
    } catch (const DbError& e) {
        messages.showWarning(e.message());
        return false;
    }
}

} // namespace kasszel
