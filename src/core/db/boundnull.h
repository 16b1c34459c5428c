#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

namespace kasszel {

// NULL as the Qt drivers bind it: a null variant, a null text, an invalid date.
inline bool IsBoundNull(const QVariant& v)
{
    const int type = v.metaType().id();
    return v.isNull() || (type == QMetaType::QString && v.toString().isNull()) ||
           (type == QMetaType::QDate && !v.toDate().isValid());
}

} // namespace kasszel
