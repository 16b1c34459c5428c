/*
 * Reads a voucher type from text holding exactly one letter, ignoring surrounding blanks.
 */
#include "common/vouchertype.h"

namespace kasszel {

std::optional<VoucherType> VoucherTypeFromLetter(const QString& text)
{
    const QString trimmed = text.trimmed();
    return trimmed.size() == 1 ? VoucherTypeFromLetter(trimmed.at(0)) : std::nullopt;
}

} // namespace kasszel
