/*
 * Wraps the journal model in an identity proxy that adds colours and marks without changing its
 * rows or columns. The row colours come from the settings through ReadJournalColours. The current
 * voucher is tracked by its id, and each voucher in the changed set gets a coloured mark and a
 * tooltip on its number cell. Every other role passes through to the source model.
 */
#include "journalgridmodel.h"

#include "gui/common/fieldrole.h"
#include "gui/common/palette.h"
#include "settings/settingkeys.h"

#include <QColor>

namespace kasszel {

JournalColours ReadJournalColours(const SettingsStore& settings)
{
    // A setting that is not an integer falls back to the key's default.
    const auto number = [&settings](const SettingKey& key) {
        bool ok = false;
        const int value = settings.read(key).toInt(&ok);
        return ok ? value : key.defaultValue.toInt();
    };
    JournalColours c;
    c.currentRow = number(settingkeys::colourCurrentRow);
    c.closed = number(settingkeys::colourClosed);
    c.voided = number(settingkeys::colourVoided);
    c.warning = number(settingkeys::colourAttention);
    return c;
}

JournalGridModel::JournalGridModel(QObject* parent) : QIdentityProxyModel(parent) {}

void JournalGridModel::setJournalModel(JournalModel* model)
{
    m_journalModel = model;
    setSourceModel(model);
}

void JournalGridModel::setCurrentId(qint64 id)
{
    if (id == m_currentId) {
        return;
    }
    m_currentId = id;
    // The proxy does not look up the rows of the old and new ids, so the whole range is repainted.
    // Nothing is emitted when highlighting is off or the grid is empty.
    if (m_colours.highlightCurrentRow() && rowCount() > 0) {
        // Only the rows on screen are asked again.
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                           {Qt::BackgroundRole, Qt::ForegroundRole});
    }
}

void JournalGridModel::setChangedIds(QSet<qint64> ids)
{
    m_changedIds = std::move(ids);
}

qint64 JournalGridModel::idAt(int row) const
{
    if (row < 0 || row >= rowCount()) {
        // 0 stands for "no voucher" for rows out of range.
        return 0;
    }
    return index(row, 0).data(JournalModel::IdRole).toLongLong();
}

JournalField JournalGridModel::fieldOf(int column) const
{
    // Columns out of range map to Date. A journal model must be set before this is called, because
    // the pointer is not checked here.
    return m_journalModel->columns().value(column, JournalField::Date);
}

int JournalGridModel::columnOf(JournalField field) const
{
    // indexOf gives -1 when the field is not in the layout.
    return m_journalModel ? int(m_journalModel->columns().indexOf(field)) : -1;
}

QVariant JournalGridModel::data(const QModelIndex& index, int role) const
{
    // The empty check comes first, so the field and id lookups are skipped when no voucher
    // changed.
    if ((role == Qt::DecorationRole || role == Qt::ToolTipRole) && !m_changedIds.isEmpty() &&
        fieldOf(index.column()) == JournalField::Number &&
        m_changedIds.contains(index.data(JournalModel::IdRole).toLongLong())) {
        return role == Qt::DecorationRole
                   ? QVariant(QColor(0xe0, 0x8a, 0x00))
                   : QVariant(
                         QStringLiteral("A tétel a rögzítése után megváltozott: Tétel története [ Ctrl+T ]"));
    }
    if (role != Qt::BackgroundRole && role != Qt::ForegroundRole) {
        return QIdentityProxyModel::data(index, role);
    }
    // An id of 0 never counts as current, so a row with id 0 is not highlighted.
    const bool current = m_colours.highlightCurrentRow() && m_currentId != 0 &&
                         index.data(JournalModel::IdRole).toLongLong() == m_currentId;
    if (role == Qt::ForegroundRole) {
        // Black text only on the current row; other rows keep the view's default text colour.
        return current ? QVariant(QColor(Qt::black)) : QVariant();
    }
    if (current) {
        return FromWindowsColour(m_colours.currentRow);
    }
    // The current row's colour takes precedence over the state colour; a normal row gets no
    // background.
    switch (JournalRowState(index.data(JournalModel::RowStateRole).toInt())) {
    case JournalRowState::Closed:
        return FromWindowsColour(m_colours.closed);
    case JournalRowState::Voided:
        return FromWindowsColour(m_colours.voided);
    case JournalRowState::Warning:
        return FromWindowsColour(m_colours.warning);
    case JournalRowState::Normal:
        break;
    }
    return {};
}

QVariant JournalGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == kFieldNameRole && m_journalModel &&
        section < m_journalModel->columns().size()) {
        return JournalFieldInfoOf(fieldOf(section)).name;
    }
    return QIdentityProxyModel::headerData(section, orientation, role);
}

} // namespace kasszel
