#include "restorevalidation.h"

#include "sqlitefile.h"

#include "common/datelimits.h"
#include "common/money.h"

#include <QDir>
#include <QRegularExpression>
#include <sqlite3.h>

namespace kasszel {

namespace {
// The largest exchange rate the master data take.
constexpr double kMaxRate = 999999.0;

QString textOf(sqlite3_stmt* stmt, int column)
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(stmt, column)) : QString();
}

// What the restored database's column takes.
struct ColumnRule {
    enum class Kind { Integer, Amount, Real, Date, DateTime, Text };
    QString name;
    Kind kind = Kind::Text;
    int maxLength = 0; // texts; 0: no limit
    bool required = false;
    QString expected; // the rule in words, for the message
};

ColumnRule::Kind kindOfSqliteType(const QString& declared, int* length)
{
    const QString t = declared.toLower();
    static const QRegularExpression sized(QStringLiteral("char\\s*\\((\\d+)\\)"));
    if (const QRegularExpressionMatch m = sized.match(t); m.hasMatch()) {
        *length = m.captured(1).toInt();
        return ColumnRule::Kind::Text;
    }
    if (t.contains(QLatin1String("bigint"))) {
        return ColumnRule::Kind::Amount;
    }
    if (t.contains(QLatin1String("int"))) {
        return ColumnRule::Kind::Integer;
    }
    if (t.contains(QLatin1String("double")) || t.contains(QLatin1String("real")) ||
        t.contains(QLatin1String("float"))) {
        return ColumnRule::Kind::Real;
    }
    if (t.contains(QLatin1String("datetime")) || t.contains(QLatin1String("timestamp"))) {
        return ColumnRule::Kind::DateTime;
    }
    if (t == QLatin1String("date")) {
        return ColumnRule::Kind::Date;
    }
    return ColumnRule::Kind::Text;
}

ColumnRule::Kind kindOfPostgresType(const QString& type)
{
    if (type == QLatin1String("bigint")) {
        return ColumnRule::Kind::Amount;
    }
    if (type == QLatin1String("integer") || type == QLatin1String("smallint")) {
        return ColumnRule::Kind::Integer;
    }
    if (type == QLatin1String("double precision") || type == QLatin1String("real") ||
        type == QLatin1String("numeric")) {
        return ColumnRule::Kind::Real;
    }
    if (type.startsWith(QLatin1String("timestamp"))) {
        return ColumnRule::Kind::DateTime;
    }
    if (type == QLatin1String("date")) {
        return ColumnRule::Kind::Date;
    }
    return ColumnRule::Kind::Text;
}

QString expectedText(const ColumnRule& r)
{
    switch (r.kind) {
    case ColumnRule::Kind::Integer:
        return QStringLiteral("egész szám");
    case ColumnRule::Kind::Amount:
        return QStringLiteral("összeg 0 és %1 között").arg(kMaxAmount.wholePart());
    case ColumnRule::Kind::Real:
        return QStringLiteral("szám 0 és %1 között").arg(qint64(kMaxRate));
    case ColumnRule::Kind::Date:
        return QStringLiteral("dátum %1 és %2 között")
            .arg(kEarliestAllowedDate.toString(Qt::ISODate), kLatestAllowedDate.toString(Qt::ISODate));
    case ColumnRule::Kind::DateTime:
        return QStringLiteral("időpont");
    case ColumnRule::Kind::Text:
        break;
    }
    return r.maxLength > 0 ? QStringLiteral("legfeljebb %1 karakteres szöveg").arg(r.maxLength)
                           : QStringLiteral("szöveg");
}

