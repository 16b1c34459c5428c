/*
 * Packs journal rows into one integer column per field and rebuilds them on demand. append spreads
 * each row over the columns and gathers its booleans, its voucher type and its per-line
 * null-document marks into a single Flags word. at and partAt read that word first and use it to
 * decode the rest. Receipt and payment are stored as their difference plus their smaller value,
 * and as the two plain amounts when the difference does not fit. Document references carry the
 * last non-null value forward, so a null is known only from its flag.
 */
#include "journalrowstore.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace kasszel {

namespace {
// Only Payment maps to 1; every other type is stored as 0.
std::int64_t typeCode(VoucherType type)
{
    return type == VoucherType::Payment ? 1 : 0;
}

// Inverse of typeCode: 1 reads back as Payment, anything else as Receipt.
VoucherType typeOfCode(std::int64_t code)
{
    return code == 1 ? VoucherType::Payment : VoucherType::Receipt;
}
} // namespace

void JournalRowStore::clear()
{
    for (PackedInts& c : m_columns) {
        c.clear();
    }
    // The carried-forward documents are reset as well, so a store refilled after clear starts its
    // document columns from zero.
    m_lastDocument = {};
}

void JournalRowStore::append(const JournalRow& row)
{
    // The type code sits from bit 6 up, clear of the voided, mark, three null-document and
    // plain-amount bits (values 1, 2, 4/8/16 and 32).
    std::int64_t flags = typeCode(row.type) << kTypeShift;
    if (row.voided) {
        flags |= kVoidedFlag;
    }
    if (row.overDailyLimit) {
        flags |= kMarkFlag;
    }
    m_columns[Id].append(row.id);
    m_columns[Day].append(row.julianDay);
    m_columns[Number].append(row.number);
    const std::int64_t receipt = row.receipt.units();
    const std::int64_t payment = row.payment.units();
    std::int64_t net = 0;
    // Example: receipt 1500 and payment 0 store Net 1500, Common 0; receipt 200 and payment 700
    // store Net -500, Common 200. When the subtraction overflows, or gives INT64_MIN (whose
    // negation in fillAmounts would not fit), both amounts are stored plain and the flag says so.
    if (__builtin_sub_overflow(receipt, payment, &net) || net == std::numeric_limits<std::int64_t>::min()) {
        flags |= kPlainAmountsFlag;
        m_columns[Net].append(receipt);
        m_columns[Common].append(payment);
    } else {
        m_columns[Net].append(net);
        m_columns[Common].append(std::min(receipt, payment));
    }
    for (int line = 0; line < 3; ++line) {
        m_columns[Amount1 + line].append(row.amount[line].units());
        m_columns[Title1 + line].append(row.title[line]);
        m_columns[Text1 + line].append(row.text[line]);
        // A null document sets bit 4 << line (4, 8 or 16) and stores the previous reference in its
        // place; the flag later masks that reference out.
        if (row.document[line] == JournalTextPool::kNull) {
            flags |= kNullDocumentFlag << line;
        } else {
            m_lastDocument[line] = row.document[line];
        }
        m_columns[Document1 + line].append(m_lastDocument[line]);
    }
    m_columns[Balance].append(row.balance.units());
    // The double is kept as its raw bit pattern, so it reads back bit for bit, NaN and negative
    // zero included.
    m_columns[Rate].append(std::bit_cast<std::int64_t>(row.rate));
    m_columns[Attachments].append(row.attachments);
    m_columns[BuildNo].append(row.buildNo);
    m_columns[Partner].append(row.partner);
    m_columns[User].append(row.user);
    m_columns[Flags].append(flags);
}

// Undoes the Net/Common split. Example: Net -500 and Common 200 give receipt 200 + 0 = 200 and
// payment 200 + 500 = 700.
void JournalRowStore::fillAmounts(std::size_t i, std::int64_t flags, JournalRow& r) const
{
    const std::int64_t net = m_columns[Net].at(i);
    const std::int64_t common = m_columns[Common].at(i);
    if (flags & kPlainAmountsFlag) {
        r.receipt = Money::fromUnits(net);
        r.payment = Money::fromUnits(common);
    } else {
        r.receipt = Money::fromUnits(common + std::max<std::int64_t>(net, 0));
        r.payment = Money::fromUnits(common + std::max<std::int64_t>(-net, 0));
    }
}

