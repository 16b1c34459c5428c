/*
 * Feeds texts from saved vouchers into the partner, title and text master tables. AddToMasterData
 * looks up the trimmed text by name, then either inserts it with the voucher type's letter or
 * widens an existing entry to "M", each step only when the user holds that table's right.
 * AutomaticMasterData reads the company's list of enabled kinds once in its constructor. Its add
 * routes each text through addOnce, which remembers table, type and text so that a repeated text
 * reaches the database once per object.
 */
#include "addtomasterdata.h"

#include "context/runtimecontext.h"
#include "db/companysettings.h"
#include "settings/settingkeys.h"
#include "users/permissioncodes.h"
#include "users/permissions.h"

namespace kasszel {

namespace {
bool allowedQuietly(const RuntimeContext& ctx, const QString& table, const QString& suffix)
{
    // The right is checked without a message interface, and the outcome is reduced to a plain yes
    // or no.
    return bool(CheckPermissionFor(ctx, MasterDataPermissionCode(table, suffix), ctx.currentCompanyId,
                                   ctx.currentUserId));
}
} // namespace

void AddToMasterData(const RuntimeContext& ctx, const QString& table, const QString& text,
                     VoucherType voucherType)
{
    // The trimmed name is used for both lookup and insert, so a blank text does nothing.
    const QString name = text.trimmed();
    const QString upper = table.toUpper();
    // The table name goes into the statement, so only the three name tables are accepted.
    if (name.isEmpty() || !ctx.companyDb ||
        (upper != QLatin1String("UGYFEL") && upper != QLatin1String("JOGCIM") &&
         upper != QLatin1String("SZOVEGTORZS"))) {
        return;
    }
    Database& db = *ctx.companyDb;
    const QString letter(VoucherTypeLetter(voucherType));
    try {
        QSqlQuery q =
            db.exec(QStringLiteral("select id,tipus from %1 where megnevezes=? limit 1").arg(upper), {name});
        // A missing name is inserted only with the "new" right. Without it the call returns and
        // nothing is stored.
        if (!q.next()) {
            if (allowedQuietly(ctx, upper, permcodes::suffixNew)) {
                db.exec(QStringLiteral("insert into %1 (tipus,megnevezes) values (?,?)").arg(upper),
                        {letter, name});
            }
            return;
        }
        const qint64 id = q.value(0).toLongLong();
        const QString type = q.value(1).toString().trimmed();
        // An entry already marked "M" or already carrying this voucher's letter is left alone. An
        // entry with any other type becomes "M", and its buildno is raised by one.
        if (type != QLatin1String("M") && type != letter &&
            allowedQuietly(ctx, upper, permcodes::suffixModify)) {
            db.exec(QStringLiteral("update %1 set tipus='M',buildno=buildno+1 where id=?").arg(upper), {id});
        }
    } catch (const DbError&) {
        // Left out on purpose: the voucher is stored, the master tables only help typing.
    }
}

AutomaticMasterData::AutomaticMasterData(const RuntimeContext& ctx) : m_ctx(ctx)
{
    try {
        for (const QString& kind :
             ReadCompanySetting(*ctx.companyDb, settingkeys::autoMasterData).split(QLatin1Char(';'))) {
            const QString k = kind.trimmed().toUpper();
            // The flags are OR-ed, so a kind listed anywhere stays on.
            m_partners = m_partners || k == QLatin1String("NEV");
            m_titles = m_titles || k == QLatin1String("JOGCIM");
            m_texts = m_texts || k == QLatin1String("SZOVEG");
        }
    } catch (const DbError&) {
        // Without the setting nothing is added; the vouchers are saved either way.
    }
}

void AutomaticMasterData::add(VoucherType voucherType, const QString& partner, const QStringList& titles,
                              const QStringList& texts)
{
    if (m_partners) {
        addOnce(QStringLiteral("UGYFEL"), partner, voucherType);
    }
    for (const QString& title : titles) {
        if (m_titles) {
            addOnce(QStringLiteral("JOGCIM"), title, voucherType);
        }
    }
    for (const QString& text : texts) {
        if (m_texts) {
            addOnce(QStringLiteral("SZOVEGTORZS"), text, voucherType);
        }
    }
}

void AutomaticMasterData::addOnce(const QString& table, const QString& text, VoucherType voucherType)
{
    // The key joins table, type letter and untrimmed text with "|". Texts that differ only in
    // blanks therefore get separate keys, though AddToMasterData trims them to the same name.
    const QString key = table + QLatin1Char('|') + VoucherTypeLetter(voucherType) + QLatin1Char('|') + text;
    // The key is recorded before the call, so an add that was refused or failed is not retried by
    // this object.
    if (!text.isEmpty() && !m_done.contains(key)) {
        m_done.insert(key);
        AddToMasterData(m_ctx, table, text, voucherType);
    }
}

} // namespace kasszel
