#pragma once

#include "common/listfield.h"

#include <QList>
#include <QStringList>
#include <QWidget>

class QTableView;

namespace kasszel {

// The totals row under a grid: each text drawn under its column, following the columns as
// they are moved, resized and scrolled. Amounts are right-aligned, like their columns.
class SummaryFooter : public QWidget {
    Q_OBJECT
  public:
    explicit SummaryFooter(QTableView* grid, QWidget* parent = nullptr);

    // One text per column of the grid's model (logical order), aligned as its field.
    void setTexts(const QStringList& texts, const QList<ListField>& fields);
    QString text(int column) const { return m_texts.value(column); }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QTableView* m_grid;
    QStringList m_texts;
    QList<ListField> m_fields;
};

} // namespace kasszel
