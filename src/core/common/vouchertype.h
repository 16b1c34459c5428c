#pragma once

#include <QChar>
#include <QString>
#include <optional>

namespace kasszel {

// The two kinds of voucher. The letter is what TIPUS, the permission codes ("KASSZEL_UJB") and
// the tool's --type hold.
enum class VoucherType : char {
    Receipt = 'B',
    Payment = 'K',
};

inline QChar VoucherTypeLetter(VoucherType type)
{
    return QLatin1Char(char(type));
}

// 'B' or 'K' as stored data may hold it: either case, and (in a text) blanks around it; anything
// else has no type. Inline: the journal reads one per row.
inline std::optional<VoucherType> VoucherTypeFromLetter(QChar letter)
{
    switch (letter.unicode()) {
    case u'B':
    case u'b':
        return VoucherType::Receipt;
    case u'K':
    case u'k':
        return VoucherType::Payment;
    default:
        return std::nullopt;
    }
}
std::optional<VoucherType> VoucherTypeFromLetter(const QString& text);

} // namespace kasszel
