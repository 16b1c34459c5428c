#pragma once

#include "backup/backupanswer.h"

class QWidget;

namespace kasszel {

// The save or open dialog a backup or restore offers: the type's extension is added to a name
// typed without it, and a file to be replaced is asked about. Empty when cancelled.
QString AskBackupFile(QWidget* parent, const BackupFileOffer& offer);

} // namespace kasszel
