/*
 * Writes the register history table and reads it back, one row per recorded action carrying a
 * time, user and workstation stamp, the action letter, the formatted voucher number and date, and
 * optionally a type, a renumbering range and shift, and a text of field changes. Field changes
 * come from formatting every voucher field in a fixed order and comparing two such lists position
 * by position. They are stored as escaped tab- and newline-separated text and decoded when rows
 * are read. Seal rows chain SHA-256 digests: each covers the rows since the previous seal and
 * starts from that seal's stored digest, and verification replays the chain in ID order. Readers
 * filter by register, voucher, day range, user, action and the voucher's recorder.
 */
#include "voucherhistory.h"

#include "cashbook/journalfields.h"
#include "cashbook/numbering.h"
#include "cashbook/sha256.h"
#include "common/amountformat.h"
#include "common/hungarianformat.h"
#include "db/database.h"
#include "db/rowcursor.h"
#include "registers/registersettings.h"

#include <QSet>
#include <QSysInfo>

namespace kasszel {

namespace {
using A = HistoryAction;
using F = JournalField;

// Ties each action to the English word accepted by the word lookups and to the Hungarian name
// shown; the list order is also the order AllHistoryActions returns.
struct ActionNames {
    HistoryAction action;
    const char* word;
    QString name;
};

const QList<ActionNames>& actionNames()
{
    static const QList<ActionNames> list{
        {A::Started, "started", QStringLiteral("a napló kezdete")},
        {A::Recorded, "recorded", QStringLiteral("rögzítés")},
        {A::Modified, "modified", QStringLiteral("módosítás")},
        {A::Deleted, "deleted", QStringLiteral("törlés")},
        {A::Voided, "voided", QStringLiteral("rontás")},
        {A::MovedEarlier, "moved-earlier", QStringLiteral("korábbra helyezés")},
        {A::MovedLater, "moved-later", QStringLiteral("későbbre helyezés")},
        {A::Renumbered, "renumbered", QStringLiteral("átsorszámozás")},
        {A::Imported, "imported", QStringLiteral("beemelés")},
        {A::Restored, "restored", QStringLiteral("visszatöltés")},
        {A::Sealed, "sealed", QStringLiteral("zárás")},
    };
    return list;
}

const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
// The order here is the column order entryFromRow reads by index (0..13), and historyDigest counts
// the columns from the commas: 14.
const QString kColumns = QStringLiteral(
    "id,penztarid,penzmozgasid,idopont,felhasznalonev,munkaallomas,muvelet,bizonylat,datum,tipus,sorszamtol,"
    "sorszamig,eltolas,valtozasok");

// The computer's name, asked once: every save writes it.
const QString& workstation()
{
    // Upper-cased and cut to 64 characters, computed on the first call and reused.
    static const QString name = QSysInfo::machineHostName().toUpper().left(64);
    return name;
}

QVariant nullable(const QString& text)
{
    // Empty text is written as a typed NULL, so the column holds NULL rather than an empty string.
    return text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}

QVariant nullableInt(int value)
{
    // Zero is written as NULL, so rows that are not renumberings leave the range and shift columns
    // empty.
    return value == 0 ? QVariant(QMetaType::fromType<int>()) : QVariant(value);
}

QString caption(F field)
{
    // A fixed layout is passed, so history captions do not follow any per-user journal layout.
    return JournalFieldCaption(field, JournalLayout{true, JournalLayout::Extra::None});
}

// When, who and where, as every row of the history carries them.
QVariantList stamp(const Database& db)
{
    // The three values go to idopont, felhasznalonev and munkaallomas in that order; the user name
    // is cut to 30 characters.
    return {QDateTime::currentDateTime().toString(kTimeFormat), nullable(db.actor().left(30)),
            nullable(workstation())};
}

// Appends the row and returns its ID.
qint64 insertRow(Database& db, const HistoryEntry& e)
{
    const QVariantList when = stamp(db);
    // A voucher ID of 0, an invalid date and a missing type become NULL; the action is stored as
    // the one-character text of its enum value, and the voucher number is cut to 40 characters.
    return db.insertReturningId(
        QStringLiteral("insert into penzmozgasnaplo (penztarid,penzmozgasid,idopont,felhasznalonev,"
                       "munkaallomas,muvelet,bizonylat,datum,tipus,sorszamtol,sorszamig,eltolas,"
                       "valtozasok) values (?,?,?,?,?,?,?,?,?,?,?,?,?)"),
        {e.registerId, e.voucherId ? QVariant(e.voucherId) : QVariant(QMetaType::fromType<qint64>()), when[0],
         when[1], when[2], QString(QChar(char(e.action))), nullable(e.voucherNumber.left(40)),
         e.date.isValid() ? QVariant(e.date) : QVariant(QMetaType::fromType<QDate>()),
         e.type ? QVariant(QString(VoucherTypeLetter(*e.type))) : QVariant(QMetaType::fromType<QString>()),
         nullableInt(e.numberFrom), nullableInt(e.numberTo), nullableInt(e.shift),
         nullable(EncodeFieldChanges(e.changes))});
}

// Doubling the backslash first keeps a literal backslash followed by "t" apart from an escaped
// tab; afterwards a tab or newline never appears raw, so both can serve as separators.
QString escaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == QLatin1Char('\\')) {
            out += QStringLiteral("\\\\");
        } else if (c == QLatin1Char('\t')) {
            out += QStringLiteral("\\t");
        } else if (c == QLatin1Char('\n')) {
            out += QStringLiteral("\\n");
        } else {
            out += c;
        }
    }
    return out;
}

