// Storing the vouchers an import read and checked: under the register's lock, numbered, in one
// transaction, then the automatic master data.
#include "voucherimport.h"

#include "cashbook/voucherhistory.h"

#include "cashbook/batchnumbering.h"
#include "cashbook/numbering.h"
#include "cashbook/voucher.h"
#include "cashbook/vouchereditorsettings.h"
#include "common/hungariancollator.h"
#include "common/messages.h"
#include "common/texthelpers.h"
#include "common/voucherlengths.h"
#include "context/runtimecontext.h"
#include "db/companysettings.h"
#include "db/database.h"
#include "masterdata/addtomasterdata.h"
#include "registers/rates.h"
#include "registers/registerlock.h"
#include "spreadsheet/importfile.h"
#include "spreadsheet/sheetreader.h"

#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>

namespace kasszel {

QString VoucherImport::guardText(const RegisterSettings& now) const
{
    if (const QString refusal = RegisterImportRefusal(now); !refusal.isEmpty()) {
        return refusal;
    }
    if (!m_staged.isEmpty() && now.isClosedOn(m_staged.first().date)) {
        return voucherimportmessages::closedPeriod;
    }
    if (now.decimals != m_settings.decimals || now.currency != m_settings.currency) {
        return voucherimportmessages::settingsChanged;
    }
    return QString();
}

ImportStoreResult VoucherImport::storeConfirmed(const StatusCallback& progress)
{
    m_storedCount = 0;
    if (m_staged.isEmpty()) {
        return ImportStoreResult{false, importmessages::nothingToImport};
    }
    Database& db = *m_ctx.companyDb;
    // The guards before the lock, with the register's own warning when it is gone.
    const RegisterSettings before = OpenRegisterSettings(db, m_registerId);
    if (!before.found) {
        return ImportStoreResult{false, kRegisterGoneWarning};
    }
    if (const QString refused = guardText(before); !refused.isEmpty()) {
        return ImportStoreResult{false, refused};
    }

    const QString userName = m_ctx.isAdministrator() ? QString() : m_ctx.currentLoginName;
    QString refused;
    try {
        RegisterWriteTransaction tx(db, m_registerId);
        const RegisterSettings& s = tx.settings();
        refused = s.found ? guardText(s) : kRegisterGoneWarning;
        if (refused.isEmpty()) {
            const QDate firstBefore = FirstVoucherDate(db, s.id);
            QList<std::pair<QDate, VoucherType>> added;
            added.reserve(m_staged.size());
            for (const StagedVoucher& v : std::as_const(m_staged)) {
                added.append({v.date, v.type});
            }
            BatchNumbering numbers(db, s, added);
            const qint64 lastIdBefore =
                db.scalar(QStringLiteral("select coalesce(max(id),0) from penzmozgasok")).toLongLong();

            // One statement prepared once and run per voucher: binding thousands of values to
            // one statement costs the SQLite driver more than it saves.
            QSqlQuery insert(db.handle());
            if (!insert.prepare(QStringLiteral(
                    "insert into penzmozgasok "
                    "(sorszam,datum,bevetel,kiadas,ugyfelnev,jogcim1,bizonylatszam1,szoveg1,"
                    "osszeg1,osszeg2,osszeg3,melleklet,felhasznalonev,buildno,arfolyam,tipus,penztarid) "
                    "values (?,?,?,?,?,?,?,?,?,0,0,?,?,0,?,?,?)"))) {
                throw DbError(importmessages::importFailed, insert.lastError().text());
            }
            const QVariant noUser =
                userName.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(userName);
            const QVariant noText = QVariant(QMetaType::fromType<QString>());
            const bool base = s.isBaseCurrency();
            const qsizetype n = m_staged.size();
            const qsizetype step = n > 2000 ? 100 : 1;
            for (qsizetype i = 0; i < n; ++i) {
                const StagedVoucher& v = m_staged[i];
                const Money amount = v.amount.abs();
                const Money total = base ? CashRound(amount) : amount;
                const bool receipt = v.type == VoucherType::Receipt;
                insert.bindValue(0, numbers.take(v.date, v.type));
                insert.bindValue(1, v.date);
                insert.bindValue(2, qint64(receipt ? total.units() : 0));
                insert.bindValue(3, qint64(receipt ? 0 : total.units()));
                insert.bindValue(4, v.partner);
                insert.bindValue(5, v.title);
                insert.bindValue(6, v.document);
                insert.bindValue(7, v.text.isEmpty() ? noText : QVariant(v.text));
                insert.bindValue(8, qint64(amount.units()));
                insert.bindValue(9, v.attachments);
                insert.bindValue(10, noUser);
                insert.bindValue(11, v.rate);
                insert.bindValue(12, QString(VoucherTypeLetter(v.type)));
                insert.bindValue(13, s.id);
                if (!insert.exec()) {
                    throw DbError(importmessages::importFailed, insert.lastError().text());
                }
                if ((i + 1) % step == 0 || i + 1 == n) {
                    reportStatus(progress, ImportProgressText(
                                               QStringLiteral("Új tételek rögzítése folyamatban"), i + 1, n));
                }
            }
            RecordImportedVouchers(db, s.id, lastIdBefore);
            RenumberIfFirstYearMoved(db, s, firstBefore);
            // The guards once more, as another workstation may have changed the register.
            refused = guardText(LockRegister(db, m_registerId));
            if (refused.isEmpty()) {
                tx.commit();
                m_storedCount = int(n);
            }
        }
    } catch (const DbError&) {
        refused = importmessages::importFailed;
    }
    if (!refused.isEmpty()) {
        // Refused under the lock: the whole import is rolled back, and the user is told which
        // guard failed (another workstation closed the period or changed the register), as
        // the voucher editor does; a database failure keeps the general message.
        return ImportStoreResult{false, refused};
    }

    m_ctx.settings->write(vouchereditorkeys::lastRecordedDate(m_ctx.currentCompanyId, m_registerId),
                          vouchereditorkeys::DayNumberText(m_staged.last().date));
    afterCommit();
    return ImportStoreResult{true, QString()};
}

void VoucherImport::afterCommit()
{
    Database& db = *m_ctx.companyDb;
    // The same additions as voucher by voucher, in one transaction rather than one per name. A
    // failure here loses only these additions.
    std::optional<Transaction> tx;
    try {
        tx.emplace(db);
    } catch (const DbError&) {
        // Without a transaction the names go in one by one.
    }
    AutomaticMasterData master(m_ctx);
    for (const StagedVoucher& v : std::as_const(m_staged)) {
        master.add(v.type, v.partner, {v.title}, {v.text});
    }
    if (rateColumnShown() && m_addRates) {
        QSet<QDate> seen;
        for (const StagedVoucher& v : std::as_const(m_staged)) {
            // A row without a rate has none to offer: a rate of 0 would be a wrong rate.
            if (seen.contains(v.date) || v.rate <= 0) {
                continue;
            }
            seen.insert(v.date);
            try {
                if (!db.scalar(QStringLiteral("select 1 from arfolyam where devizanem=? and datum=? limit 1"),
                               {m_settings.currency, v.date})
                         .isValid()) {
                    db.exec(QStringLiteral("insert into arfolyam (devizanem,datum,ertek) values (?,?,?)"),
                            {m_settings.currency, v.date, v.rate});
                }
            } catch (const DbError&) {
                // A rate that cannot be added is left to the rate list; the vouchers stay.
            }
        }
    }
    if (tx) {
        try {
            tx->commit();
        } catch (const DbError&) {
            // The additions are a convenience; the vouchers are stored.
        }
    }
}

} // namespace kasszel
