#pragma once

#include "common/money.h"

#include <QString>
#include <QStringView>

namespace kasszel {

// The Hungarian amount in words printed on vouchers, e.g. 1 234 567 gives
// "egymillió-kettőszázharmincnégyezer-ötszázhatvanhét". The sign is not written; the fraction
// is written to two decimals (" egész ... század" / " tized", or the bare number of hundredths).
QString AmountInWords(Money amount);

// One group of up to three digits ("1".."999", no leading zeros) in words: "105" gives
// "egyszázöt", "20" gives "húsz". Anything that is not one to three digits gives an empty text.
QString GroupInWords(QStringView digits);

} // namespace kasszel
