#pragma once

#include "cashbook/journal.h"
#include "cashbook/journalfields.h"
#include "common/listfield.h"

#include <QAbstractTableModel>

namespace kasszel {

// How a listed voucher is coloured, strongest first (the current row's own colour is the
// view's business).
enum class JournalRowState { Normal, Closed, Voided, Warning };

// The journal as a grid model: the columns of a layout, texts formatted only when the view
// asks for a cell, sorting by a column through Journal::sortBy (no re-read).
class JournalModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Role { IdRole = Qt::UserRole + 1, RowStateRole };

    JournalModel(Journal& journal, const JournalLayout& layout, QObject* parent = nullptr);

    const JournalLayout& layout() const { return m_layout; }
    const QList<JournalField>& columns() const { return m_columns; }
    // The visible columns in display order (a restored layout).
    void setColumns(const QList<JournalField>& columns);
    // The columns as the shared grid helpers see them.
    QList<ListField> listFields() const;

    // After Journal::rebuild or startRebuild.
    void reload();
    // Reads more of a list being read in steps (Journal::loadMore) and tells the view of the
    // rows it adds; true once the list is complete.
    bool loadMore(int rows, MessageInterface& messages);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    JournalRowState rowState(int row) const;
    // "Sorrend: " + caption + " szerint " + "növekvő" / "csökkenő"
    QString sortLabel() const;
    // "Időszak bevétel, kiadás, összesen:" and the three amounts, "Kerekítés:" and its amount,
    // "Időszak nyitó:" / "Időszak záró:" (empty when the list is filtered).
    QStringList totalsTexts() const;
    QString roundingText() const;
    QString openingText() const;
    QString closingText() const;

  private:
    Journal& m_journal;
    int m_rows = 0;        // as the view knows them
    quint64 m_reading = 0; // Journal::readingNumber() of the rows the view knows
    JournalLayout m_layout;
    QList<JournalField> m_columns;
};

} // namespace kasszel
