#pragma once

#include "cashbook/journalfields.h"
#include "cashbook/journalmodel.h"

#include <QIdentityProxyModel>
#include <QSet>

namespace kasszel {

class SettingsStore;

// The row colours of the journal from "Színek" (Windows 0x00BBGGRR numbers).
struct JournalColours {
    int currentRow = 0xFFFFFF;
    int closed = 0;
    int voided = 0;
    int warning = 0;
    // The current row is coloured only when its colour is not white.
    bool highlightCurrentRow() const { return currentRow != 0xFFFFFF; }
};
JournalColours ReadJournalColours(const SettingsStore& settings);

// What the grid adds to the journal model: the row colours of the row states and of the
// current row, and the field names the remembered column layouts speak of.
class JournalGridModel : public QIdentityProxyModel {
    Q_OBJECT
  public:
    explicit JournalGridModel(QObject* parent = nullptr);

    void setJournalModel(JournalModel* model);
    JournalModel* journalModel() const { return m_journalModel; }
    void setColours(const JournalColours& colours) { m_colours = colours; }
    // The voucher whose row takes the "Aktuális sor" colour.
    void setCurrentId(qint64 id);
    // The vouchers changed after they were first recorded: their number carries a mark.
    void setChangedIds(QSet<qint64> ids);

    qint64 idAt(int row) const;
    JournalField fieldOf(int column) const;
    // -1 when the layout does not show the field.
    int columnOf(JournalField field) const;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  private:
    JournalModel* m_journalModel = nullptr;
    JournalColours m_colours;
    qint64 m_currentId = 0;
    QSet<qint64> m_changedIds;
};

} // namespace kasszel
