/*
 * Turns a register's vouchers and book settings into the bytes that seals hash.
 * SealedVoucherReader streams a register's vouchers over a date range in journal order, encodes
 * each row as length-prefixed fields and hashes that encoding into a per-voucher digest. SealChain
 * then folds those digests, one by one, into a running SHA-256 value that starts from a given
 * value. SealHeaderDigest hashes a seal's sequence, its days and the text that BookSettingsText
 * builds, and ChangedBookSettings compares a sealed text of that kind with the current settings.
 */
#include "sealencoding.h"

#include "cashbook/journalquery.h"
#include "cashbook/numbering.h"
#include "db/database.h"
#include "registers/registersettings.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace kasszel {

namespace {

// The stored fields of a voucher in the order they are encoded; the kinds say how.
const QString kSealColumns = QStringLiteral(
    "hp.sorszam,hp.tipus,hp.datum,hp.bevetel,hp.kiadas,hp.ugyfelnev,hp.bizonylatszam1,hp.jogcim1,hp.szoveg1,"
    "hp.osszeg1,hp.bizonylatszam2,hp.jogcim2,hp.szoveg2,hp.osszeg2,hp.bizonylatszam3,hp.jogcim3,hp.szoveg3,"
    "hp.osszeg3,hp.melleklet,hp.rontott,hp.arfolyam,hp.felhasznalonev");
enum class Kind { Integer, Text, Date, Real };
// One kind per column of kSealColumns, at the same index. The two lists must change together,
// because encode walks kKinds by index and reads the cursor column with that same index.
constexpr Kind kKinds[] = {Kind::Integer, Kind::Text, Kind::Date,    Kind::Integer, Kind::Integer,
                           Kind::Text,    Kind::Text, Kind::Text,    Kind::Text,    Kind::Integer,
                           Kind::Text,    Kind::Text, Kind::Text,    Kind::Integer, Kind::Text,
                           Kind::Text,    Kind::Text, Kind::Integer, Kind::Integer, Kind::Text,
                           Kind::Real,    Kind::Text};
// id() reads the optional hp.id at this index, so query must append it after every sealed column.
constexpr int kColumnCount = int(sizeof(kKinds) / sizeof(kKinds[0]));

// The settings that shape a register's book, with the names a finding gives them. The register
// editor keeps them while the register has vouchers, and the opening balance while it is closed.
struct BookSetting {
    const char* key;
    const char* label;
    QString (*value)(const RegisterSettings&);
};
// The order here fixes the order of BookSettingsText, and so the settings text that seals hash.
const BookSetting kBookSettings[] = {
    {"NYITOEGYENLEG", "nyitó egyenleg",
     [](const RegisterSettings& s) { return QString::number(s.openingBalance.units()); }},
    {"ELOTAG", "előtag", [](const RegisterSettings& s) { return s.prefix; }},
    {"BKKULONSORSZAM", "sorszámozás módja",
     [](const RegisterSettings& s) { return QString::number(s.separateNumbering ? 1 : 0); }},
    {"INDSORSZAMBEV", "bevételek kezdő sorszáma",
     [](const RegisterSettings& s) { return QString::number(s.startReceipt); }},
    {"INDSORSZAMKIA", "kiadások kezdő sorszáma",
     [](const RegisterSettings& s) { return QString::number(s.startPayment); }},
    {"PENZNEM", "pénznem", [](const RegisterSettings& s) { return s.currency; }},
};

} // namespace

QString BookSettingsText(const RegisterSettings& s)
{
    QString text;
    for (const BookSetting& b : kBookSettings) {
        const QString v = b.value(s);
        // Each setting is written as KEY=length:value; so a value that contains ';' cannot run
        // into the next field. For example, the prefix "AB" gives ELOTAG=2:AB;.
        text += QLatin1String(b.key) + QLatin1Char('=') + QString::number(v.size()) + QLatin1Char(':') + v +
                QLatin1Char(';');
    }
    return text;
}

