#pragma once

#include "cashbook/voucherimport.h"

#include <QAbstractTableModel>

namespace kasszel {

// The staged vouchers of an import as the preview grid shows them: "Dátum", "Partner neve",
// "Bizonylatszám", "Összeg" (with the register's decimals and currency), "Árfolyam" (four
// decimals), "Jogcím", "Szöveg (megjegyzés)", "Mell.".
class VoucherPreviewModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Column { Date, Partner, Document, Amount, Rate, Title, Text, Attachments, ColumnCount };

    explicit VoucherPreviewModel(QObject* parent = nullptr);
    void setRows(const QList<StagedVoucher>* rows, int decimals, const QString& currency);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    const QList<StagedVoucher>* m_rows = nullptr;
    int m_decimals = 0;
    QString m_currency;
};

} // namespace kasszel
