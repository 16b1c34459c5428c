#pragma once

#include <QString>
#include <functional>

namespace kasszel {

class MessageInterface;
class SettingsStore;
struct ReportDocument;

namespace pdfmessages {
inline const QString dialogTitle = QStringLiteral("PDF fájl nevének megadása");
inline const QString fileFilter = QStringLiteral("PDF fájlok (*.pdf);;Minden fájl (*)");
inline const QString saveFailed = QStringLiteral(
    "A PDF fájl mentése nem sikerült! Valószínűleg egy másik alkalmazás is kapcsolódik a fájlhoz, vagy nincs "
    "jogosultsága a mentéshez!");
inline const QString openQuestion = QStringLiteral("Szeretné most megnyitni a PDF dokumentumot?");
QString openFailed(const QString& path);
} // namespace pdfmessages

// The file name offered for a printout: its document name with the characters not allowed in
// file names replaced and every "." removed, and ".pdf".
QString ProposedPdfFileName(const QString& documentName);

// Writes the report into a PDF file with its fonts embedded. The file is replaced only when
// the whole document was written; false on any failure.
bool WritePdf(const ReportDocument& report, const QString& path);

// What the save needs from the user: the file (empty when cancelled) offered in a folder with
// a name, and opening the finished file with the system's program (false when that failed).
struct PdfSaveDialogs {
    std::function<QString(const QString& folder, const QString& proposedName)> chooseFile;
    std::function<bool(const QString& path)> openFile;
};

// Saving a printout as PDF: the file chosen in the folder of "PDF path" (which the chosen
// folder then becomes), the document written, and the offer to open it. A failed write shows
// the failure message. True when the file was written.
bool SavePdf(const ReportDocument& report, SettingsStore& settings, MessageInterface& messages,
             const PdfSaveDialogs& dialogs);

} // namespace kasszel