QList<ColumnRule> targetRules(Database& db, const QString& table)
{
    QList<ColumnRule> rules;
    if (db.isSqlite()) {
        QSqlQuery q = db.exec(
            QStringLiteral("select name, type, \"notnull\", pk from pragma_table_info(?) order by cid"),
            {table});
        while (q.next()) {
            ColumnRule r;
            r.name = q.value(0).toString().toUpper();
            r.kind = kindOfSqliteType(q.value(1).toString(), &r.maxLength);
            // The key of "integer primary key" is never null, whatever the declaration says.
            r.required = q.value(2).toInt() != 0 || q.value(3).toInt() != 0;
            rules << r;
        }
    } else {
        QSqlQuery q =
            db.exec(QStringLiteral("select column_name, data_type, character_maximum_length, is_nullable "
                                   "from information_schema.columns where table_schema = current_schema() "
                                   "and table_name = ? order by ordinal_position"),
                    {table.toLower()});
        while (q.next()) {
            ColumnRule r;
            r.name = q.value(0).toString().toUpper();
            r.kind = kindOfPostgresType(q.value(1).toString());
            r.maxLength = q.value(2).isNull() ? 0 : q.value(2).toInt();
            r.required = q.value(3).toString() == QLatin1String("NO");
            rules << r;
        }
    }
    for (ColumnRule& r : rules) {
        r.expected = expectedText(r);
    }
    return rules;
}

// The condition a value of the backup (a plain SQLite value) must meet; column names are plain
// identifiers, checked when the backup was read.
QString condition(const ColumnRule& r)
{
    const QString c = r.name;
    QString value;
    switch (r.kind) {
    case ColumnRule::Kind::Integer:
        value = QStringLiteral("typeof(%1) = 'integer' and %1 between -2147483648 and 2147483647").arg(c);
        break;
    case ColumnRule::Kind::Amount:
        value =
            QStringLiteral("typeof(%1) = 'integer' and %1 between 0 and %2").arg(c).arg(kMaxAmount.units());
        break;
    case ColumnRule::Kind::Real:
        value = QStringLiteral("typeof(%1) in ('integer', 'real') and %1 between 0 and %2")
                    .arg(c)
                    .arg(qint64(kMaxRate));
        break;
    case ColumnRule::Kind::Date:
        value =
            QStringLiteral("typeof(%1) = 'text' and length(%1) = 10 and date(julianday(%1)) = %1 and %1 "
                           "between '%2' and "
                           "'%3'")
                .arg(c, kEarliestAllowedDate.toString(Qt::ISODate), kLatestAllowedDate.toString(Qt::ISODate));
        break;
    case ColumnRule::Kind::DateTime:
        value =
            QStringLiteral("typeof(%1) = 'text' and length(%1) <= 40 and datetime(%1) is not null").arg(c);
        break;
    case ColumnRule::Kind::Text:
        value = r.maxLength > 0
                    ? QStringLiteral("typeof(%1) = 'text' and length(%1) <= %2").arg(c).arg(r.maxLength)
                    : QStringLiteral("typeof(%1) = 'text' and length(%1) <= 1000000").arg(c);
        break;
    }
    // A comparison with NULL (the date of a text that is no date) counts as broken, not unknown.
    return r.required ? QStringLiteral("coalesce((%1), 0)").arg(value)
                      : QStringLiteral("coalesce((%1 is null or (%2)), 0)").arg(c, value);
}

QString shownValue(sqlite3_stmt* stmt, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_NULL:
        return QStringLiteral("üres");
    case SQLITE_BLOB:
        return QStringLiteral("bináris adat");
    default:
        break;
    }
    const QString text = textOf(stmt, column);
    return QLatin1Char('"') + (text.size() > 40 ? text.left(40) + QStringLiteral("…") : text) +
           QLatin1Char('"');
}

