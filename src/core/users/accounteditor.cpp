/*
 * Holds the state of one account edit window. load() checks the current user's right and fills the
 * fields from the felhasznalok row, or from defaults for a new account. The setters change that
 * state. save() validates, writes the row under its row version, then stores the password-change
 * right. save() does nothing until a load() has succeeded. m_buildNo holds the version read at
 * load and advances after each successful update, so repeated saves from one editor keep matching.
 */
#include "accounteditor.h"

#include "db/inspection.h"
#include "db/rowversion.h"
#include "db/systemschema.h"
#include "users/actionrights.h"
#include "users/login.h"
#include "users/passwordhash.h"
#include "users/permissions.h"

namespace kasszel {

bool AccountEditor::load(int accountId)
{
    // Cleared first so a failed load leaves save() refusing, even after an earlier successful
    // load.
    m_loaded = false;
    if (!ProceedOrWarn(AccountEditAnswer(m_ctx, accountId), m_messages)) {
        return false;
    }

    m_id = accountId;
    // The password boxes start empty on every load and are marked unedited, so an existing account
    // keeps its stored password unless a box changes.
    m_password.clear();
    m_passwordRepeat.clear();
    m_passwordEdited = false;
    if (accountId == 0) {
        m_buildNo = 0;
        m_loginName.clear();
        m_fullName.clear();
        m_mayChangePassword = true;
    } else {
        QSqlQuery q = SystemDatabase(m_ctx).exec(
            QStringLiteral("select loginname, fullname, buildno from felhasznalok where id = ?"),
            {accountId});
        if (!q.next()) {
            m_messages.showWarning(accountmessages::goneOnOpen);
            return false;
        }
        m_loginName = q.value(0).toString();
        m_fullName = q.value(1).toString();
        m_buildNo = q.value(2).toInt();
        q.finish();
        // The checkbox starts from the password right the edited account holds now, not the
        // current user's.
        m_mayChangePassword = bool(CheckPermissionFor(m_ctx, permcodes::passwordChange, 0, accountId));
    }
    // Only the user with ID kExemptUserId may edit names, and never on the administrator account.
    // For a new account the login name is empty, so only the current user matters.
    m_namesEditable = m_loginName != kAdministratorName && m_ctx.currentUserId == kExemptUserId;
    m_loaded = true;
    return true;
}

QString AccountEditor::caption() const
{
    return isNew() ? QStringLiteral("Új felhasználói fiók rögzítése")
                   : QStringLiteral("Felhasználói fiók módosítása");
}

void AccountEditor::setLoginName(const QString& text)
{
    if (m_namesEditable) {
        // Text beyond the limit is cut silently; while names are locked the call changes nothing.
        m_loginName = text.left(kMaxLoginLength);
    }
}

void AccountEditor::setFullName(const QString& text)
{
    if (m_namesEditable) {
        m_fullName = text.left(kMaxFullNameLength);
    }
}

void AccountEditor::setPassword(const QString& text)
{
    m_password = text.left(kMaxPasswordLength);
    // Any call marks the password as edited, even with an unchanged or empty text, so saving then
    // replaces the stored password.
    m_passwordEdited = true;
}

void AccountEditor::setPasswordRepeat(const QString& text)
{
    m_passwordRepeat = text.left(kMaxPasswordLength);
    m_passwordEdited = true;
}

std::optional<FailedCheck<AccountEditor::Field>> AccountEditor::validate() const
{
    // Checks run in order and the first failure wins; the database lookups come last, so a local
    // error never queries.
    if (m_loginName.trimmed().isEmpty()) {
        return FailedCheck<Field>{accountmessages::loginEmpty, Field::LoginName};
    }
    // Matched ignoring case: the lists leave out any name holding the marker in any case.
    if (m_loginName.contains(kDeletedMarker, Qt::CaseInsensitive)) {
        return FailedCheck<Field>{accountmessages::loginNotAllowed, Field::LoginName};
    }
    if (m_fullName.trimmed().isEmpty()) {
        return FailedCheck<Field>{accountmessages::fullNameEmpty, Field::FullName};
    }
    // The reserved name is refused as a full name only when the login itself is not the
    // administrator name.
    if (!IsAdministratorName(m_loginName.trimmed()) && IsAdministratorName(m_fullName.trimmed())) {
        return FailedCheck<Field>{accountmessages::fullNameReserved, Field::FullName};
    }
    // Exact, case-sensitive comparison of the already truncated texts.
    if (m_passwordRepeat != m_password) {
        return FailedCheck<Field>{accountmessages::passwordsDiffer, Field::PasswordRepeat};
    }
    Database& db = SystemDatabase(m_ctx);
    // The account's own row is excluded by its ID; a new account has ID 0 here.
    if (CountRows(db, QStringLiteral("id"), QStringLiteral("felhasznalok"),
                  QStringLiteral("id <> ? and loginname = ?"), {m_id, m_loginName}) != 0) {
        return FailedCheck<Field>{accountmessages::loginTaken, Field::LoginName};
    }
    if (!isNew()) {
        // Checked here to give the specific message; saveRow guards the write again.
        switch (CheckRowVersion(db, QStringLiteral("felhasznalok"), m_id, m_buildNo)) {
        case RowVersionResult::Gone:
            return FailedCheck<Field>{accountmessages::goneOnSave, Field::None};
        case RowVersionResult::Changed:
            return FailedCheck<Field>{accountmessages::changedOnSave, Field::None};
        case RowVersionResult::Ok:
            break;
        }
    }
    return std::nullopt;
}

RowVersionResult AccountEditor::saveRow()
{
    Database& db = SystemDatabase(m_ctx);
    if (isNew()) {
        // A new row starts at build number 0, matching m_buildNo from load. A new account's
        // password is always hashed and stored, even an empty one.
        m_id = int(db.insertReturningId(
            QStringLiteral(
                "insert into felhasznalok (loginname, password, fullname, buildno) values (?, ?, ?, 0)"),
            {m_loginName, HashPassword(m_password), m_fullName}));
        return RowVersionResult::Ok;
    }
    // The row version guards the write itself too: a save that slipped in after the checks
    // leaves this one with no row to change.
    QString assignments = QStringLiteral("loginname = ?, fullname = ?");
    QVariantList values{m_loginName, m_fullName};
    // An unedited password is left out of the update, so the stored hash stays as it is.
    if (m_passwordEdited) {
        assignments += QStringLiteral(", password = ?");
        values << HashPassword(m_password);
    }
    const RowVersionResult result =
        SaveVersionedRow(db, QStringLiteral("felhasznalok"), m_id, m_buildNo, assignments, values);
    if (result == RowVersionResult::Ok) {
        // A later save from the same editor then checks against the advanced number.
        ++m_buildNo;
    }
    return result;
}

void AccountEditor::savePasswordRight()
{
    Database& db = SystemDatabase(m_ctx);
    Transaction tx(db);
    // The right is stored as a denial row, so an account with no row here may change its password.
    // upper() matches the code whatever its stored case.
    db.exec(QStringLiteral("delete from jogosultsagok where cegid = 0 and felhasznaloid = ? and "
                           "upper(letiltottfunkcio) = ?"),
            {m_id, permcodes::passwordChange});
    if (!m_mayChangePassword) {
        db.exec(QStringLiteral(
                    "insert into jogosultsagok (cegid, felhasznaloid, letiltottfunkcio) values (0, ?, ?)"),
                {m_id, permcodes::passwordChange});
    }
    // Committed only after the delete and the optional insert have both run.
    tx.commit();
}

bool AccountEditor::save()
{
    if (!m_loaded) {
        return false;
    }
    if (const auto failed = validate()) {
        m_messages.showWarning(failed->message);
        return false;
    }
    // Restored on failure so isNew() stays true after a failed insert and a retry inserts again.
    const int idBefore = m_id;
    RowVersionResult result = RowVersionResult::Ok;
    try {
        result = saveRow();
    } catch (const DbError&) {
        m_id = idBefore;
        m_messages.showWarning(accountmessages::saveFailed);
        return false;
    }
    if (result != RowVersionResult::Ok) {
        m_messages.showWarning(result == RowVersionResult::Gone ? accountmessages::goneOnSave
                                                                : accountmessages::changedOnSave);
        return false;
    }
    // The right is saved only when its box is shown. A failure there only warns, and save still
    // returns true because the account itself was written.
    if (passwordRightVisible()) {
        try {
            savePasswordRight();
        } catch (const DbError&) {
            m_messages.showWarning(accountmessages::passwordRightFailed);
        }
    }
    return true;
}

} // namespace kasszel
