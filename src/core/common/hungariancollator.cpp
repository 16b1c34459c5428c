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

} // namespace kasszel