void checkTable(SqliteFile& file, const TableShape& table, const QList<ColumnRule>& targetColumns,
                const QString& shownFile)
{
    QList<ColumnRule> rules;
    for (const QString& column : table.columns) {
        for (const ColumnRule& r : targetColumns) {
            if (r.name == column) {
                rules << r;
            }
        }
    }
    if (rules.isEmpty()) {
        return;
    }
    QStringList conditions;
    for (const ColumnRule& r : rules) {
        conditions << condition(r);
    }
    const QString key = table.hasId() ? QStringLiteral("ID") : QStringLiteral("rowid");
    QStringList columns;
    for (const ColumnRule& r : rules) {
        columns << r.name;
    }
    // One pass over the table; only a row that breaks a rule is looked at again.
    Statement bad(file.prepare(QStringLiteral("select rowid, %1, %2 from %3 where not (%4) limit 1")
                                   .arg(key, columns.join(QStringLiteral(", ")), table.name,
                                        conditions.join(QStringLiteral(" and ")))));
    const int rc = sqlite3_step(bad.get());
    if (rc == SQLITE_DONE) {
        return;
    }
    if (rc != SQLITE_ROW) {
        file.fail();
    }
    const qint64 rowid = sqlite3_column_int64(bad.get(), 0);
    const QString rowKey = textOf(bad.get(), 1);
    for (int i = 0; i < rules.size(); ++i) {
        Statement one(file.prepare(QStringLiteral("select 1 from %1 where rowid = %2 and %3")
                                       .arg(table.name)
                                       .arg(rowid)
                                       .arg(conditions.at(i))));
        if (sqlite3_step(one.get()) == SQLITE_ROW) {
            continue;
        }
        const QString row = key == QLatin1String("ID") ? QStringLiteral("egyik sorában (ID = %1)").arg(rowKey)
                                                       : QStringLiteral("%1. sorában").arg(rowid);
        throw DbError(QStringLiteral("A mentésállomány (%1) %2 táblájának %3 a(z) %4 mező értéke (%5) nem "
                                     "megengedett: %6 lehet%7. A mentésállományt kézzel módosították vagy "
                                     "megsérült, ezért nem tölthető be!")
                          .arg(shownFile, table.name, row, rules.at(i).name, shownValue(bad.get(), i + 2),
                               rules.at(i).expected,
                               rules.at(i).required ? QString() : QStringLiteral(" vagy üres")));
    }
}
} // namespace

bool BackupHasOnlyTables(SqliteFile& file, const BackupContent& content, const QString& shownName,
                         QString* why)
{
    QStringList tables{kBackupMetaTable.toUpper()};
    for (const TableShape& t : content.tables) {
        tables << t.name.toUpper();
    }
    QStringList found;
    Statement objects(
        file.prepare(QStringLiteral("select type, name, tbl_name, sql is null from sqlite_master")));
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(objects.get())) == SQLITE_ROW) {
        const QString type = textOf(objects.get(), 0);
        const QString name = textOf(objects.get(), 1);
        const QString table = textOf(objects.get(), 2).toUpper();
        const bool keyIndex = type == QLatin1String("index") && sqlite3_column_int(objects.get(), 3) != 0 &&
                              name.startsWith(QLatin1String("sqlite_autoindex_")) && tables.contains(table);
        const bool listedTable = type == QLatin1String("table") && tables.contains(name.toUpper());
        if (!keyIndex && !listedTable) {
            *why = QStringLiteral("A mentésállomány (%1) olyan elemet is tartalmaz, amelyet a program nem ír "
                                  "(%2: %3), ezért nem tölthető be!")
                       .arg(shownName, type, name.left(64));
            return false;
        }
        if (listedTable) {
            found << name.toUpper();
        }
    }
    if (rc != SQLITE_DONE) {
        file.fail();
    }
    for (const QString& t : tables) {
        if (!found.contains(t)) {
            *why = QStringLiteral("A mentésállományból (%1) hiányzik a(z) %2 tábla, ezért nem tölthető be!")
                       .arg(shownName, t);
            return false;
        }
    }
    return true;
}

void CheckBackupValues(Database& target, const QString& backupFile, const BackupContent& content)
{
    SqliteFile file(backupFile, SqliteFile::Mode::ReadOnly);
    const QString shown = QDir::toNativeSeparators(backupFile);
    for (const TableShape& t : content.tables) {
        checkTable(file, t, targetRules(target, t.name), shown);
    }
}

} // namespace kasszel
