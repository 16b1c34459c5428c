#include "backupfiledialogs.h"

#include <QFileDialog>

namespace kasszel {

namespace {
QString run(QFileDialog& dialog)
{
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
               ? dialog.selectedFiles().first()
               : QString();
}
} // namespace

QString BackupFileDialogs::saveFile(const QString& title, const QString& folder, const QString& proposedName,
                                    const QString& filter, const QString& defaultSuffix)
{
    QFileDialog dialog(m_parent, title, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    dialog.selectFile(proposedName);
    return run(dialog);
}

QString BackupFileDialogs::openFile(const QString& title, const QString& folder, const QString& filter,
                                    const QString& defaultSuffix)
{
    QFileDialog dialog(m_parent, title, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(defaultSuffix);
    return run(dialog);
}

} // namespace kasszel
