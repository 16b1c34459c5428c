/*
 * Reads one penztarak row into RegisterSettings, with or without a row lock, and gives typed
 * access to any of its columns. load stores every column in `row` under its lower-case name, sets
 * found, and then fills each named field through the RegisterSetting overloads. Their defaults
 * repeat the struct's initial values, so a NULL column leaves a field as it would be with no row
 * at all.
 */
#include "registersettings.h"

#include "common/messages.h"
#include "db/database.h"
#include "registers/rates.h"

#include <QSqlRecord>

namespace kasszel {

namespace {
QVariant columnValue(const RegisterSettings& s, const QString& column)
{
    // A register that was not found gives an invalid QVariant, which every overload treats as
    // NULL.
    if (!s.found) {
        return {};
    }
    // The column name is lower-cased to match the keys load writes, so "PENZNEM" and "penznem"
    // find the same value; an unknown column gives an invalid QVariant.
    return s.row.value(column.toLower());
}

RegisterSettings load(Database& db, int registerId, bool lock)
{
    RegisterSettings s;
    s.id = registerId;
    QSqlQuery q =
        db.exec(QStringLiteral("select * from penztarak where id=?") + (lock ? db.forUpdate() : QString()),
                {registerId});
    if (!q.next()) {
        // No row: only id is set and found stays false.
        return s;
    }
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i) {
        s.row.insert(rec.fieldName(i).toLower(), q.value(i));
    }
    // found must be set before the reads below, because columnValue returns nothing while it is
    // false.
    s.found = true;
    s.name = RegisterSetting(s, QStringLiteral("megnevezes"), QString());
    s.currency = RegisterSetting(s, QStringLiteral("penznem"), QString());
    s.decimals = RegisterSetting(s, QStringLiteral("tizedesekszama"), 0);
    s.maxDailyClosing = RegisterSetting(s, QStringLiteral("maxnapizaro"), Money());
    s.prefix = RegisterSetting(s, QStringLiteral("elotag"), QString());
    s.separateNumbering = RegisterSetting(s, QStringLiteral("bkkulonsorszam"), true);
    s.startReceipt = RegisterSetting(s, QStringLiteral("indsorszambev"), 1);
    s.startPayment = RegisterSetting(s, QStringLiteral("indsorszamkia"), 1);
    s.strictMode = RegisterSetting(s, QStringLiteral("szigorumod"), false);
    s.closedUntil = RegisterSetting(s, QStringLiteral("lezartidoszak"), QDate());
    s.denominations = RegisterSetting(s, QStringLiteral("cimletek"), QString());
    // Only exactly "T" counts; any other value, including "t", gives false.
    s.isDefault = RegisterSetting(s, QStringLiteral("alapertelmezett"), QString()) == QLatin1String("T");
    s.buildNo = RegisterSetting(s, QStringLiteral("buildno"), 0);
    s.openingBalance = RegisterSetting(s, QStringLiteral("nyitoegyenleg"), Money());
    s.openingBalanceBase = RegisterSetting(s, QStringLiteral("nyitoegyenlegbase"), Money());
    return s;
}
} // namespace

bool RegisterSettings::isBaseCurrency() const
{
    return IsBaseCurrency(currency);
}

int RegisterSettings::startingNumber(VoucherType type) const
{
    // Without separate numbering both types share the receipt series, and startPayment is ignored.
    return separateNumbering && type == VoucherType::Payment ? startPayment : startReceipt;
}

RegisterSettings OpenRegisterSettings(Database& db, int registerId)
{
    return load(db, registerId, false);
}

RegisterSettings OpenRegisterSettings(Database& db, int registerId, MessageInterface& messages)
{
    RegisterSettings s = load(db, registerId, false);
    if (!s.found) {
        messages.showWarning(kRegisterGoneWarning);
    }
    return s;
}

RegisterSettings LockRegister(Database& db, int registerId)
{
    return load(db, registerId, true);
}

QString RegisterSetting(const RegisterSettings& s, const QString& column, const QString& defaultValue)
{
    const QVariant v = columnValue(s, column);
    return v.isNull() ? defaultValue : v.toString();
}

int RegisterSetting(const RegisterSettings& s, const QString& column, int defaultValue)
{
    const QVariant v = columnValue(s, column);
    bool ok = false;
    const int value = v.toInt(&ok);
    // A value that does not convert to int, such as text, also gives the default.
    return v.isNull() || !ok ? defaultValue : value;
}

bool RegisterSetting(const RegisterSettings& s, const QString& column, bool defaultValue)
{
    const QVariant v = columnValue(s, column);
    return v.isNull() ? defaultValue : v.toBool();
}

QDate RegisterSetting(const RegisterSettings& s, const QString& column, const QDate& defaultValue)
{
    const QVariant v = columnValue(s, column);
    return v.isNull() ? defaultValue : v.toDate();
}

Money RegisterSetting(const RegisterSettings& s, const QString& column, Money defaultValue)
{
    const QVariant v = columnValue(s, column);
    // Money columns hold whole units as integers.
    return v.isNull() ? defaultValue : Money::fromUnits(v.toLongLong());
}

} // namespace kasszel
