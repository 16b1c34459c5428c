/*
 * Reads company rows from the system database and deletes companies. rows() and FindCompanyRow
 * share one select statement and one row reader, so their column order must match. deleteCompany
 * checks administrator rights, the current company and the user's confirmation. Only then does it
 * drop the company database through CompanyDatabases and remove the company's rows in one
 * transaction.
 */
#include "companylist.h"

#include "db/inspection.h"
#include "users/actionrights.h"
#include "users/permissions.h"

namespace kasszel {

ListSort CompanyList::defaultSort()
{
    return ListSort({QStringLiteral("cegnev"), QStringLiteral("utolsomentes")}, QStringLiteral("cegnev"));
}

namespace {
// companyRowOf reads these columns by index. Callers append either a sort's order-by clause or a
// where clause.
const QString kCompanyRowSelect = QStringLiteral("select id, cegnev, adatbazis, utolsomentes from cegek");

CompanyRow companyRowOf(const QSqlQuery& q)
{
    return {q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toDateTime()};
}
} // namespace

std::optional<CompanyRow> FindCompanyRow(Database& systemDb, int companyId)
{
    QSqlQuery q = systemDb.exec(kCompanyRowSelect + QStringLiteral(" where id = ?"), {companyId});
    if (!q.next()) {
        return std::nullopt;
    }
    return companyRowOf(q);
}

QList<CompanyRow> CompanyList::rows(const ListSort& sort) const
{
    QSqlQuery q = SystemDatabase(m_ctx).exec(kCompanyRowSelect + sort.orderBy());
    QList<CompanyRow> out;
    while (q.next()) {
        out.append(companyRowOf(q));
    }
    return out;
}

bool CompanyList::companySwitchOffered() const
{
    return CountRows(SystemDatabase(m_ctx), QStringLiteral("id"), QStringLiteral("cegek")) > 1;
}

bool CompanyList::deleteCompany(const CompanyRow& row)
{
    if (!ProceedOrWarn(AdministratorAnswer(m_ctx), m_messages)) {
        return false;
    }
    if (row.id == m_ctx.currentCompanyId) {
        m_messages.showWarning(companylistmessages::inUse);
        return false;
    }
    if (!m_messages.askYes(companylistmessages::confirmDelete, companylistmessages::deleteCaption,
                           MessageInterface::Answer::No)) {
        return false;
    }
    Database& db = SystemDatabase(m_ctx);
    // The name to drop is the stored one, not whatever the caller's row says.
    const QVariant stored = db.scalar(QStringLiteral("select adatbazis from cegek where id = ?"), {row.id});
    // The database goes first. If it cannot be dropped, the rows stay and the company is still
    // listed.
    if (stored.isValid() && !m_databases.drop(stored.toString())) {
        m_messages.showWarning(companylistmessages::dropFailed);
        return false;
    }
    try {
        // Both deletes commit together or not at all.
        Transaction tx(db);
        db.exec(QStringLiteral("delete from cegek where id = ?"), {row.id});
        db.exec(QStringLiteral("delete from jogosultsagok where cegid = ?"), {row.id});
        tx.commit();
    } catch (const DbError&) {
        m_messages.showWarning(companylistmessages::rowsFailed);
        return false;
    }
    return true;
}

} // namespace kasszel
