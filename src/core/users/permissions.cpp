/*
 * Answers whether a function code is denied to a user in a company by counting that pair's denial
 * rows in the system database on every call, and turns the result into refusal text, an
 * ActionAnswer or, for the own-voucher codes, a specific refusal. PermissionRefusalFor does the
 * query; the other checks fill in the current company and user or wrap its result. SystemDatabase
 * throws DbError when there is no open connection, so a failed lookup reaches the caller instead
 * of passing as allowed. The register helpers read this user's register denials and keep only the
 * numeric ID written after a '|' in each code.
 */
#include "permissions.h"

#include "common/texthelpers.h"

namespace kasszel {

Database& SystemDatabase(const RuntimeContext& ctx)
{
    // A missing context database and a closed one fail alike.
    if (!ctx.systemDb || !ctx.systemDb->isOpen()) {
        throw DbError(QStringLiteral("Nincs kapcsolat a rendszeradatbázissal!"));
    }
    return *ctx.systemDb;
}

QString PermissionRefusalText(const QString& code)
{
    return PermissionCodeKind(code) == permcodes::deniedRegisterKind ? permissionmessages::registerDenied
                                                                     : permissionmessages::denied;
}

std::optional<QString> PermissionRefusalFor(const RuntimeContext& ctx, const QString& code, int companyId,
                                            int userId)
{
    // The exempt user returns before SystemDatabase is reached, so that user's checks pass even
    // without a database connection.
    if (userId == kExemptUserId) {
        return std::nullopt;
    }
    // Codes compare ignoring letter case, as the denial rows always have.
    const int denials =
        SystemDatabase(ctx)
            .scalar(QStringLiteral(
                        "select count(*) from jogosultsagok "
                        "where upper(letiltottfunkcio) = upper(?) and cegid = ? and felhasznaloid = ?"),
                    {code, companyId, userId})
            .toInt();
    // Any count of one or more denies, so duplicate denial rows act like a single row.
    if (denials == 0) {
        return std::nullopt;
    }
    return PermissionRefusalText(code);
}

std::optional<QString> PermissionRefusal(const RuntimeContext& ctx, const QString& code)
{
    return PermissionRefusalFor(ctx, code, ctx.currentCompanyId, ctx.currentUserId);
}

bool IsAllowed(const RuntimeContext& ctx, const QString& code)
{
    return !PermissionRefusal(ctx, code);
}

std::optional<QString> OwnRecordRefusal(const RuntimeContext& ctx, const QString& code,
                                        const QString& ownerLogin)
{
    // IsAllowed runs first, so a granted code never compares login names, and a database error in
    // it is thrown before any name test; " user1 " and "USER1" both fold to "USER1" and match.
    if (IsAllowed(ctx, code) || ownerLogin.trimmed().toUpper() == ctx.currentLoginName.trimmed().toUpper()) {
        return std::nullopt;
    }
    // Any code other than the three own-voucher codes gets the general refusal text.
    const QString upper = code.toUpper();
    if (upper == permcodes::ownView) {
        return permissionmessages::ownView;
    }
    if (upper == permcodes::ownEdit) {
        return permissionmessages::ownEdit;
    }
    if (upper == permcodes::ownDelete) {
        return permissionmessages::ownDelete;
    }
    return permissionmessages::denied;
}

namespace {
ActionAnswer answerOf(const std::optional<QString>& refusal)
{
    return refusal ? ActionAnswer::refused(*refusal) : ActionAnswer::allowed();
}
} // namespace

ActionAnswer CheckPermissionFor(const RuntimeContext& ctx, const QString& code, int companyId, int userId)
{
    return answerOf(PermissionRefusalFor(ctx, code, companyId, userId));
}

ActionAnswer CheckPermission(const RuntimeContext& ctx, const QString& code)
{
    return answerOf(PermissionRefusal(ctx, code));
}

ActionAnswer CheckOwnRecordPermission(const RuntimeContext& ctx, const QString& code,
                                      const QString& ownerLogin)
{
    return answerOf(OwnRecordRefusal(ctx, code, ownerLogin));
}

QList<int> DeniedRegisterIdList(const RuntimeContext& ctx)
{
    // Ordering by id gives the list in the order the denial rows were stored.
    Database& db = SystemDatabase(ctx);
    // LIKE on the case-insensitive collation is refused by PostgreSQL: compare folded text.
    QSqlQuery q = db.exec(QStringLiteral("select letiltottfunkcio from jogosultsagok "
                                         "where cegid = ? and felhasznaloid = ? and %1 like ? "
                                         "order by id")
                              .arg(db.lowerForLike(QStringLiteral("letiltottfunkcio"))),
                          {ctx.currentCompanyId, ctx.currentUserId,
                           permcodes::deniedRegisterKind.toLower() + QLatin1Char('%')});
    QList<int> ids;
    while (q.next()) {
        const QString code = q.value(0).toString();
        // Rows whose code has no '|' carry no register ID and are skipped.
        if (!code.contains(QLatin1Char('|'))) {
            continue;
        }
        bool ok = false;
        // The text after the '|' is trimmed before parsing, so a code ending in "| 12" gives 12,
        // while a non-numeric tail fails toInt and the row is dropped.
        const int id = TextAfter(code, QLatin1Char('|')).trimmed().toInt(&ok);
        if (ok) {
            ids.append(id);
        }
    }
    return ids;
}

QString DeniedRegisterIds(const RuntimeContext& ctx)
{
    const QList<int> ids = DeniedRegisterIdList(ctx);
    // No denials give an empty string rather than "()", so callers must leave the clause out; IDs
    // 5 and 2 give "(5,2)".
    if (ids.isEmpty()) {
        return {};
    }
    QStringList parts;
    for (int id : ids) {
        parts << QString::number(id);
    }
    return QLatin1Char('(') + parts.join(QLatin1Char(',')) + QLatin1Char(')');
}

} // namespace kasszel
