#pragma once

#include "cashbook/sha256.h"
#include "common/vouchertype.h"
#include "db/rowcursor.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

// How a closing's seal encodes the book: the settings that shape it, the seal's header, each
// voucher's canonical encoding and digest, and the chain over them. Storing and checking the
// seals is periodseal's work.
namespace kasszel {

class Database;
struct RegisterSettings;

// Per voucher the first bytes of its digest are kept, written as hexadecimal digits.
inline constexpr int kVoucherDigestBytes = 8;
inline constexpr int kVoucherDigestChars = 2 * kVoucherDigestBytes;
// The chain value the register's first seal starts from.
inline const QByteArray kZeroChain(32, '\0');

// The settings that shape a register's book (the register editor keeps them while the register
// has vouchers, the opening balance while it is closed), each as KEY=length:value; so that no
// two different sets of values read alike.
QString BookSettingsText(const RegisterSettings& s);
// The names of the settings whose values differ between two texts of BookSettingsText.
QStringList ChangedBookSettings(const QString& sealed, const RegisterSettings& now);

// What a seal chains before its vouchers: its place in the register's sequence, its days and
// the settings, so that none of them changes without breaking the chain.
QByteArray SealHeaderDigest(int sequence, const QDate& from, const QDate& until, const QString& settings);

// The chronological read of the register's vouchers after `from` up to `until` (null: no
// bound on that side), each with its canonical encoding and digest. The encoding writes every
// field as its length and bytes (NULL as "N"), so no two different vouchers encode alike:
// numbers and dates (as day numbers) in decimal digits, texts as their UTF-8 bytes, the rate as
// the bits of the stored double.
class SealedVoucherReader {
  public:
    SealedVoucherReader(Database& db, const RegisterSettings& s, const QDate& from, const QDate& until,
                        bool withIds = false);

    // The next voucher, encoded with its stored number.
    bool next();
    // The next voucher without its encoding: its date, type, number and (when asked) ID.
    bool step();
    // The voucher's encoding and digest with `serial` as its number.
    void encode(qint64 serial);

    QDate date() const { return m_date; }
    qint64 receipt() const { return m_cursor.int64(3); }
    qint64 payment() const { return m_cursor.int64(4); }
    bool voided() const { return m_cursor.letter(19) == 'T'; }
    qint64 id() const;
    QByteArrayView digest() const { return m_digest; }
    // The short digest kept per voucher, appended as hexadecimal digits.
    void appendShortDigest(QByteArray& out) const;
    VoucherType type() const { return m_type; }
    qint64 serial() const { return m_serial; }
    QString voucherNumber(VoucherType type, qint64 serial, const QDate& date) const;

  private:
    // Space for `n` more bytes at the end of the encoding; written directly, without a check
    // per byte appended.
    char* room(size_t n);
    // A field as its length, ':', its bytes and ';'.
    void appendField(const char* bytes, qsizetype size);
    void appendNumberField(qint64 value);

    static QString query(const RegisterSettings& s, const QDate& from, const QDate& until, bool withIds);
    static QVariantList params(const RegisterSettings& s, const QDate& from, const QDate& until);

    RowCursor m_cursor;
    QString m_prefix;
    bool m_separate;
    std::vector<char> m_encoding;
    size_t m_length = 0; // of the current voucher's encoding
    Sha256 m_hash;
    QByteArrayView m_digest;
    VoucherType m_type = VoucherType::Receipt;
    qint64 m_serial = 0;
    QDate m_date;
};

// The running chain value: SHA-256 of the previous value and the voucher's digest.
class SealChain {
  public:
    explicit SealChain(const QByteArray& start);
    void add(QByteArrayView voucherDigest);
    const QByteArray& value() const { return m_value; }

  private:
    QByteArray m_value;
    Sha256 m_hash;
};

} // namespace kasszel
