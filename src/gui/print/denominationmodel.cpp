/*
 * Presents a DenominationCount as a three-column table: the count, the denomination value and the
 * row's amount. Each money cell is formatted with the model's decimals and followed by the
 * currency. Only the count column can be edited, and an edit goes through the count's own text
 * parser. A rejected text is shown as a warning and leaves the row unchanged. Every accepted edit
 * and every reload emits countsChanged, so a listener can recompute the total. The count is held
 * by reference and must outlive the model.
 */
#include "denominationmodel.h"

#include "common/messages.h"
#include "print/list/listprint.h"

#include <QBrush>
#include <QColor>

namespace kasszel {

DenominationModel::DenominationModel(DenominationCount& count, const QString& currency, int decimals,
                                     MessageInterface& messages, QObject* parent)
    : QAbstractTableModel(parent), m_count(count), m_currency(currency), m_decimals(decimals),
      m_messages(messages)
{
}

int DenominationModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: a valid parent, meaning a child level, has no rows.
    return parent.isValid() ? 0 : m_count.size();
}

int DenominationModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant DenominationModel::data(const QModelIndex& index, int role) const
{
    // A view may still ask for a row that the count no longer has; such an index yields no data.
    if (!index.isValid() || index.row() >= m_count.size()) {
        return {};
    }
    const DenominationRow& r = m_count.rows().at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case 0:
            return ListCount(r.count);
        case 1:
            return ListAmount(m_decimals, r.value) + QLatin1Char(' ') + m_currency;
        default:
            // Column 2, and any higher column, shows the row's amount from r.amount().
            return ListAmount(m_decimals, r.amount()) + QLatin1Char(' ') + m_currency;
        }
    case Qt::EditRole:
        // The editor gets the bare count as digits; the computed columns yield no edit value.
        return index.column() == 0 ? QVariant(QString::number(r.count)) : QVariant();
    case Qt::TextAlignmentRole:
        return int(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        // The grey background sets the two computed columns apart from the editable count.
        return index.column() == 0 ? QVariant() : QVariant(QBrush(QColor(192, 192, 192)));
    default:
        return {};
    }
}

QVariant DenominationModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    static const QStringList captions{QStringLiteral("Darab"), QStringLiteral("Címlet"),
                                      QStringLiteral("Összeg")};
    return captions.value(section);
}

Qt::ItemFlags DenominationModel::flags(const QModelIndex& index) const
{
    const Qt::ItemFlags f = QAbstractTableModel::flags(index);
    return index.column() == 0 ? f | Qt::ItemIsEditable : f;
}

bool DenominationModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || index.column() != 0) {
        return false;
    }
    QString problem;
    if (!m_count.setCountText(index.row(), value.toString(), &problem)) {
        m_messages.showWarning(problem);
        return false;
    }
    // Columns 0 to 2 are signalled because the amount in column 2 follows from the new count.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), 2));
    emit countsChanged();
    return true;
}

void DenominationModel::reload()
{
    // The empty reset makes views reread every row after the counts were changed in place.
    beginResetModel();
    endResetModel();
    emit countsChanged();
}

} // namespace kasszel
