/*
 * Saves a report as a PDF file. The user picks a path, starting from the stored folder and a name
 * proposed from the document name. The report is rendered through a QPdfWriter into a QSaveFile,
 * so an existing file is replaced only when the document was written completely. Afterwards the
 * user may open the file.
 */
#include "pdfexport.h"

#include "common/filehelpers.h"
#include "common/messages.h"
#include "print/report/report.h"
#include "print/report/reportpainter.h"
#include "printersetup.h"

#include <QDir>
#include <QPdfWriter>
#include <QSaveFile>

namespace kasszel {

namespace {
// Text and lines are vectors; the resolution only sets how finely positions are written.
constexpr int kPdfResolution = 1200;
} // namespace

QString pdfmessages::openFailed(const QString& path)
{
    return QStringLiteral("A PDF dokumentum megnyitása nem sikerült:\r") + QDir::toNativeSeparators(path);
}

QString ProposedPdfFileName(const QString& documentName)
{
    // Every dot is removed so that the only dot left in the proposed name is the one before "pdf".
    return CleanFileName(documentName).remove(QLatin1Char('.')) + QStringLiteral(".pdf");
}

bool WritePdf(const ReportDocument& report, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    {
        QPdfWriter writer(&file);
        writer.setResolution(kPdfResolution);
        writer.setCreator(QStringLiteral("Kasszel"));
        writer.setTitle(report.documentName);
        if (!RenderReport(report, writer)) {
            // Discards the temporary file, so a file already at `path` stays as it was.
            file.cancelWriting();
            return false;
        }
    }
    return file.commit();
}

bool SavePdf(const ReportDocument& report, SettingsStore& settings, MessageInterface& messages,
             const PdfSaveDialogs& dialogs)
{
    QString folder = settings.read(printkeys::pdfPath);
    if (!DirectoryExists(folder)) {
        folder = QDir::homePath();
    }
    const QString path = dialogs.chooseFile(folder, ProposedPdfFileName(report.documentName));
    if (path.isEmpty()) {
        return false;
    }
    // The folder is remembered even when the write then fails, so the next dialog opens there.
    settings.write(printkeys::pdfPath, FolderOf(path));
    if (!WritePdf(report, path)) {
        messages.showWarning(pdfmessages::saveFailed);
        return false;
    }
    // The question is asked first. With no openFile set, a Yes opens nothing and shows no error.
    if (messages.askYes(pdfmessages::openQuestion) && dialogs.openFile && !dialogs.openFile(path)) {
        messages.showError(pdfmessages::openFailed(path));
    }
    return true;
}

} // namespace kasszel
