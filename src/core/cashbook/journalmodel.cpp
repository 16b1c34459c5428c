/*
 * Presents a Journal as a Qt table model whose columns come from a layout and whose cells are
 * formatted only when the view asks for them. The model keeps the row count and reading number the
 * view was last told about: reload resets the view to the journal's current state, and loadMore
 * either announces only the appended rows or falls back to a reset. Sorting goes through
 * Journal::sortBy between layout-change signals. The remaining text methods format the sort label,
 * totals and period balances with the register's settings.
 */
#include "journalmodel.h"

#include "cashbook/journalformat.h"

namespace kasszel {

// The row count and reading number taken here are the baseline that loadMore compares the journal
// against.
JournalModel::JournalModel(Journal& journal, const JournalLayout& layout, QObject* parent)
    : QAbstractTableModel(parent), m_journal(journal), m_rows(journal.rowCount()),
      m_reading(journal.readingNumber()), m_layout(layout), m_columns(JournalDefaultFields(layout))
{
}

void JournalModel::setColumns(const QList<JournalField>& columns)
{
    // A reset rather than column signals, since both the number of columns and what each index
    // means may change.
    beginResetModel();
    m_columns = columns;
    endResetModel();
}

QList<ListField> JournalModel::listFields() const
{
    QList<ListField> out;
    for (JournalField f : m_columns) {
        const JournalFieldInfo& info = JournalFieldInfoOf(f);
        // Name and width come from the field's fixed info, while the caption depends on the
        // layout.
        out.append({info.name, JournalFieldCaption(f, m_layout), info.width, true, false});
    }
    return out;
}

void JournalModel::reload()
{
    beginResetModel();
    m_rows = m_journal.rowCount();
    m_reading = m_journal.readingNumber();
    endResetModel();
}

// If Journal::loadMore throws, the journal may already hold more or re-read rows, so the model
// resets to what the journal now holds before rethrowing.
bool JournalModel::loadMore(int rows, MessageInterface& messages)
{
    bool complete = false;
    try {
        complete = m_journal.loadMore(rows, messages);
    } catch (...) {
        reload();
        throw;
    }
    // Example: m_rows is 100 and the reading number is unchanged. If the journal now has 150 rows
    // and is still incomplete, rows 100..149 are inserted. If it has 90 rows, or a different
    // reading number, or it is complete but sorted other than ascending by date, the view is
    // reset.
    if (m_journal.readingNumber() != m_reading || m_journal.rowCount() < m_rows ||
        (complete && (m_journal.sortField() != JournalField::Date || m_journal.sortDescending()))) {
        // Read again (a renumbered register) or shown in another order: the view starts over.
        reload();
    } else if (m_journal.rowCount() > m_rows) {
        // Appended rows: where the user stands and what is on screen stay as they are.
        beginInsertRows({}, m_rows, m_journal.rowCount() - 1);
        // Updated between begin and end so that rowCount already reports the new count when
        // endInsertRows notifies the view.
        m_rows = m_journal.rowCount();
        endInsertRows();
    }
    return complete;
}

int JournalModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: no index has children.
    return parent.isValid() ? 0 : m_rows;
}

int JournalModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant JournalModel::data(const QModelIndex& index, int role) const
{
    // Rows are bounded by m_rows, the count the view was told, not by the journal's own count.
    if (!index.isValid() || index.row() >= m_rows || index.column() >= m_columns.size()) {
        return {};
    }
    const JournalRow row = m_journal.rowAt(index.row());
    const JournalField field = m_columns.at(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return JournalFieldText(field, row, m_journal.texts(), m_journal.registerSettings(),
                                JournalValueStyle::Display);
    case Qt::TextAlignmentRole:
        return int(JournalFieldInfoOf(field).alignment);
    case IdRole:
        return row.id;
    case RowStateRole:
        // The state is returned as an int so it fits in a QVariant.
        return int(rowState(index.row()));
    default:
        return {};
    }
}

QVariant JournalModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= m_columns.size()) {
        return {};
    }
    return JournalFieldCaption(m_columns.at(section), m_layout);
}

void JournalModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= m_columns.size()) {
        return;
    }
    // The row count stays the same, so layout signals are used here rather than a model reset.
    Q_EMIT layoutAboutToBeChanged();
    m_journal.sortBy(m_columns.at(column), order == Qt::DescendingOrder);
    Q_EMIT layoutChanged();
}

JournalRowState JournalModel::rowState(int row) const
{
    const JournalRow r = m_journal.rowAt(row);
    // The checks run in precedence order: a voided row dated on or before closedUntil reports
    // Closed, not Voided.
    if (m_journal.closedUntil().isValid() && r.date() <= m_journal.closedUntil()) {
        return JournalRowState::Closed;
    }
    if (r.voided) {
        return JournalRowState::Voided;
    }
    // A negative running balance and the daily-limit mark both give the same Warning state.
    if (r.balance.isNegative() || r.overDailyLimit) {
        return JournalRowState::Warning;
    }
    return JournalRowState::Normal;
}

QString JournalModel::sortLabel() const
{
    return QStringLiteral("Sorrend: ") + JournalFieldCaption(m_journal.sortField(), m_layout) +
           QStringLiteral(" szerint ") +
           (m_journal.sortDescending() ? QStringLiteral("csökkenő") : QStringLiteral("növekvő"));
}

QStringList JournalModel::totalsTexts() const
{
    const RegisterSettings& s = m_journal.registerSettings();
    const JournalTotals t = m_journal.totals();
    return {QStringLiteral("Időszak bevétel, kiadás, összesen:"), JournalAmountText(t.receipts, s),
            JournalAmountText(t.payments, s), JournalAmountText(t.net(), s)};
}

QString JournalModel::roundingText() const
{
    return JournalAmountText(m_journal.totals().rounding, m_journal.registerSettings());
}

QString JournalModel::openingText() const
{
    const auto v = m_journal.periodOpening();
    // An empty string when the journal gives no opening value.
    return v ? JournalAmountText(*v, m_journal.registerSettings()) : QString();
}

QString JournalModel::closingText() const
{
    const auto v = m_journal.periodClosing();
    return v ? JournalAmountText(*v, m_journal.registerSettings()) : QString();
}

} // namespace kasszel
