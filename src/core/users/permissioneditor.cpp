/*
 * Edits one user's denied rights, one company at a time, as a model that a window drives. open
 * checks for an administrator and refuses the protected account. It then loads the companies and
 * the users and companies that rights can be copied from, and selects a starting company.
 * Selecting a company loads that company's registers from its own database and the user's denials
 * from jogosultsagok. The setters change m_denied and the register flags only in memory and mark
 * the model modified. save rewrites the user's rows for the company in one transaction, and
 * switching company with unsaved changes first asks whether to save.
 */
#include "permissioneditor.h"

#include "common/texthelpers.h"

#include "users/actionrights.h"
#include "users/login.h"
#include "users/permissioncodes.h"
#include "users/permissions.h"

namespace kasszel {

PermissionEditorModel::PermissionEditorModel(RuntimeContext& ctx, MessageInterface& messages, int userId,
                                             QString fullName, CompanyDatabaseOpener openCompanyDatabase)
    : m_ctx(ctx), m_messages(messages), m_userId(userId), m_fullName(std::move(fullName)),
      m_openCompanyDatabase(std::move(openCompanyDatabase))
{
}

bool PermissionEditorModel::open(int companyId)
{
    Database& db = SystemDatabase(m_ctx);
    // The administrator check comes before any account data is read, so a refused user gets only
    // the warning.
    if (!ProceedOrWarn(AdministratorAnswer(m_ctx), m_messages)) {
        return false;
    }
    const QVariant login =
        db.scalar(QStringLiteral("select loginname from felhasznalok where id = ?"), {m_userId});
    if (login.toString() == kAdministratorName) {
        m_messages.showWarning(QStringLiteral("A Rendszergazda jogosultságai nem korlátozhatóak!"));
        return false;
    }

    m_companies.clear();
    QSqlQuery q = db.exec(QStringLiteral("select id, cegnev, adatbazis from cegek order by cegnev, id"));
    while (q.next()) {
        m_companies.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()});
    }
    // Each result set is released before the next statement runs on the same connection.
    q.finish();

    m_sourceUsers = {};
    QSqlQuery u = db.exec(QStringLiteral("select id, fullname from felhasznalok where loginname <> ? and %1 "
                                         "order by fullname, id")
                              .arg(NotDeletedCondition(db)),
                          {kAdministratorName});
    while (u.next()) {
        m_sourceUsers.entries.append({u.value(0).toInt(), u.value(1).toString()});
    }
    u.finish();
    // With exactly one candidate the choice is fixed: it is preset and disabled. With none or
    // several candidates nothing is preset here.
    if (m_sourceUsers.entries.size() == 1) {
        m_sourceUsers.presetId = m_sourceUsers.entries.first().id;
        m_sourceUsers.enabled = false;
    }
    m_sourceCompanies = {};
    // Every company can be a copy source, including the one being edited.
    m_sourceCompanies.entries = m_companies;
    if (m_companies.size() == 1) {
        m_sourceCompanies.presetId = m_companies.first().id;
        m_sourceCompanies.enabled = false;
    }

    // Both are reset before selecting, so selectCompany does not treat the start company as
    // already current and asks nothing about edits from an earlier open.
    m_companyId = 0;
    m_modified = false;
    if (!m_companies.isEmpty()) {
        // The model starts on the requested company, otherwise on the run's current one, and falls
        // back to the first by name. For example, open(0) with currentCompanyId 7 absent from
        // cegek starts on the first company.
        const int first = companyId != 0 ? companyId : m_ctx.currentCompanyId;
        selectCompany(findCompany(first) ? first : m_companies.first().id);
    }
    return true;
}

const PermissionEditorModel::Company* PermissionEditorModel::findCompany(int id) const
{
    for (const Company& c : m_companies) {
        if (c.id == id) {
            return &c;
        }
    }
    return nullptr;
}

bool PermissionEditorModel::selectCompany(int companyId)
{
    // Zero or the current company is accepted without reloading, so unsaved edits stay in place.
    if (companyId == 0 || companyId == m_companyId) {
        return true;
    }
    if (!findCompany(companyId)) {
        return false;
    }
    // Changes are saved only on Yes; on No, the load below drops them. A failed save keeps the
    // current company and its edits.
    if (m_modified &&
        m_messages.askYes(permissioneditormessages::askSave, permissioneditormessages::askSaveCaption)) {
        if (!save()) {
            return false;
        }
    }
    m_companyId = companyId;
    load(companyId, m_userId, false);
    return true;
}

void PermissionEditorModel::loadRegisters(int companyId)
{
    m_registers.clear();
    m_registersLoaded = false;
    const QString sql = QStringLiteral("select id, megnevezes from penztarak order by megnevezes, id");
    try {
        std::unique_ptr<Database> other;
        Database* db = nullptr;
        // The run's open company database is reused for its own company. Any other company's
        // database comes from the injected opener and is destroyed when `other` leaves scope.
        if (companyId == m_ctx.currentCompanyId && m_ctx.companyDb && m_ctx.companyDb->isOpen()) {
            db = m_ctx.companyDb.get();
        } else {
            const Company* c = findCompany(companyId);
            if (!c || !m_openCompanyDatabase) {
                // Thrown as a DbError so that the catch below handles it like a failed read.
                throw DbError(permissioneditormessages::registersUnreachable);
            }
            other = m_openCompanyDatabase(c->databaseName);
            db = other.get();
        }
        QSqlQuery q = db->exec(sql);
        while (q.next()) {
            m_registers.append({q.value(0).toInt(), q.value(1).toString(), true});
        }
        // This flag is set only after every row has been read. save uses it to decide whether the
        // stored register denials may be rewritten.
        m_registersLoaded = true;
    } catch (const DbError&) {
        m_registers.clear();
        m_messages.showWarning(permissioneditormessages::registersUnreachable);
    }
}

