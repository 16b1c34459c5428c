#pragma once

#include "print/cashreport/denominationcount.h"

#include <QAbstractTableModel>

namespace kasszel {

class MessageInterface;

// The denomination table of the cash report: "Darab" (the only editable column), "Címlet" and
// "Összeg", largest denomination first.
class DenominationModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    DenominationModel(DenominationCount& count, const QString& currency, int decimals,
                      MessageInterface& messages, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // The counts changed outside the model (automatic filling).
    void reload();

  signals:
    void countsChanged();

  private:
    DenominationCount& m_count;
    QString m_currency;
    int m_decimals;
    MessageInterface& m_messages;
};

} // namespace kasszel