// i must be below size(). Flags is read first because the amounts, documents, type and booleans
// all depend on it.
JournalRow JournalRowStore::at(std::size_t i) const
{
    const auto value = [&](Column c) { return m_columns[c].at(i); };
    const std::int64_t flags = value(Flags);
    JournalRow r;
    r.id = value(Id);
    r.julianDay = qint32(value(Day));
    r.number = qint32(value(Number));
    fillAmounts(i, flags, r);
    for (int line = 0; line < 3; ++line) {
        r.amount[line] = Money::fromUnits(value(Column(Amount1 + line)));
        r.title[line] = JournalTextPool::Ref(value(Column(Title1 + line)));
        r.text[line] = JournalTextPool::Ref(value(Column(Text1 + line)));
        // A flagged line reads back as kNull even though its column holds the carried-forward
        // reference.
        r.document[line] = flags & (kNullDocumentFlag << line)
                               ? JournalTextPool::kNull
                               : JournalTextPool::Ref(value(Column(Document1 + line)));
    }
    r.balance = Money::fromUnits(value(Balance));
    r.rate = std::bit_cast<double>(value(Rate));
    r.attachments = qint32(value(Attachments));
    r.buildNo = qint32(value(BuildNo));
    r.partner = JournalTextPool::Ref(value(Partner));
    r.user = JournalTextPool::Ref(value(User));
    r.type = typeOfCode(flags >> kTypeShift);
    r.voided = flags & kVoidedFlag;
    r.overDailyLimit = flags & kMarkFlag;
    return r;
}

// Fills only the members the field's display or search needs; everything else keeps JournalRow's
// defaults. Number also reads the day and type, and the base-currency amounts also read the rate.
JournalRow JournalRowStore::partAt(std::size_t i, JournalField field) const
{
    const auto value = [&](Column c) { return m_columns[c].at(i); };
    const auto amounts = [&](JournalRow& r) {
        for (int line = 0; line < 3; ++line) {
            r.amount[line] = Money::fromUnits(value(Column(Amount1 + line)));
        }
    };
    JournalRow r;
    switch (field) {
    case JournalField::Date:
        r.julianDay = qint32(value(Day));
        break;
    case JournalField::Number:
        r.julianDay = qint32(value(Day));
        r.number = qint32(value(Number));
        r.type = typeOfCode(value(Flags) >> kTypeShift);
        break;
    case JournalField::Partner:
        r.partner = JournalTextPool::Ref(value(Partner));
        break;
    case JournalField::Title1:
    case JournalField::Title2:
    case JournalField::Title3: {
        const int line = JournalFieldLine(field);
        r.title[line] = JournalTextPool::Ref(value(Column(Title1 + line)));
        break;
    }
    case JournalField::Text1:
    case JournalField::Text2:
    case JournalField::Text3: {
        const int line = JournalFieldLine(field);
        r.text[line] = JournalTextPool::Ref(value(Column(Text1 + line)));
        break;
    }
    case JournalField::DocumentNumber1:
    case JournalField::DocumentNumber2:
    case JournalField::DocumentNumber3: {
        const int line = JournalFieldLine(field);
        r.document[line] = value(Flags) & (kNullDocumentFlag << line)
                               ? JournalTextPool::kNull
                               : JournalTextPool::Ref(value(Column(Document1 + line)));
        break;
    }
    case JournalField::Receipt:
    case JournalField::Payment:
        fillAmounts(i, value(Flags), r);
        break;
    case JournalField::Balance:
        r.balance = Money::fromUnits(value(Balance));
        break;
    // Rounding depends on both receipt/payment and the three line amounts, so both are filled.
    case JournalField::Rounding:
        fillAmounts(i, value(Flags), r);
        amounts(r);
        break;
    case JournalField::Amount1:
    case JournalField::Amount2:
    case JournalField::Amount3:
        amounts(r);
        break;
    case JournalField::AmountTotalBase:
    case JournalField::Amount1Base:
    case JournalField::Amount2Base:
    case JournalField::Amount3Base:
        amounts(r);
        r.rate = std::bit_cast<double>(value(Rate));
        break;
    case JournalField::Rate:
        r.rate = std::bit_cast<double>(value(Rate));
        break;
    case JournalField::Attachments:
        r.attachments = qint32(value(Attachments));
        break;
    }
    return r;
}

} // namespace kasszel
