/*
 * Builds one Hungarian, case-insensitive collator per thread on first use. It is offered directly
 * and through a C-style callback that turns UTF-16 byte buffers into strings before comparing
 * them.
 */
#include "hungariancollator.h"

#include <QLocale>

namespace kasszel {

QCollator& HungarianCollator()
{
    static thread_local QCollator collator = [] {
        QCollator c(QLocale(QLocale::Hungarian, QLocale::Hungary));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setIgnorePunctuation(false);
        c.setNumericMode(false);
        return c;
    }();
    return collator;
}

int CompareHungarianUtf16(void*, int leftBytes, const void* left, int rightBytes, const void* right)
{
    // Byte lengths are halved to UTF-16 code units: a 6-byte text is 3 characters.
    const QString a = QString::fromUtf16(static_cast<const char16_t*>(left), leftBytes / 2);
    const QString b = QString::fromUtf16(static_cast<const char16_t*>(right), rightBytes / 2);
    return HungarianCollator().compare(a, b);
}

} // namespace kasszel
