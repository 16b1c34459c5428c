/*
 * Checks each row of a backup file against the restored database's own columns before it is
 * copied, and checks that the backup file holds nothing the program does not write. BackupRowCheck
 * reads the target's column declarations once, from SQLite's table info or the server's
 * information schema. It turns each into a kind with a range or length and keeps a rule for each
 * backup column the target also has. Rows arrive as SQLite values, either as an argument array
 * whose first entry is the rowid or as a stepped statement. The first value that breaks its rule
 * throws a DbError naming the table, the row and the column.
 */
#include "restorevalidation.h"

#include "sqlitefile.h"

#include "common/datelimits.h"
#include "common/money.h"

#include <QRegularExpression>
#include <limits>
#include <sqlite3.h>

namespace kasszel {

namespace {
// The largest exchange rate the master data take.
constexpr double kMaxRate = 999999.0;

// A NULL text pointer gives a null QString; the length comes from sqlite3_value_bytes, not from a
// terminating zero.
QString textOf(sqlite3_value* value)
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return p ? QString::fromUtf8(p, sqlite3_value_bytes(value)) : QString();
}

using ColumnRule = BackupRowCheck::Rule;

// How a refused value is quoted in the error: null and blobs by a word, any other value as its
// text. A text of 1000 characters shows only its first 40 plus an ellipsis.
QString shownValue(sqlite3_value* value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        return QStringLiteral("üres");
    case SQLITE_BLOB:
        return QStringLiteral("bináris adat");
    default:
        break;
    }
    const QString text = textOf(value);
    return QLatin1Char('"') + (text.size() > 40 ? text.left(40) + QStringLiteral("…") : text) +
           QLatin1Char('"');
}

// Maps a declared SQLite type to a rule kind by substrings, so the order of tests matters. A size
// after char wins first, so "VARCHAR(30)" is text of at most 30 characters. "bigint" must come
// before "int", which it contains, and "datetime" is tested before the exact "date". Anything
// unmatched is text, and *length is then left as it was.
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

// The server's data_type names are whole words, so exact comparisons suffice; the prefix covers
// timestamps with and without time zone.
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

// The allowed form quoted in the refusal, built from the same limits that fits() applies.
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

// Reads the target table's columns in declared order, upper-casing names so they compare with the
// backup's column names. On the server the table is looked up lower-cased, as the server stores
// unquoted names.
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
            // A null character_maximum_length becomes 0, which fits() reads as the general text
            // limit.
            r.maxLength = q.value(2).isNull() ? 0 : q.value(2).toInt();
            // is_nullable holds the text YES or NO.
            r.required = q.value(3).toString() == QLatin1String("NO");
            rules << r;
        }
    }
    for (ColumnRule& r : rules) {
        r.expected = expectedText(r);
    }
    return rules;
}

// Whether the bytes are a day of the calendar written as YYYY-MM-DD, inside the program's dates.
bool isProgramDate(const char* p, int size)
{
    // Example: "2024-02-30" passes the shape and digit tests, but QDate finds it invalid and it is
    // refused.
    if (size != 10 || p[4] != '-' || p[7] != '-') {
        return false;
    }
    int parts[3] = {0, 0, 0};
    const int starts[3] = {0, 5, 8};
    const int lengths[3] = {4, 2, 2};
    for (int i = 0; i < 3; ++i) {
        for (int j = starts[i]; j < starts[i] + lengths[i]; ++j) {
            if (p[j] < '0' || p[j] > '9') {
                return false;
            }
            parts[i] = parts[i] * 10 + (p[j] - '0');
        }
    }
    const QDate date(parts[0], parts[1], parts[2]);
    return date.isValid() && date >= kEarliestAllowedDate && date <= kLatestAllowedDate;
}

// Characters of UTF-8 text: every byte but the continuation bytes.
qint64 characters(const unsigned char* p, int size)
{
    qint64 n = 0;
    for (int i = 0; i < size; ++i) {
        // Counts bytes not of the form 10xxxxxx: "é" is the bytes 0xC3 0xA9, and only 0xC3 counts,
        // giving one character.
        n += (p[i] & 0xC0) != 0x80;
    }
    return n;
}

// Limit in characters for text columns declared without a length.
constexpr int kLongestText = 1000000;
constexpr int kLongestTimestamp = 40;
} // namespace

// Keeps a rule only for backup columns the target also has, in the backup's column order. Each
// rule's column is its index plus one because m_arguments puts rowid first: a row array holds
// rowid at 0 and the backup's columns after it.
BackupRowCheck::BackupRowCheck(Database& target, const TableShape& table, QString shownFile,
                               sqlite3* connection)
    : m_table(table.name), m_shownFile(std::move(shownFile)), m_connection(connection)
{
    // A column the restored database lacks is refused by the copy itself.
    const QList<ColumnRule> targetColumns = targetRules(target, table.name);
    for (int i = 0; i < table.columns.size(); ++i) {
        for (const ColumnRule& r : targetColumns) {
            if (r.name == table.columns.at(i)) {
                m_rules.push_back(r);
                m_rules.back().column = i + 1;
            }
        }
    }
    // -1 when the table has no ID; errors then name the row by its rowid instead.
    m_idColumn = table.hasId() ? int(table.columns.indexOf(QStringLiteral("ID"))) + 1 : -1;
    m_arguments = QStringLiteral("rowid, ") + table.columns.join(QStringLiteral(", "));
}

BackupRowCheck::~BackupRowCheck() = default;

