#pragma once

#include "common/filterbuilders.h"

#include <QGroupBox>
#include <QList>

class QListWidget;
class QPushButton;

namespace kasszel {

// A filter dialog's check list in its group, with "Mind kijelöl" and "Inverz" under it.
class CheckListGroup : public QGroupBox {
    Q_OBJECT
  public:
    CheckListGroup(const QString& title, const QString& listName, QWidget* parent = nullptr);

    // Shows the entries with their check marks.
    void setEntries(const QList<FilterGroupEntry>& entries);
    // The entries as last set, checked as the list shows them now.
    QList<FilterGroupEntry> entries() const;
    void uncheckAll();

    QListWidget* list = nullptr;
    QPushButton* checkAllButton = nullptr;
    QPushButton* invertButton = nullptr;

  private:
    QList<FilterGroupEntry> m_entries;
};

} // namespace kasszel
