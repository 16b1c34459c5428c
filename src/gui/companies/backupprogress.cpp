#include "backupprogress.h"

#include "gui/common/progresswindow.h"

namespace kasszel {

BackupProgress ShowBackupProgress(ProgressWindow& window)
{
    BackupProgress shown;
    shown.status = [&window](const QString& step) {
        if (!window.isVisible()) {
            window.start();
        }
        window.setMessage(step);
    };
    // Per mille: the rows of a large company do not fit the bar's int.
    shown.rows = [&window](qint64 done, qint64 total) {
        window.setProgress(total > 0 ? int(done * 1000 / total) : 0, total > 0 ? 1000 : 0);
    };
    return shown;
}

} // namespace kasszel
