#pragma once

#include "backup/companybackup.h"

class QWidget;

namespace kasszel {

// The save and open dialogs of backup and restore: the type's extension is added to a name
// typed without it, and a file to be replaced is asked about.
class BackupFileDialogs : public BackupFileChooser {
  public:
    explicit BackupFileDialogs(QWidget* parent) : m_parent(parent) {}

    QString saveFile(const QString& title, const QString& folder, const QString& proposedName,
                     const QString& filter, const QString& defaultSuffix) override;
    QString openFile(const QString& title, const QString& folder, const QString& filter,
                     const QString& defaultSuffix) override;

  private:
    QWidget* m_parent;
};

} // namespace kasszel