QString unescaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A backslash at the very end is kept as it is; after any other backslash the next
        // character is taken literally unless it is t or n, so "\\\\" yields one backslash.
        if (c != QLatin1Char('\\') || i + 1 == text.size()) {
            out += c;
            continue;
        }
        const QChar next = text.at(++i);
        out += next == QLatin1Char('t')   ? QChar(QLatin1Char('\t'))
               : next == QLatin1Char('n') ? QChar(QLatin1Char('\n'))
                                          : next;
    }
    return out;
}

HistoryEntry entryFromRow(const RowCursor& q)
{
    HistoryEntry e;
    e.id = q.int64(0);
    e.registerId = int(q.int64(1));
    e.voucherId = q.int64(2);
    e.time = q.text(3);
    e.user = q.text(4);
    e.workstation = q.text(5);
    const char letter = q.letter(6);
    // An unknown letter is read as a modification instead of dropping the row.
    e.action = HistoryActionFromLetter(QChar(QLatin1Char(letter))).value_or(A::Modified);
    e.voucherNumber = q.text(7);
    e.date = q.date(8);
    const char type = q.letter(9);
    e.type = VoucherTypeFromLetter(QLatin1Char(type));
    e.numberFrom = int(q.int64(10));
    e.numberTo = int(q.int64(11));
    e.shift = int(q.int64(12));
    // A NULL changes column leaves the list empty.
    if (!q.isNull(13)) {
        e.changes = DecodeFieldChanges(q.text(13));
    }
    return e;
}

// Callers pass the where fragment and its parameters; rows come back in ID order, which is the
// order they were inserted.
QList<HistoryEntry> readEntries(Database& db, const QString& where, const QVariantList& params)
{
    QList<HistoryEntry> entries;
    // The engine's own row reader: a year's history is a hundred thousand rows.
    RowCursor q(db,
                QStringLiteral("select ") + kColumns + QStringLiteral(" from penzmozgasnaplo where ") +
                    where + QStringLiteral(" order by id"),
                params);
    while (q.next()) {
        entries << entryFromRow(q);
    }
    return entries;
}
} // namespace

QString HistoryActionName(HistoryAction action)
{
    // A linear search over the eleven entries; an action not listed gives an empty string.
    for (const ActionNames& a : actionNames()) {
        if (a.action == action) {
            return a.name;
        }
    }
    return QString();
}

QString HistoryActionWord(HistoryAction action)
{
    for (const ActionNames& a : actionNames()) {
        if (a.action == action) {
            return QString::fromLatin1(a.word);
        }
    }
    return QString();
}

std::optional<HistoryAction> HistoryActionFromWord(const QString& word)
{
    // Both the English word and the Hungarian name are accepted, trimmed and lower-cased, so "
    // Rögzítés " finds Recorded.
    const QString w = word.trimmed().toLower();
    for (const ActionNames& a : actionNames()) {
        if (w == QLatin1String(a.word) || w == a.name) {
            return a.action;
        }
    }
    return std::nullopt;
}

std::optional<HistoryAction> HistoryActionFromLetter(QChar letter)
{
    for (const ActionNames& a : actionNames()) {
        // Matches the stored letter against each action's char value, the inverse of what
        // insertRow writes.
        if (QChar(char(a.action)) == letter) {
            return a.action;
        }
    }
    return std::nullopt;
}