void PermissionEditorModel::load(int companyId, int userId, bool copying)
{
    // A copy keeps the edited company's register list and does not read the source company's
    // registers.
    if (!copying) {
        loadRegisters(companyId);
    }
    // Denials start empty and every register starts granted, so only the rows read below deny
    // anything.
    m_denied.clear();
    for (Register& r : m_registers) {
        r.granted = true;
    }
    const QString registerMark = permcodes::deniedRegisterKind + QLatin1Char('|');
    QSqlQuery q =
        SystemDatabase(m_ctx).exec(QStringLiteral("select letiltottfunkcio from jogosultsagok where cegid = "
                                                  "? and felhasznaloid = ? order by id"),
                                   {companyId, userId});
    while (q.next()) {
        const QString code = q.value(0).toString();
        // A register denial is recognised by containing "TILTOTT_PENZTARID|" anywhere in its code.
        if (!code.contains(registerMark)) {
            // Codes without a box (the password right, codes of other versions) are
            // ignored.
            if (FindEditorPermissionCode(code)) {
                m_denied.insert(code);
            }
            continue;
        }
        // When copying from another company, its register denials are skipped because their IDs
        // refer to another company's registers; from the same company they are copied.
        if (copying && companyId != m_companyId) {
            continue;
        }
        const QString idText = TextAfter(code, QLatin1Char('|'));
        for (Register& r : m_registers) {
            // The IDs are compared as text, so "3" matches register 3 but "03" does not.
            if (QString::number(r.id) == idText) {
                r.granted = false;
            }
        }
    }
    m_modified = false;
}

void PermissionEditorModel::setGranted(const QString& code, bool granted)
{
    // Codes without an editor box are ignored, so m_denied holds only codes that save writes.
    if (!FindEditorPermissionCode(code)) {
        return;
    }
    if (granted) {
        m_denied.remove(code);
    } else {
        m_denied.insert(code);
    }
    m_modified = true;
}

void PermissionEditorModel::setRegisterGranted(int index, bool granted)
{
    if (index < 0 || index >= m_registers.size()) {
        return;
    }
    m_registers[index].granted = granted;
    m_modified = true;
}

void PermissionEditorModel::grantAllRegisters()
{
    for (Register& r : m_registers) {
        r.granted = true;
    }
    m_modified = true;
}

void PermissionEditorModel::invertRegisters()
{
    for (Register& r : m_registers) {
        r.granted = !r.granted;
    }
    m_modified = true;
}

void PermissionEditorModel::grantEverything()
{
    m_denied.clear();
    // grantAllRegisters also sets m_modified, so clearing the boxes counts as an edit.
    grantAllRegisters();
}

bool PermissionEditorModel::copyFrom(int sourceUserId, int sourceCompanyId)
{
    // Zero means no source was chosen. The copy replaces the boxes in memory only and is written
    // only by save.
    if (sourceUserId == 0) {
        m_messages.showWarning(permissioneditormessages::noSourceUser);
        return false;
    }
    if (sourceCompanyId == 0) {
        m_messages.showWarning(permissioneditormessages::noSourceCompany);
        return false;
    }
    load(sourceCompanyId, sourceUserId, true);
    m_modified = true;
    return true;
}

void PermissionEditorModel::deleteAllButRegisterDenials(Database& db)
{
    const QString registerMark = permcodes::deniedRegisterKind + QLatin1Char('|');
    QVariantList ids;
    // Rows are deleted one at a time by ID after the reading query has finished. Every row whose
    // code contains the register mark is kept.
    QSqlQuery q = db.exec(QStringLiteral("select id, letiltottfunkcio from jogosultsagok where cegid = ? and "
                                         "felhasznaloid = ?"),
                          {m_companyId, m_userId});
    while (q.next()) {
        if (!q.value(1).toString().contains(registerMark)) {
            ids.append(q.value(0));
        }
    }
    q.finish();
    for (const QVariant& id : ids) {
        db.exec(QStringLiteral("delete from jogosultsagok where id = ?"), {id});
    }
}

bool PermissionEditorModel::save()
{
    if (m_companyId == 0) {
        return false;
    }
    const QString insert = QStringLiteral("insert into jogosultsagok (cegid, felhasznaloid, "
                                          "letiltottfunkcio) values (?, ?, ?)");
    Database& db = SystemDatabase(m_ctx);
    try {
        Transaction tx(db);
        // The full delete is done only when the registers were read, because the register denials
        // are then rewritten from m_registers below.
        if (m_registersLoaded) {
            db.exec(QStringLiteral("delete from jogosultsagok where cegid = ? and felhasznaloid = ?"),
                    {m_companyId, m_userId});
        } else {
            // The company's registers could not be read, so the list shows none of them: the
            // stored register denials stay as they are instead of being lost with the save.
            deleteAllButRegisterDenials(db);
        }
        // Rows are written in the order of the editor table, not of m_denied, so they always come
        // out in the same order.
        for (const PermissionCodeInfo& info : EditorPermissionCodes()) {
            if (m_denied.contains(info.code)) {
                db.exec(insert, {m_companyId, m_userId, info.code});
            }
        }
        // When the registers could not be read, m_registers is empty, so nothing is written here
        // and the kept register rows stay.
        for (const Register& r : m_registers) {
            if (!r.granted) {
                db.exec(insert, {m_companyId, m_userId, RegisterPermissionCode(r.id)});
            }
        }
        tx.commit();
    } catch (const DbError&) {
        // After a failure the model stays modified, so the edits can be saved again.
        m_messages.showWarning(permissioneditormessages::saveFailed);
        return false;
    }
    m_modified = false;
    return true;
}

} // namespace kasszel
