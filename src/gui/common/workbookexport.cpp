/*
 * Runs the "Excelbe ment" flow. It picks a start folder from the stored setting, asks for an .xlsx
 * name and remembers the chosen folder. It then calls the caller's writer with the parent disabled
 * under a busy cursor, and finally warns of a failure or offers to open the written file.
 */
#include "workbookexport.h"

#include "busycursor.h"
#include "common/filehelpers.h"
#include "context/runtimecontext.h"
#include "settings/settingkeys.h"
#include "settings/settingsstore.h"
#include "spreadsheet/workbookwriter.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QUrl>
#include <QWidget>

namespace kasszel {

namespace {
const QString kDialogTitle = QStringLiteral("Fájlnév megadása");
const QString kFilter = QStringLiteral("Excel fájlok (*.xlsx)");
} // namespace

bool ExportWorkbook(QWidget* parent, RuntimeContext& ctx, const QString& proposedName,
                    const WorkbookWrite& write)
{
    QString folder = ctx.settings->read(settingkeys::xlsPath);
    // A stored folder that no longer exists falls back to the home folder, so the dialog never
    // opens on a missing path.
    if (folder.isEmpty() || !QDir(folder).exists()) {
        folder = QDir::homePath();
    }
    QFileDialog dialog(parent, kDialogTitle, folder, kFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("xlsx"));
    dialog.selectFile(QDir(folder).filePath(proposedName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return false;
    }
    const QString file = dialog.selectedFiles().first();
    ctx.settings->write(settingkeys::xlsPath, QDir::toNativeSeparators(FolderOf(file)));

    QString failure;
    bool written = false;
    {
        // The writer runs inside this scope, so the busy cursor ends and the parent is enabled
        // again before any message box below appears.
        BusyCursor busy;
        if (parent) {
            parent->setEnabled(false);
        }
        written = write(file, &failure);
        if (parent) {
            parent->setEnabled(true);
        }
    }
    if (!written) {
        // A writer that fails without giving a text gets the generic build-failed warning.
        ctx.messages->showWarning(failure.isEmpty() ? workbookmessages::buildFailed : failure);
        return false;
    }
    if (ctx.messages->askYes(workbookmessages::openQuestion)) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    }
    return true;
}

} // namespace kasszel
