/*
 * Tells a click on a series apart from a click on the background: a press clears the flag, a
 * series click sets it, and a release without the flag reports the background.
 */
#include "chartview.h"

#include <QMouseEvent>

namespace kasszel {

ChartView::ChartView(QChart* chart, QWidget* parent) : QChartView(chart, parent)
{
    setRenderHint(QPainter::Antialiasing);
}

void ChartView::mousePressEvent(QMouseEvent* event)
{
    m_seriesClicked = false;
    QChartView::mousePressEvent(event);
}

void ChartView::mouseReleaseEvent(QMouseEvent* event)
{
    QChartView::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && !m_seriesClicked) {
        emit backgroundClicked();
    }
}

} // namespace kasszel
