#pragma once

#include "print/report/report.h"

#include <QMarginsF>
#include <QPicture>
#include <QSizeF>
#include <QString>

namespace kasszel {

// The chart printout: one A4 page whose band holds the chart's drawing, as large as the paper
// less the margins (and a millimetre each way) allows with its aspect ratio kept, centred when
// the options ask for it. `size` is the drawing's extent in its own units.
struct ChartPage {
    QMarginsF margins{15, 15, 15, 15}; // mm: left, top, right, bottom
    bool landscape = true;
    bool centred = true;
};
ReportDocument ChartReport(const QPicture& picture, const QSizeF& size, const QString& documentName,
                           const ChartPage& page);

} // namespace kasszel
