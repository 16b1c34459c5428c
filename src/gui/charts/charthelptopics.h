/*
 * Names the help pages opened from the chart window and the chart print dialog.
 */
#pragma once

#include <QString>

namespace kasszel::helptopics {

inline const QString charts = QStringLiteral("grafikonkimut.htm");
inline const QString chartPrint = QStringLiteral("grafikonkimutnyomt.htm");

} // namespace kasszel::helptopics
