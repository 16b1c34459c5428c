/*
 * Wraps a checkable list in a group box with two buttons under it: one checks every item and the
 * other flips each item's check. setEntries keeps a copy of the entries and fills the list in the
 * same order. entries() reads the marks back into that copy by row index, so the list and the copy
 * must stay in step.
 */
#include "checklistgroup.h"

#include "dialogbutton.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kasszel {

CheckListGroup::CheckListGroup(const QString& title, const QString& listName, QWidget* parent)
    : QGroupBox(title, parent)
{
    list = new QListWidget(this);
    list->setObjectName(listName);
    checkAllButton =
        MakeDialogButton(this, QStringLiteral("Mind kijelöl"), QStringLiteral("MindKijelolBtn"), {});
    invertButton = MakeDialogButton(this, QStringLiteral("Inverz"), QStringLiteral("InverzBtn"), {});
    invertButton->setToolTip(QStringLiteral("Fordított kijelölés"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(checkAllButton);
    buttons->addWidget(invertButton);
    layout->addLayout(buttons);

    connect(checkAllButton, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < list->count(); ++i) {
            list->item(i)->setCheckState(Qt::Checked);
        }
    });
    connect(invertButton, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < list->count(); ++i) {
            QListWidgetItem* item = list->item(i);
            item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        }
    });
}

void CheckListGroup::setEntries(const QList<FilterGroupEntry>& entries)
{
    m_entries = entries;
    list->clear();
    for (const FilterGroupEntry& e : entries) {
        auto* item = new QListWidgetItem(e.name, list);
        // Items are user-checkable, so a click toggles the mark that entries() reads later.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(e.checked ? Qt::Checked : Qt::Unchecked);
    }
}

QList<FilterGroupEntry> CheckListGroup::entries() const
{
    QList<FilterGroupEntry> out = m_entries;
    // Rows are matched to entries by index. Bounding by both sizes stops a list and an entry count
    // that differ from reading past either end, and surplus entries keep their stored check.
    for (int i = 0; i < out.size() && i < list->count(); ++i) {
        out[i].checked = list->item(i)->checkState() == Qt::Checked;
    }
    return out;
}

void CheckListGroup::uncheckAll()
{
    for (int i = 0; i < list->count(); ++i) {
        list->item(i)->setCheckState(Qt::Unchecked);
    }
}

} // namespace kasszel