const QList<HistoryAction>& AllHistoryActions()
{
    // Built once from the table, so the order matches actionNames.
    static const QList<HistoryAction> list = [] {
        QList<HistoryAction> l;
        for (const ActionNames& a : actionNames()) {
            l << a.action;
        }
        return l;
    }();
    return list;
}

QList<FieldChange> VoucherFieldValues(const Voucher& v, const RegisterSettings& s)
{
    const auto amount = [&](Money m) { return FormatAmount(s.decimals, m); };
    // Every value is formatted text with an empty before-part.
    QList<FieldChange> values{
        {caption(F::Date), QString(), FormatDate(v.date)},
        {caption(F::Number), QString(),
         FormatVoucherNumber(v.type, v.number, s.prefix, s.separateNumbering, v.date)},
        {caption(F::Partner), QString(), v.partner},
        {caption(F::Receipt), QString(), amount(v.receipt)},
        {caption(F::Payment), QString(), amount(v.payment)},
    };
    const F lineFields[3][4] = {{F::Title1, F::DocumentNumber1, F::Text1, F::Amount1},
                                {F::Title2, F::DocumentNumber2, F::Text2, F::Amount2},
                                {F::Title3, F::DocumentNumber3, F::Text3, F::Amount3}};
    // Four entries per line for all three lines. An empty line shows no amount instead of a
    // formatted zero. The list has 18 entries, or 19 when the rate follows.
    for (int i = 0; i < 3; ++i) {
        const VoucherLine& line = v.lines[i];
        values << FieldChange{caption(lineFields[i][0]), QString(), line.title}
               << FieldChange{caption(lineFields[i][1]), QString(), line.documentNumber}
               << FieldChange{caption(lineFields[i][2]), QString(), line.text}
               << FieldChange{caption(lineFields[i][3]), QString(),
                              line.isEmpty() ? QString() : amount(line.amount)};
    }
    values << FieldChange{caption(F::Attachments), QString(), QString::number(v.attachments)};
    if (!s.isBaseCurrency()) {
        // The rate is listed only for a register not in the base currency, formatted with 4
        // decimals.
        values << FieldChange{caption(F::Rate), QString(), FormatAmount(4, Money::fromDoubleRounded(v.rate))};
    }
    return values;
}

QList<FieldChange> VoucherFieldChanges(const Voucher& before, const Voucher& after, const RegisterSettings& s)
{
    // Both lists are built with the same settings, so they have the same length and order and can
    // be compared by index.
    const QList<FieldChange> old = VoucherFieldValues(before, s);
    const QList<FieldChange> now = VoucherFieldValues(after, s);
    QList<FieldChange> changes;
    for (qsizetype i = 0; i < old.size(); ++i) {
        // Only differing texts are kept: a partner changed from "A" to "B" gives one change with
        // "A" before and "B" after.
        if (old[i].after != now[i].after) {
            changes << FieldChange{old[i].field, old[i].after, now[i].after};
        }
    }
    return changes;
}

FieldChange VoucherNumberChange(const Voucher& v, const RegisterSettings& s, int oldNumber)
{
    // Both numbers are formatted with the voucher's current type, date and prefix, so only the
    // sequence number differs.
    return FieldChange{caption(F::Number),
                       FormatVoucherNumber(v.type, oldNumber, s.prefix, s.separateNumbering, v.date),
                       FormatVoucherNumber(v.type, v.number, s.prefix, s.separateNumbering, v.date)};
}

void RecordVoucherHistory(Database& db, HistoryAction action, const Voucher& v, const RegisterSettings& s,
                          const QList<FieldChange>& changes)
{
    // Type and numbering columns stay unset, so they are written as NULL.
    HistoryEntry e;
    e.registerId = v.registerId;
    e.voucherId = v.id;
    e.action = action;
    e.voucherNumber = FormatVoucherNumber(v.type, v.number, s.prefix, s.separateNumbering, v.date);
    e.date = v.date;
    e.changes = changes;
    insertRow(db, e);
}

void RecordRenumbering(Database& db, int registerId, bool separateNumbering, const QDate& dayOfYear,
                       VoucherType type, int from, int to, int shift)
{
    HistoryEntry e;
    e.registerId = registerId;
    e.action = A::Renumbered;
    e.date = dayOfYear;
    // The type is stored only under separate numbering; the day goes in the date column.
    e.type = separateNumbering ? std::optional(type) : std::nullopt;
    e.numberFrom = from;
    e.numberTo = to;
    e.shift = shift;
    insertRow(db, e);
}

