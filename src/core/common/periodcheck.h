#pragma once

#include <QDate>
#include <QString>

namespace kasszel {

namespace periodmessages {
inline const QString reversed =
    QStringLiteral("A dátum intervallum kezdő dátuma nem lehet nagyobb, mint az intervallum záró dátuma!");
} // namespace periodmessages

// The one check of a period typed into a filter or asked of a report: either end may be open
// (a null date), but the start may not come after the end. The message to show, or empty when
// the period can be used.
QString PeriodProblem(const QDate& from, const QDate& to);

} // namespace kasszel
