#pragma once

#include "printersetup.h"

#include <QString>
#include <QStringList>

namespace kasszel {

class MessageInterface;
struct ReportDocument;

namespace printmessages {
inline const QString printFailed = QStringLiteral("A nyomtatás nem sikerült!");
// Printing asked for with no printer installed (the preview and PDF need none).
inline const QString noPrinter =
    QStringLiteral("Ez a funkció jelenleg nem használható, mert nincs nyomtató telepítve!");
// The chosen printer was removed since the printout was prepared.
QString printerGone(const QString& name);
} // namespace printmessages

// Printers of the system, by the spooler's names.
QStringList InstalledPrinterNames();
bool AnyPrinterInstalled();
// The paper trays a printer offers (the spooler's "InputSlot" choices), empty when it has none
// to choose from or they cannot be read.
QStringList PrinterTrays(const QString& printerName);

// Sends the report to the setup's printer ("Default": the system's default), as planned by
// PlanPrintJobs. A missing printer or a failed job is reported through `messages`; true when
// every job was sent.
bool PrintReport(const ReportDocument& report, const PrinterSetup& setup, bool onePerCopy,
                 MessageInterface& messages);

} // namespace kasszel