void RecordImportedVouchers(Database& db, int registerId, qint64 lastIdBefore)
{
    // One statement for the whole import: a row per voucher without a round trip each.
    db.exec(
        QStringLiteral("insert into penzmozgasnaplo (penztarid,penzmozgasid,idopont,felhasznalonev,"
                       "munkaallomas,muvelet,datum) select penztarid,id,?,?,?,'I',datum from penzmozgasok "
                       "where penztarid=? and id>?"),
        stamp(db) + QVariantList{registerId, lastIdBefore});
}

void RecordRegisterEvent(Database& db, HistoryAction action, int registerId, const QString& note)
{
    HistoryEntry e;
    e.registerId = registerId;
    e.action = action;
    // The note goes in the voucher-number column (cut to 40 there); the voucher ID stays NULL.
    e.voucherNumber = note;
    insertRow(db, e);
}

void RecordRestore(Database& db, const QString& note)
{
    // Inside one transaction, either every register gets its restore row or none does; the
    // register IDs are collected first, then one row is written per register.
    Transaction tx(db);
    QList<int> registers;
    QSqlQuery q = db.exec(QStringLiteral("select id from penztarak order by id"));
    while (q.next()) {
        registers << q.value(0).toInt();
    }
    for (const int id : registers) {
        RecordRegisterEvent(db, HistoryAction::Restored, id, note.left(40));
    }
    tx.commit();
}

namespace {
// The digest of the register's history rows between two closings' rows (`afterId` < id <
// `beforeId`), chained to the earlier closing's digest: every column, each with its length, so
// that no two different histories give the same bytes. Each closing hashes only the rows since
// the one before it.
QString historyDigest(Database& db, int registerId, qint64 afterId, qint64 beforeId, const QString& previous)
{
    Sha256 sha;
    // The chain starts from the previous seal's digest.
    sha.add(previous.toLatin1());
    QSqlQuery q =
        db.exec(QStringLiteral("select ") + kColumns +
                    QStringLiteral(" from penzmozgasnaplo where penztarid=? and id>? and id<? order by id"),
                {registerId, afterId, beforeId});
    const int columns = int(kColumns.count(QLatin1Char(',')) + 1);
    while (q.next()) {
        for (int c = 0; c < columns; ++c) {
            const QVariant v = q.value(c);
            const QByteArray bytes = v.isNull() ? QByteArray()
                                     : v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime
                                         ? v.toDate().toString(Qt::ISODate).toUtf8()
                                         : v.toString().toUtf8();
            // Each value is preceded by its byte length and a colon, with -1 for NULL. An empty
            // string gives "0:" and NULL gives "-1:", and the value "ab" adds "2:ab", so
            // neighbouring values cannot merge into the same bytes.
            sha.add(QByteArray::number(v.isNull() ? -1 : bytes.size()) + ':');
            sha.add(bytes);
        }
    }
    return QString::fromLatin1(sha.result().toByteArray().toHex());
}

// A seal row: its ID bounds the next digest, its date is the closing day, and its digest is kept
// in the changes column.
struct HistorySeal {
    qint64 id = 0;
    QDate closedUntil;
    QString digest;
};

QList<HistorySeal> historySeals(Database& db, int registerId)
{
    QList<HistorySeal> seals;
    QSqlQuery q =
        db.exec(QStringLiteral("select id,datum,valtozasok from penzmozgasnaplo where penztarid=? and "
                               "muvelet='Z' order by id"),
                {registerId});
    while (q.next()) {
        seals.append({q.value(0).toLongLong(), q.value(1).toDate(), q.value(2).toString()});
    }
    return seals;
}
} // namespace

void SealHistory(Database& db, int registerId, const QDate& closedUntil)
{
    // With no earlier seal the first digest starts after ID 0 with an empty chain value, so it
    // covers the register's whole history.
    const QList<HistorySeal> earlier = historySeals(db, registerId);
    const HistorySeal previous = earlier.isEmpty() ? HistorySeal{} : earlier.last();
    HistoryEntry e;
    e.registerId = registerId;
    e.action = A::Sealed;
    e.date = closedUntil;
    // The row is inserted first so its ID is the exclusive upper bound: the digest covers the rows
    // strictly between the two seals and is then written into the new row.
    const qint64 id = insertRow(db, e);
    db.exec(QStringLiteral("update penzmozgasnaplo set valtozasok=? where id=?"),
            {historyDigest(db, registerId, previous.id, id, previous.digest), id});
}

