#include "login.h"

#include "users/passwordhash.h"
#include "users/permissions.h"

namespace kasszel {

QString NotDeletedCondition(const Database& db, const QString& loginColumn)
{
    // The marker is matched ignoring case, as the name comparison does.
    return db.lowerForLike(loginColumn) + QStringLiteral(" not like '%-deleted-%'");
}

QList<UserIdentity> ActiveUsers(Database& systemDb)
{
    QSqlQuery q =
        systemDb.exec(QStringLiteral("select id, loginname, fullname from felhasznalok where %1 order by id")
                          .arg(NotDeletedCondition(systemDb)));
    QList<UserIdentity> users;
    while (q.next()) {
        users.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()});
    }
    return users;
}

std::optional<UserIdentity> FindActiveUser(Database& systemDb, const QString& loginName)
{
    QSqlQuery q = systemDb.exec(
        QStringLiteral(
            "select id, loginname, fullname from felhasznalok where %1 and loginname = ? order by id")
            .arg(NotDeletedCondition(systemDb)),
        {loginName});
    if (!q.next()) {
        return std::nullopt;
    }
    return UserIdentity{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()};
}

std::optional<UserIdentity> Authenticate(Database& systemDb, const QString& loginName,
                                         const QString& password)
{
    QSqlQuery q = systemDb.exec(QStringLiteral("select id, loginname, fullname, password from felhasznalok "
                                               "where %1 and loginname = ? order by id")
                                    .arg(NotDeletedCondition(systemDb)),
                                {loginName});
    // Without a hash verified (no such name, or only a plain old row) the dummy one is, so
    // every refusal takes the same time.
    bool hashVerified = false;
    while (q.next()) {
        const QString stored = q.value(3).toString();
        hashVerified = hashVerified || IsPasswordHash(stored);
        if (!VerifyPassword(stored, password)) {
            continue;
        }
        UserIdentity user{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()};
        q.finish();
        if (PasswordNeedsRehash(stored)) {
            try {
                // Only while the row still holds what was verified: a password changed in the
                // meantime elsewhere is not overwritten.
                systemDb.exec(
                    QStringLiteral("update felhasznalok set password = ? where id = ? and password = ?"),
                    {HashPassword(password), user.id, stored});
            } catch (const DbError&) {
                // The login itself is valid; the upgrade is tried again at the next one.
            }
        }
        return user;
    }
    if (!hashVerified) {
        VerifyAgainstDummyHash(password);
    }
    return std::nullopt;
}

bool PasswordIsEmpty(Database& systemDb, int userId)
{
    const QVariant stored =
        systemDb.scalar(QStringLiteral("select password from felhasznalok where id = ?"), {userId});
    return stored.isValid() && VerifyPassword(stored.toString(), QString());
}

void SetCurrentUser(RuntimeContext& ctx, const UserIdentity& user)
{
    ctx.currentUserId = user.id;
    ctx.currentLoginName = user.loginName;
    ctx.currentFullName = user.fullName;
}

QString LoginForm::proposedLoginName() const
{
    return m_ctx.settings ? m_ctx.settings->read(loginkeys::lastUser) : loginkeys::lastUser.defaultValue;
}

bool LoginForm::submit(const QString& loginName, const QString& password)
{
    const std::optional<UserIdentity> user = Authenticate(SystemDatabase(m_ctx), loginName, password);
    if (!user) {
        m_messages.showWarning(loginmessages::refused);
        return false;
    }
    SetCurrentUser(m_ctx, *user);
    if (m_ctx.settings) {
        m_ctx.settings->write(loginkeys::lastUser, loginName);
    }
    return true;
}

} // namespace kasszel
