/*
 * Lists the accounts that are not removed, in the chosen order, and decides whether one may be
 * deleted or have its rights edited. Both actions first need an administrator and then refuse the
 * account named kAdministratorName with a warning. Deleting also asks for confirmation and then
 * removes the felhasznalok row and the account's jogosultsagok rows in one transaction.
 */
#include "accountlist.h"

#include "users/actionrights.h"
#include "users/login.h"
#include "users/permissions.h"

namespace kasszel {

ListSort AccountList::defaultSort()
{
    return ListSort({QStringLiteral("loginname"), QStringLiteral("fullname")}, QStringLiteral("fullname"));
}

QList<AccountRow> AccountList::rows(const ListSort& sort) const
{
    Database& db = SystemDatabase(m_ctx);
    // The sort text is appended right after the removal condition with no separator, so orderBy
    // must begin with its own leading space.
    QSqlQuery q = db.exec(QStringLiteral("select id, loginname, fullname from felhasznalok where %1%2")
                              .arg(NotDeletedCondition(db), sort.orderBy()));
    QList<AccountRow> out;
    while (q.next()) {
        out.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()});
    }
    return out;
}

bool AccountList::requireAdministrator()
{
    return ProceedOrWarn(AdministratorAnswer(m_ctx), m_messages);
}

bool AccountList::deleteAccount(const AccountRow& row)
{
    if (!requireAdministrator()) {
        return false;
    }
    if (row.loginName == kAdministratorName) {
        m_messages.showWarning(accountlistmessages::adminNotDeletable);
        return false;
    }
    // The question is preset to No, so the account is kept unless Yes is chosen on purpose.
    if (!m_messages.askYes(accountlistmessages::confirmDelete, accountlistmessages::deleteCaption,
                           MessageInterface::Answer::No)) {
        return false;
    }
    try {
        Database& db = SystemDatabase(m_ctx);
        // The commit comes only after both deletes have run, so a DbError from either one skips
        // it.
        Transaction tx(db);
        db.exec(QStringLiteral("delete from felhasznalok where id = ?"), {row.id});
        db.exec(QStringLiteral("delete from jogosultsagok where felhasznaloid = ?"), {row.id});
        tx.commit();
    } catch (const DbError&) {
        m_messages.showWarning(accountlistmessages::deleteFailed);
        return false;
    }
    return true;
}

bool AccountList::mayEditPermissions(const AccountRow& row)
{
    if (!requireAdministrator()) {
        return false;
    }
    if (row.loginName == kAdministratorName) {
        m_messages.showWarning(accountlistmessages::adminRightsFixed);
        return false;
    }
    return true;
}

} // namespace kasszel