// Null passes only when the column is not required. Otherwise the value's SQLite storage type must
// match the kind, so the text "12" is refused for an integer column.
bool BackupRowCheck::fits(const ColumnRule& r, sqlite3_value* value) const
{
    const int type = sqlite3_value_type(value);
    if (type == SQLITE_NULL) {
        return !r.required;
    }
    switch (r.kind) {
    case ColumnRule::Kind::Integer: {
        // Integer columns take only 32-bit values; for example, 2147483648 is refused.
        const qint64 v = sqlite3_value_int64(value);
        return type == SQLITE_INTEGER && v >= std::numeric_limits<qint32>::min() &&
               v <= std::numeric_limits<qint32>::max();
    }
    case ColumnRule::Kind::Amount: {
        const qint64 v = sqlite3_value_int64(value);
        // Amounts are whole units and may not be negative.
        return type == SQLITE_INTEGER && v >= 0 && v <= kMaxAmount.units();
    }
    case ColumnRule::Kind::Real: {
        const double v = sqlite3_value_double(value);
        // A rate stored as an integer, such as 5, is read as 5.0 and accepted.
        return (type == SQLITE_INTEGER || type == SQLITE_FLOAT) && v >= 0 && v <= kMaxRate;
    }
    case ColumnRule::Kind::Date:
        return type == SQLITE_TEXT && isProgramDate(reinterpret_cast<const char*>(sqlite3_value_text(value)),
                                                    sqlite3_value_bytes(value));
    case ColumnRule::Kind::DateTime:
        // The cheap character count runs first, so only texts of at most 40 characters reach the
        // SQLite query in isTimestamp.
        return type == SQLITE_TEXT &&
               characters(sqlite3_value_text(value), sqlite3_value_bytes(value)) <= kLongestTimestamp &&
               isTimestamp(value);
    case ColumnRule::Kind::Text:
        break;
    }
    // Text columns refuse numbers and blobs as well as over-long text.
    if (type != SQLITE_TEXT) {
        return false;
    }
    // With a limit of 30, a 30-byte text passes at once; a 45-byte one is counted and passes only
    // with 30 or fewer characters, as when many of its letters take two bytes.
    const int limit = r.maxLength > 0 ? r.maxLength : kLongestText;
    const auto* text = sqlite3_value_text(value);
    const int bytes = sqlite3_value_bytes(value);
    // A character takes at least one byte: most texts are settled without counting.
    return bytes <= limit || characters(text, bytes) <= limit;
}

// The forms SQLite's own date functions read; few rows hold a time, so SQLite is asked.
bool BackupRowCheck::isTimestamp(sqlite3_value* value) const
{
    // The statement is prepared once per checker, on the first timestamp, and kept for later rows;
    // if preparing fails, the value is refused.
    if (!m_timestamp) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(m_connection, "select datetime(?) is not null", -1, &stmt, nullptr) !=
            SQLITE_OK) {
            sqlite3_finalize(stmt);
            return false;
        }
        m_timestamp = std::make_unique<Statement>(stmt);
    }
    sqlite3_stmt* q = m_timestamp->get();
    // Reset before binding and again after stepping, so each call starts from a fresh statement
    // and none stays half-run between rows.
    sqlite3_reset(q);
    sqlite3_bind_value(q, 1, value);
    const bool valid = sqlite3_step(q) == SQLITE_ROW && sqlite3_column_int(q, 0) != 0;
    sqlite3_reset(q);
    return valid;
}

// Throws on the first rule a value breaks, so each message names one column; rules follow the
// backup's column order.
void BackupRowCheck::check(sqlite3_value** row) const
{
    for (const ColumnRule& rule : m_rules) {
        if (fits(rule, row[rule.column])) {
            continue;
        }
        // With an ID column the row is named by its ID; otherwise by its rowid in the backup file.
        const QString where = m_idColumn >= 0
                                  ? QStringLiteral("egyik sorában (ID = %1)").arg(textOf(row[m_idColumn]))
                                  : QStringLiteral("%1. sorában").arg(sqlite3_value_int64(row[0]));
        throw DbError(QStringLiteral("A mentésállomány (%1) %2 táblájának %3 a(z) %4 mező értéke (%5) nem "
                                     "megengedett: %6 lehet%7. A mentésállományt kézzel módosították vagy "
                                     "megsérült, ezért nem tölthető be!")
                          .arg(m_shownFile, m_table, where, rule.name, shownValue(row[rule.column]),
                               rule.expected, rule.required ? QString() : QStringLiteral(" vagy üres")));
    }
}

// Gathers the stepped statement's current column values into m_values, reused from row to row, and
// checks them as an argument row. The statement's first column must therefore be the rowid, as in
// m_arguments. The pointers hold only while the statement stays on this row.
void BackupRowCheck::check(sqlite3_stmt* row) const
{
    const int count = sqlite3_column_count(row);
    m_values.resize(count);
    for (int i = 0; i < count; ++i) {
        m_values[i] = sqlite3_column_value(row, i);
    }
    check(m_values.data());
}

// True when the file's schema holds exactly the program's objects: the meta table, each content
// table, and SQLite's automatic key indexes of those tables (no sql, named sqlite_autoindex_). Any
// other table, index, view or trigger refuses the file, giving its type and the first 64
// characters of its name. Names compare in upper case.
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
        const QString type = textOf(sqlite3_column_value(objects.get(), 0));
        const QString name = textOf(sqlite3_column_value(objects.get(), 1));
        const QString table = textOf(sqlite3_column_value(objects.get(), 2)).toUpper();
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
    // A step that ends with anything but SQLITE_DONE is handed to the file's fail().
    if (rc != SQLITE_DONE) {
        file.fail();
    }
    // Every expected table must have been found; the first missing one is named in the refusal.
    for (const QString& t : tables) {
        if (!found.contains(t)) {
            *why = QStringLiteral("A mentésállományból (%1) hiányzik a(z) %2 tábla, ezért nem tölthető be!")
                       .arg(shownName, t);
            return false;
        }
    }
    return true;
}

} // namespace kasszel