QStringList ChangedBookSettings(const QString& sealed, const RegisterSettings& now)
{
    QStringList changed;
    for (const BookSetting& b : kBookSettings) {
        const QString v = b.value(now);
        const QString field = QLatin1String(b.key) + QLatin1Char('=') + QString::number(v.size()) +
                              QLatin1Char(':') + v + QLatin1Char(';');
        // A setting counts as unchanged when its current field appears anywhere in the sealed
        // text, whatever the order of the settings there.
        if (!sealed.contains(field)) {
            changed << QString::fromUtf8(b.label);
        }
    }
    return changed;
}

QByteArray SealHeaderDigest(int sequence, const QDate& from, const QDate& until, const QString& settings)
{
    Sha256 hash;
    hash.add(QByteArrayLiteral("KASSZELPECSET2;"));
    hash.add(QByteArray::number(sequence) + ';');
    // A null start (from the first voucher) is hashed as N, which no Julian day number can equal.
    hash.add((from.isValid() ? QByteArray::number(from.toJulianDay()) : QByteArrayLiteral("N")) + ';');
    hash.add(QByteArray::number(until.toJulianDay()) + ';');
    hash.add(settings.toUtf8());
    return hash.result().toByteArray();
}

SealedVoucherReader::SealedVoucherReader(Database& db, const RegisterSettings& s, const QDate& from,
                                         const QDate& until, bool withIds)
    : m_cursor(db, query(s, from, until, withIds), params(s, from, until), RowCursor::Rows::Streamed),
      m_prefix(s.prefix), m_separate(s.separateNumbering)
{
}

bool SealedVoucherReader::next()
{
    if (!step()) {
        return false;
    }
    // next encodes with the serial read from the row. A caller may instead call step and then
    // encode with another serial.
    encode(m_serial);
    return true;
}

bool SealedVoucherReader::step()
{
    if (!m_cursor.next()) {
        return false;
    }
    m_serial = m_cursor.int64(0);
    // A type letter that matches no VoucherType is read as Receipt. The raw letter still enters
    // the encoding through column 1.
    m_type = VoucherTypeFromLetter(QLatin1Char(m_cursor.letter(1))).value_or(VoucherType::Receipt);
    m_date = m_cursor.date(2);
    return true;
}

void SealedVoucherReader::encode(qint64 serial)
{
    m_length = 0; // the buffer keeps its size for the next voucher
    // The serial comes from the argument and not from column 0, so the loop starts at column 1.
    appendNumberField(serial);
    char digits[24];
    for (int c = 1; c < kColumnCount; ++c) {
        QByteArrayView field; // null: the column is NULL
        switch (kKinds[c]) {
        case Kind::Integer:
            // Integers are encoded as decimal text written into digits.
            field = m_cursor.decimal(c, digits);
            break;
        case Kind::Text:
            // Texts as the engine keeps them, UTF-8 on both: no conversion.
            field = m_cursor.utf8(c);
            break;
        case Kind::Date:
            if (!m_cursor.isNull(c)) {
                // The date encodes as the Julian day number that step kept, e.g. 2451545 for
                // 2000-01-01.
                const auto end = std::to_chars(digits, digits + sizeof digits, m_date.toJulianDay()).ptr;
                field = QByteArrayView(digits, end - digits);
            }
            break;
        case Kind::Real:
            if (!m_cursor.isNull(c)) {
                // The stored double's exact bits: no rounding in a decimal text.
                const double d = m_cursor.real(c);
                std::memcpy(digits, &d, sizeof d);
                field = QByteArrayView(digits, sizeof d);
            }
            break;
        }
        // A NULL column encodes as N; while an empty text encodes as 0:; so the two hash
        // differently.
        if (field.isNull()) {
            char* p = room(2);
            p[0] = 'N';
            p[1] = ';';
            m_length += 2;
        } else {
            appendField(field.data(), field.size());
        }
    }
    // The per-voucher digest covers exactly m_length bytes, never the stale tail left in the
    // reused buffer.
    m_hash.reset();
    m_hash.add(QByteArrayView(m_encoding.data(), qsizetype(m_length)));
    m_digest = m_hash.result();
}