QDate VerifyHistorySeals(Database& db, int registerId)
{
    HistorySeal previous;
    for (const HistorySeal& seal : historySeals(db, registerId)) {
        // Each check starts from the previous seal's stored digest, so the first seal whose stored
        // value does not match stops the walk.
        if (historyDigest(db, registerId, previous.id, seal.id, previous.digest) != seal.digest) {
            // Returns that seal's closing day, or 1900-01-01 when it has none; an invalid date
            // means every seal matched.
            return seal.closedUntil.isValid() ? seal.closedUntil : QDate(1900, 1, 1);
        }
        previous = seal;
    }
    return QDate();
}

QString EncodeFieldChanges(const QList<FieldChange>& changes)
{
    QStringList lines;
    for (const FieldChange& c : changes) {
        // One line per change, with field, before and after separated by tabs.
        lines << escaped(c.field) + QLatin1Char('\t') + escaped(c.before) + QLatin1Char('\t') +
                     escaped(c.after);
    }
    return lines.join(QLatin1Char('\n'));
}

QList<FieldChange> DecodeFieldChanges(const QString& text)
{
    QList<FieldChange> changes;
    // Empty text gives no changes rather than one empty change.
    if (text.isEmpty()) {
        return changes;
    }
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QStringList parts = line.split(QLatin1Char('\t'));
        // value() makes missing parts empty, so a line with fewer than two tabs still decodes.
        changes << FieldChange{unescaped(parts.value(0)), unescaped(parts.value(1)),
                               unescaped(parts.value(2))};
    }
    return changes;
}

QList<HistoryEntry> ReadVoucherHistory(Database& db, qint64 voucherId)
{
    // Selects by voucher ID alone, across every register.
    return readEntries(db, QStringLiteral("penzmozgasid=?"), {voucherId});
}

QList<HistoryEntry> ReadHistory(Database& db, const HistoryCriteria& c)
{
    // Rows with register 0 are listed together with the chosen register's rows.
    QString where = QStringLiteral("(penztarid=? or penztarid=0)");
    QVariantList params{c.registerId};
    if (c.voucherId) {
        where += QStringLiteral(" and penzmozgasid=?");
        params << c.voucherId;
    }
    // IDOPONT is text "yyyy-MM-dd HH:mm:ss": a day's bounds compare as text.
    if (c.from.isValid()) {
        where += QStringLiteral(" and idopont>=?");
        // The ISO day sorts before every time of that day, so the row text from midnight on
        // compares greater or equal.
        params << c.from.toString(Qt::ISODate);
    }
    if (c.to.isValid()) {
        where += QStringLiteral(" and idopont<?");
        // The upper bound is the next day's ISO text, exclusive, so every time on the last day is
        // included.
        params << c.to.addDays(1).toString(Qt::ISODate);
    }
    if (!c.user.isEmpty()) {
        where += QStringLiteral(" and felhasznalonev=? collate hu_ci");
        params << c.user;
    }
    if (c.action) {
        where += QStringLiteral(" and muvelet=?");
        params << QString(QChar(char(*c.action)));
    }
    if (!c.owner.isEmpty()) {
        // A deleted voucher's recorder is known only from its history.
        where += QStringLiteral(
            " and (coalesce(penzmozgasid,0)=0"
            " or penzmozgasid in (select id from penzmozgasok where felhasznalonev=? collate hu_ci)"
            " or penzmozgasid in (select penzmozgasid from penzmozgasnaplo where muvelet in ('R','I')"
            " and felhasznalonev=? collate hu_ci))");
        params << c.owner << c.owner;
    }
    return readEntries(db, where, params);
}

QSet<qint64> ChangedVoucherIds(Database& db, int registerId)
{
    QSet<qint64> ids;
    // Distinct voucher IDs of the register that have at least one row with action M, L, E or K.
    QSqlQuery q =
        db.exec(QStringLiteral("select distinct penzmozgasid from penzmozgasnaplo where penztarid=? "
                               "and muvelet in ('M','L','E','K') and penzmozgasid is not null"),
                {registerId});
    while (q.next()) {
        ids.insert(q.value(0).toLongLong());
    }
    return ids;
}

} // namespace kasszel
