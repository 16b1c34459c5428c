/*
 * Enters the company whose id is in ctx. It looks up the company's name and database in the system
 * database and opens that database, creating it only when creation never finished or a reset was
 * accepted. It then updates the schema, marks the database as created and reads the cash
 * registers. Each failure shows a warning and returns before ok is set. The company database and
 * the company fields of ctx are assigned only at the end, once everything has succeeded.
 */
#include "companyentry.h"

#include "db/accentcheck.h"
#include "db/companyschema.h"
#include "users/permissions.h"

namespace kasszel {

QList<RegisterListEntry> ReadRegisterList(Database& db)
{
    QSqlQuery q = db.exec(QStringLiteral("select id, megnevezes, penznem, tizedesekszama, alapertelmezett "
                                         "from penztarak order by megnevezes, id"));
    QList<RegisterListEntry> out;
    while (q.next()) {
        out.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt(),
                    q.value(4).toString() == QLatin1String("T")});
    }
    return out;
}

int DefaultRegisterId(const QList<RegisterListEntry>& registers)
{
    for (const RegisterListEntry& r : registers) {
        if (r.isDefault) {
            return r.id;
        }
    }
    // The first register marked as default wins. Without one, the first by name is used, and an
    // empty list gives 0.
    return registers.isEmpty() ? 0 : registers.first().id;
}

CompanyEntryResult EnterCompany(RuntimeContext& ctx, MessageInterface& messages, CompanyDatabases& databases,
                                const StatusCallback& status)
{
    CompanyEntryResult result;
    QSqlQuery q = SystemDatabase(ctx).exec(
        QStringLiteral("select cegnev, adatbazis, letrehozva from cegek where id = ?"),
        {ctx.currentCompanyId});
    if (!q.next()) {
        messages.showWarning(companyentrymessages::notFound);
        return result;
    }
    const QString companyName = q.value(0).toString();
    const QString databaseName = q.value(1).toString();
    // A non-null creation stamp means the database was created at least once.
    const bool created = !q.value(2).isNull();
    // Releases the query before the system database is used again.
    q.finish();

    // A database that was created once is only opened: one missing or empty now lost its data,
    // and an empty new one would hand out the old voucher numbers again. Only a creation that
    // stopped half-way creates it here, and the -RESET switch offers to replace a damaged one.
    std::unique_ptr<Database> db;
    bool offerReset = false;
    if (created) {
        reportStatus(status, QStringLiteral("Kapcsolódás a Céges adatbázishoz"));
        try {
            db = databases.openCreated(databaseName);
        } catch (const DbError& e) {
            // Only a Damaged error with a reset requested falls through to ensure below, with db
            // still null.
            offerReset = ctx.resetRequested && e.kind() == DbError::Kind::Damaged;
            if (!offerReset) {
                messages.showWarning(e.message());
                return result;
            }
        }
        // The accent check runs only on an existing database that opened.
        if (db && !CheckAccents(*db, *ctx.settings, messages)) {
            return result;
        }
    }
    if (!created || offerReset) {
        db = databases.ensure(databaseName, status);
        if (!db) {
            return result;
        }
    }
    if (!EnsureCompanySchema(*db, messages, status, true)) {
        return result;
    }
    if (!created) {
        try {
            MarkCompanyDatabaseCreated(SystemDatabase(ctx), ctx.currentCompanyId);
        } catch (const DbError&) {
            // Marked at the next entry; until then a missing database would still be created.
        }
    }
    try {
        result.registers = ReadRegisterList(*db);
    } catch (const DbError&) {
        messages.showWarning(companyentrymessages::registersFailed);
        return result;
    }
    // A company without any register cannot be entered.
    if (result.registers.isEmpty()) {
        messages.showWarning(companyentrymessages::registersEmpty);
        return result;
    }

    const int selected = DefaultRegisterId(result.registers);
    ctx.companyDb = std::move(db);
    ctx.companyDb->setActor(ctx.currentLoginName);
    ctx.currentCompanyName = companyName;
    ctx.currentCompanyDatabase = databaseName;
    ctx.selectedRegisterId = selected;
    // Non-administrators see their own full name in the caption.
    result.companyCaption = ctx.isAdministrator()
                                ? companyName
                                : companyName + QStringLiteral(" (") + ctx.currentFullName + QLatin1Char(')');
    result.ok = true;
    return result;
}

} // namespace kasszel
