#pragma once

#include "common/messages.h"
#include "context/runtimecontext.h"
#include "db/systemschema.h"
#include "settings/settingkeys.h"

#include <QList>
#include <QString>
#include <optional>

namespace kasszel {

namespace loginkeys {
// The login name proposed by the login window; written with the name as typed.
using settingkeys::lastUser;
} // namespace loginkeys

namespace loginmessages {
inline const QString refused = QStringLiteral("A felhasználónév és jelszó páros nem megfelelő!");
} // namespace loginmessages

// A removed account's login name carries this marker; such a row is never listed and
// cannot log in.
inline const QString kDeletedMarker = QStringLiteral("-DELETED-");

struct UserIdentity {
    int id = 0;
    QString loginName;
    QString fullName;
};

// The condition that leaves out removed accounts, for a statement on the system database.
QString NotDeletedCondition(const Database& db, const QString& loginColumn = QStringLiteral("loginname"));

// Accounts that are not removed, by ID.
QList<UserIdentity> ActiveUsers(Database& systemDb);
// The account that is not removed with this login name (letter case ignored), or nothing.
std::optional<UserIdentity> FindActiveUser(Database& systemDb, const QString& loginName);

// The account matching the login name (letter case ignored, accents count) and the password
// (exact), or nothing. A password still stored as typed is replaced by its hash here.
std::optional<UserIdentity> Authenticate(Database& systemDb, const QString& loginName,
                                         const QString& password);

// Whether the account's password is empty (a plain empty row, or a hash of the empty password):
// only then may the only account log in without being asked.
bool PasswordIsEmpty(Database& systemDb, int userId);

// Makes `user` the logged-in user of the run.
void SetCurrentUser(RuntimeContext& ctx, const UserIdentity& user);

// The user-login mode of the login window: proposes the last name, checks the pair, and on
// success sets the current user and remembers the name as typed.
class LoginForm {
  public:
    LoginForm(RuntimeContext& ctx, MessageInterface& messages) : m_ctx(ctx), m_messages(messages) {}

    static QString caption() { return QStringLiteral("Bejelentkezés"); }
    QString proposedLoginName() const;
    // False (after the refusal warning) when the pair is wrong; the window stays open.
    bool submit(const QString& loginName, const QString& password);

  private:
    RuntimeContext& m_ctx;
    MessageInterface& m_messages;
};

} // namespace kasszel
