/*
 * Builds a modal save or open dialog from a backup offer and returns the first chosen path, or an
 * empty string when cancelled or nothing was chosen.
 */
#include "backupfiledialogs.h"

#include <QFileDialog>

namespace kasszel {

QString AskBackupFile(QWidget* parent, const BackupFileOffer& offer)
{
    QFileDialog dialog(parent, offer.title, offer.folder, offer.filter);
    const bool save = offer.mode == BackupFileOffer::Mode::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Open mode accepts only an existing file; save mode accepts any name and preselects the
    // proposed one.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(offer.suffix);
    if (save) {
        dialog.selectFile(offer.proposedName);
    }
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
               ? dialog.selectedFiles().first()
               : QString();
}

} // namespace kasszel
