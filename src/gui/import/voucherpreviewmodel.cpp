/*
 * Presents a list of staged vouchers that the model only points to as a read-only eight-column
 * table. setRows swaps in the list pointer and the amount format inside a model reset. rowCount
 * and columnCount describe a flat table, and data formats each cell from the current row when a
 * view asks for it. The caller must keep the list alive and call setRows again after changing it,
 * because the model emits no other change signals.
 */
#include "voucherpreviewmodel.h"

#include "common/amountformat.h"
#include "common/hungarianformat.h"

namespace kasszel {

VoucherPreviewModel::VoucherPreviewModel(QObject* parent) : QAbstractTableModel(parent) {}

void VoucherPreviewModel::setRows(const QList<StagedVoucher>* rows, int decimals, const QString& currency)
{
    // The reset pair around the assignments makes attached views drop cached rows and query the
    // counts again, so a list of a different length never leaves stale indexes behind.
    beginResetModel();
    m_rows = rows;
    m_decimals = decimals;
    m_currency = currency;
    endResetModel();
}

int VoucherPreviewModel::rowCount(const QModelIndex& parent) const
{
    // Child indexes and a null list both give zero rows, so the table stays flat and empty until
    // setRows supplies a list.
    return parent.isValid() || !m_rows ? 0 : int(m_rows->size());
}

int VoucherPreviewModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant VoucherPreviewModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_rows) {
        return {};
    }
    // at() runs before the role is checked, so the row must lie within the list the views were
    // last told about.
    const StagedVoucher& v = m_rows->at(index.row());
    if (role == Qt::TextAlignmentRole) {
        // Numeric columns align right so their digits line up; the rest align left, and every cell
        // is vertically centred.
        const bool right =
            index.column() == Amount || index.column() == Rate || index.column() == Attachments;
        return int((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    switch (index.column()) {
    case Date:
        return FormatDate(v.date);
    case Partner:
        return v.partner;
    case Document:
        return v.document;
    case Amount:
        // Uses the register's decimals and appends the currency after a single space, so the
        // currency code follows the formatted number.
        return FormatAmount(m_decimals, v.amount) + QLatin1Char(' ') + m_currency;
    case Rate:
        // The rate is a double rounded into Money and always shown with four decimals, whatever
        // the register's decimals are.
        return FormatAmount(4, Money::fromDoubleRounded(v.rate));
    case Title:
        return v.title;
    case Text:
        return v.text;
    case Attachments:
        return v.attachments;
    default:
        return {};
    }
}

QVariant VoucherPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    static const QStringList titles{QStringLiteral("Dátum"),
                                    QStringLiteral("Partner neve"),
                                    QStringLiteral("Bizonylatszám"),
                                    QStringLiteral("Összeg"),
                                    QStringLiteral("Árfolyam"),
                                    QStringLiteral("Jogcím"),
                                    QStringLiteral("Szöveg (megjegyzés)"),
                                    QStringLiteral("Mell.")};
    // value() yields an empty string for a section beyond the eight titles instead of failing.
    return titles.value(section);
}

} // namespace kasszel
