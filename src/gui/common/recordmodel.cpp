/*
 * Serves the rows and fields of a list as a flat table. setRows and setFields replace the data
 * with a full model reset. The lookup helpers map between row numbers, record IDs and field names.
 * data adds bold fonts for default records, alignment per field, and one highlighted record chosen
 * by its ID.
 */
#include "recordmodel.h"

#include "fieldrole.h"

namespace kasszel {

RecordModel::RecordModel(QList<ListField> fields, QObject* parent)
    : QAbstractTableModel(parent), m_fields(std::move(fields))
{
}

void RecordModel::setRows(QList<ListRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void RecordModel::setFields(QList<ListField> fields)
{
    beginResetModel();
    m_fields = std::move(fields);
    // Old rows are dropped because their values follow the previous columns.
    m_rows.clear();
    endResetModel();
}

int RecordModel::columnOf(const QString& field) const
{
    for (int i = 0; i < m_fields.size(); ++i) {
        // Field names match case-insensitively; the first match wins, and no match gives -1.
        if (m_fields[i].field.compare(field, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

int RecordModel::rowOfId(int id) const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].id == id) {
            return i;
        }
    }
    return -1;
}

int RecordModel::idAt(int row) const
{
    // A row outside the range gives 0.
    return row >= 0 && row < m_rows.size() ? m_rows[row].id : 0;
}

QVariant RecordModel::valueAt(int row, int column) const
{
    if (row < 0 || row >= m_rows.size()) {
        return {};
    }
    // A column past the row's values gives an empty QVariant.
    return m_rows[row].values.value(column);
}

void RecordModel::setHighlight(int id, const QColor& colour)
{
    // The old row is looked up before the ID changes, so both the old and the new row are
    // repainted. When they are the same row, the signal is sent twice, and an ID not in the list
    // is skipped.
    const int before = rowOfId(m_highlightId);
    m_highlightId = id;
    m_highlight = colour;
    for (int row : {before, rowOfId(id)}) {
        if (row >= 0) {
            Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1),
                               {Qt::BackgroundRole, Qt::ForegroundRole});
        }
    }
}

int RecordModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int RecordModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_fields.size());
}

QVariant RecordModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) {
        return {};
    }
    // The index is trusted to come from this model; it is not checked against the row count.
    const ListRow& row = m_rows[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return row.values.value(index.column());
    case Qt::FontRole:
        if (row.bold) {
            return m_boldFont;
        }
        return {};
    case Qt::TextAlignmentRole:
        // Centred wins over right-aligned when a field has both; an unknown column gives neither.
        if (m_fields.value(index.column()).centred) {
            return int(Qt::AlignCenter);
        }
        if (m_fields.value(index.column()).rightAligned) {
            return int(Qt::AlignRight | Qt::AlignVCenter);
        }
        return {};
    case Qt::BackgroundRole:
        // Highlight needs both a valid colour and a matching ID; setHighlight with an invalid
        // colour turns it off for every row.
        if (m_highlight.isValid() && row.id == m_highlightId) {
            return m_highlight;
        }
        return {};
    case Qt::ForegroundRole:
        if (m_highlight.isValid() && row.id == m_highlightId) {
            return QColor(Qt::black);
        }
        return {};
    default:
        return {};
    }
}

QVariant RecordModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_fields.size()) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (role == Qt::DisplayRole) {
        return m_fields[section].label;
    }
    // Views can ask a column for its field name through kFieldNameRole; the header text is the
    // label.
    if (role == kFieldNameRole) {
        return m_fields[section].field;
    }
    return {};
}

} // namespace kasszel
