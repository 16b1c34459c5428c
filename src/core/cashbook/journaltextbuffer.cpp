/*
 * Turns a reference into a QString, keeping a null text (kNull) apart from an empty one.
 */
#include "journaltextbuffer.h"

namespace kasszel {

QString JournalTextBuffer::text(Ref ref) const
{
    if (ref == JournalTextPool::kNull) {
        return QString();
    }
    const QByteArrayView bytes = utf8(ref);
    return bytes.isEmpty() ? QStringLiteral("") : QString::fromUtf8(bytes);
}

} // namespace kasszel
