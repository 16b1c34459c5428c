/*
 * Presents a Journal directly as a flat table with one column for each journal field. setJournal
 * swaps the journal and the layout code in a model reset. The model holds only a pointer, so the
 * journal must stay alive while it is set here. The row colours are chosen by JournalRowColourOf
 * from the row, the current flag, the highlight flag and the journal's closing date, and are then
 * mapped to the configured Windows colours.
 */
#include "journaltablemodel.h"

#include "cashbook/journal.h"
#include "cashbook/journalcells.h"
#include "gui/common/fieldrole.h"
#include "gui/common/palette.h"

namespace kasszel {

JournalTableModel::JournalTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void JournalTableModel::setJournal(const Journal* journal, const QString& layoutCode)
{
    // The reset makes the views drop every cached row and header before the new journal is read.
    beginResetModel();
    m_journal = journal;
    m_layoutCode = layoutCode;
    endResetModel();
}

void JournalTableModel::setCurrentId(qint64 id)
{
    if (id == m_currentId) {
        return;
    }
    const qint64 previous = m_currentId;
    m_currentId = id;
    if (!m_journal || !m_colours.highlightCurrentRow()) {
        return;
    }
    // Only the rows of the old and the new current voucher are repainted. An id of 0, or one not
    // in the journal, gives -1 and is skipped.
    for (qint64 changed : {previous, id}) {
        const int row = changed ? m_journal->positionOfId(changed) : -1;
        if (row >= 0) {
            Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1), {Qt::BackgroundRole, Qt::ForegroundRole});
        }
    }
}

qint64 JournalTableModel::idAt(int row) const
{
    if (!m_journal || row < 0 || row >= m_journal->rowCount()) {
        return 0;
    }
    return m_journal->rowAt(row).id;
}

int JournalTableModel::rowCount(const QModelIndex& parent) const
{
    // Without a journal the table is empty.
    return parent.isValid() || !m_journal ? 0 : m_journal->rowCount();
}

int JournalTableModel::columnCount(const QModelIndex& parent) const
{
    // Every journal field has a column, whatever the layout shows.
    return parent.isValid() ? 0 : int(AllJournalFields().size());
}

QVariant JournalTableModel::data(const QModelIndex& index, int role) const
{
    // Indexes past the journal's rows yield nothing, so a stale index cannot reach rowAt.
    if (!m_journal || !index.isValid() || index.row() >= m_journal->rowCount()) {
        return {};
    }
    const JournalRow& row = m_journal->rowAt(index.row());
    const JournalField field = fieldOf(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return JournalCellText(*m_journal, row, field);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(JournalFieldInfoOf(field).alignment);
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
        // The current flag compares the row's id, so a current id of 0 matches only a row whose id
        // is 0.
        const JournalRowColour colour = JournalRowColourOf(row, row.id == m_currentId, m_colours.highlightCurrentRow(),
                                                           m_journal->closedUntil());
        if (role == Qt::ForegroundRole) {
            // Black text only on the current row; other rows keep the default text colour.
            return colour == JournalRowColour::Current ? QVariant(QColor(Qt::black)) : QVariant();
        }
        switch (colour) {
        case JournalRowColour::Current:
            return FromWindowsColour(m_colours.currentRow);
        case JournalRowColour::Closed:
            return FromWindowsColour(m_colours.closed);
        case JournalRowColour::Voided:
            return FromWindowsColour(m_colours.voided);
        case JournalRowColour::Warning:
            return FromWindowsColour(m_colours.warning);
        case JournalRowColour::Plain:
            break;
        }
        return {};
    }
    // The voucher id is carried in UserRole.
    case Qt::UserRole:
        return row.id;
    default:
        return {};
    }
}

QVariant JournalTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and sections out of range go to the base class.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    const JournalField field = fieldOf(section);
    switch (role) {
    case Qt::DisplayRole:
        // The caption depends on the layout code, so the same field can have different captions in
        // different layouts.
        return JournalFieldCaption(field, m_layoutCode);
    case kFieldNameRole:
        return JournalFieldInfoOf(field).name;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignHCenter | Qt::AlignVCenter));
    default:
        return QAbstractTableModel::headerData(section, orientation, role);
    }
}

} // namespace kasszel
