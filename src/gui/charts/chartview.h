#pragma once

#include <QtCharts/QChartView>

namespace kasszel {

// The chart's view: a click on a series opens that series' menu, a click anywhere else the
// view menu.
class ChartView : public QChartView {
    Q_OBJECT
  public:
    ChartView(QChart* chart, QWidget* parent);
    // Called by a series' click, which comes before the release reaches the view.
    void seriesWasClicked() { m_seriesClicked = true; }

  Q_SIGNALS:
    void backgroundClicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool m_seriesClicked = false;
};

} // namespace kasszel
