#pragma once

#include "report.h"

#include <QString>

namespace kasszel {

// The report as plain text: its paper, then each page with its bands and their texts in the
// order they were laid out, as "role: text" (and the colour when it is not black). Tests
// compare this with expected files, so a wrong amount shows whatever the drawing does.
QString ReportPlainText(const ReportDocument& report);

} // namespace kasszel