qint64 SealedVoucherReader::id() const
{
    return m_cursor.int64(kColumnCount);
}

void SealedVoucherReader::appendShortDigest(QByteArray& out) const
{
    static const char hex[] = "0123456789abcdef";
    char text[kVoucherDigestChars];
    for (int i = 0; i < kVoucherDigestBytes; ++i) {
        // Each byte becomes two lowercase hex digits, high nibble first: 0xa3 gives "a3".
        const auto b = static_cast<unsigned char>(m_digest[i]);
        text[2 * i] = hex[b >> 4];
        text[2 * i + 1] = hex[b & 0xf];
    }
    out.append(text, kVoucherDigestChars);
}

QString SealedVoucherReader::voucherNumber(VoucherType type, qint64 serial, const QDate& date) const
{
    return FormatVoucherNumber(type, serial, m_prefix, m_separate, date);
}

char* SealedVoucherReader::room(size_t n)
{
    // The buffer grows by at least doubling. For example, with size 64 and length 60, a request
    // for 10 bytes resizes it to 128. m_length is left for the caller to advance.
    if (m_length + n > m_encoding.size()) {
        m_encoding.resize(std::max(2 * m_encoding.size(), m_length + n));
    }
    return m_encoding.data() + m_length;
}

void SealedVoucherReader::appendField(const char* bytes, qsizetype size)
{
    // The 24 bytes of slack hold the length's digits (at most 20 for a qint64), the ':' and the
    // ';'.
    char* const start = room(size_t(size) + 24);
    char* p = std::to_chars(start, start + 20, qint64(size)).ptr;
    *p++ = ':';
    if (size > 0) {
        std::memcpy(p, bytes, size_t(size));
        p += size;
    }
    *p++ = ';';
    // Only the bytes actually written count, not the slack that room reserved.
    m_length += size_t(p - start);
}

void SealedVoucherReader::appendNumberField(qint64 value)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    appendField(digits, end - digits);
}

QString SealedVoucherReader::query(const RegisterSettings& s, const QDate& from, const QDate& until,
                                   bool withIds)
{
    QString sql = QStringLiteral("select ") + kSealColumns +
                  (withIds ? QStringLiteral(",hp.id") : QString()) +
                  QStringLiteral(" from penzmozgasok hp where hp.penztarid=?");
    // The conditions are appended in the same order as params binds until, then from. Swapping one
    // without the other would bind the wrong day.
    if (until.isValid()) {
        sql += QStringLiteral(" and hp.datum<=?");
    }
    if (from.isValid()) {
        // from is exclusive, so a voucher dated on it belongs to the previous seal.
        sql += QStringLiteral(" and hp.datum>?");
    }
    // The rows follow the journal's walk order, which the chain depends on. Another order over the
    // same vouchers would give another chain value.
    return sql + QStringLiteral(" order by ") + JournalWalkOrder(s.separateNumbering);
}

QVariantList SealedVoucherReader::params(const RegisterSettings& s, const QDate& from, const QDate& until)
{
    QVariantList p{s.id};
    if (until.isValid()) {
        p << until;
    }
    if (from.isValid()) {
        p << from;
    }
    return p;
}

SealChain::SealChain(const QByteArray& start) : m_value(start) {}

void SealChain::add(QByteArrayView voucherDigest)
{
    // The next value is SHA-256(previous value, voucher digest), so each value depends on every
    // voucher before it and on the order they came in.
    m_hash.reset();
    m_hash.add(m_value);
    m_hash.add(voucherDigest);
    const QByteArrayView next = m_hash.result();
    m_value.resize(next.size()); // a damaged stored start may have had another length
    std::memcpy(m_value.data(), next.data(), size_t(next.size()));
}

} // namespace kasszel
