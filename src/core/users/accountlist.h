#pragma once

#include "common/listconventions.h"
#include "common/messages.h"
#include "context/runtimecontext.h"

#include <QList>
#include <QString>

namespace kasszel {

namespace accountlistmessages {
inline const QString caption = QStringLiteral("Felhasználói fiókok karbantartása");
inline const QString adminNotDeletable = QStringLiteral("A Rendszergazda felhasználói fiók nem törölhető!");
inline const QString confirmDelete =
    QStringLiteral("Biztos benne, hogy törölni szeretné ezt a felhasználói fiókot?");
inline const QString deleteCaption = QStringLiteral("Törlés");
inline const QString deleteFailed = QStringLiteral(
    "Hiba történt a felhasználói fiók eltávolítása közben! A felhasználói fiók törlése nem sikerült!");
inline const QString adminRightsFixed = QStringLiteral("A Rendszergazda jogosultságai nem korlátozhatóak!");
} // namespace accountlistmessages

struct AccountRow {
    int id = 0;
    QString loginName;
    QString fullName;
};

// The user list's rules: which accounts it shows, in which order, and what deleting one or
// opening its rights does. Only an administrator maintains accounts.
class AccountList {
  public:
    AccountList(RuntimeContext& ctx, MessageInterface& messages) : m_ctx(ctx), m_messages(messages) {}

    // Sortable columns; the list starts on the full name, ascending.
    static ListSort defaultSort();

    // The accounts that are not removed, in the given order.
    QList<AccountRow> rows(const ListSort& sort = defaultSort()) const;

    // Deletes the account and its denied functions in every company, after the question.
    // False when refused, answered No or failed (each with its message).
    bool deleteAccount(const AccountRow& row);

    // May the permission editor open for this account? Warns for the protected account.
    bool mayEditPermissions(const AccountRow& row);

  private:
    bool requireAdministrator();

    RuntimeContext& m_ctx;
    MessageInterface& m_messages;
};

} // namespace kasszel
