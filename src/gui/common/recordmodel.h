#pragma once

#include "common/listfield.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QList>
#include <QVariantList>

namespace kasszel {

// One record of a list: its ID and one value per field of the list.
struct ListRow {
    int id = 0;
    QVariantList values;
    bool bold = false; // a default record
};

// A read-only table over the records a core list class returns. Columns are the list's
// fields; hidden ones stay in the model and are hidden by the view.
class RecordModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit RecordModel(QList<ListField> fields, QObject* parent = nullptr);

    void setRows(QList<ListRow> rows);
    // Another set of columns (a list window showing another category); the rows are dropped.
    void setFields(QList<ListField> fields);
    const QList<ListField>& fields() const { return m_fields; }
    int columnOf(const QString& field) const;
    int rowOfId(int id) const;
    int idAt(int row) const;
    QVariant valueAt(int row, int column) const;

    // The grid's font, which default records show in bold.
    void setBaseFont(const QFont& font)
    {
        m_boldFont = font;
        m_boldFont.setBold(true);
    }

    // The record painted in the current-row colour (black text); an invalid colour paints none.
    void setHighlight(int id, const QColor& colour);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    QList<ListField> m_fields;
    QList<ListRow> m_rows;
    int m_highlightId = 0;
    QColor m_highlight;
    QFont m_boldFont;
};

} // namespace kasszel
