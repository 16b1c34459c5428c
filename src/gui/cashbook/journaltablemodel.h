#pragma once

#include "cashbook/journalfields.h"
#include "cashbook/journalrowcolour.h"

#include <QAbstractTableModel>
#include <QColor>

namespace kasszel {

class Journal;

// The cash journal as the grid sees it: one column per journal field (the layout decides which
// are shown), cells formatted on demand from the journal held in memory, so a long register
// costs the grid nothing but the rows on screen.
class JournalTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit JournalTableModel(QObject* parent = nullptr);

    // The journal was rebuilt or re-sorted: the grid starts over.
    void setJournal(const Journal* journal, const QString& layoutCode);
    void setColours(const JournalColourSettings& colours) { m_colours = colours; }
    // The row whose ID is current takes the "Aktuális sor" colour.
    void setCurrentId(qint64 id);
    qint64 currentId() const { return m_currentId; }

    qint64 idAt(int row) const;
    static JournalField fieldOf(int column) { return JournalField(column); }
    static int columnOf(JournalField field) { return int(field); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const Journal* m_journal = nullptr;
    QString m_layoutCode;
    JournalColourSettings m_colours;
    qint64 m_currentId = 0;
};

} // namespace kasszel
