#pragma once

#include "backup/backupanswer.h"

namespace kasszel {

class ProgressWindow;

// Shows a backup's or restore's steps and rows copied in the progress window, which appears
// with the first step.
BackupProgress ShowBackupProgress(ProgressWindow& window);

} // namespace kasszel
