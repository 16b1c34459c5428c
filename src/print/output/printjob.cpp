/*
 * Sends reports to system printers through Qt's print support, and reads a printer's trays with
 * the lpoptions tool. PrintReport resolves the stored printer name and counts the report's pages.
 * It then renders each job planned by PlanPrintJobs into its own QPrinter, and stops at the first
 * failure with a warning through MessageInterface.
 */
#include "printjob.h"

#include "common/messages.h"
#include "print/report/report.h"
#include "print/report/reportpainter.h"

#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>

namespace kasszel {

namespace {
// The spooler options a QPrinter passes on to CUPS (the key Qt's own print dialog uses): the
// one way to choose a tray there, as Qt's paper sources work on Windows only.
const auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

QPrinterInfo findPrinter(const QString& storedName)
{
    // An empty stored name is treated like the default printer.
    if (storedName.isEmpty() || storedName == kDefaultPrinterName) {
        return QPrinterInfo::defaultPrinter();
    }
    return QPrinterInfo::printerInfo(storedName);
}
} // namespace

QString printmessages::printerGone(const QString& name)
{
    return QStringLiteral("A kiválasztott nyomtató (") + PrinterDisplayName(name) +
           QStringLiteral(
               ") nem érhető el, ezért a nyomtatás nem lehetséges! Kérem, válasszon másik nyomtatót "
               "a Beállítások gombbal!");
}

QStringList InstalledPrinterNames()
{
    return QPrinterInfo::availablePrinterNames();
}

bool AnyPrinterInstalled()
{
    return !InstalledPrinterNames().isEmpty();
}

QStringList PrinterTrays(const QString& printerName)
{
    const QPrinterInfo info = findPrinter(printerName);
    // An unknown printer yields no trays without asking the spooler.
    if (info.isNull()) {
        return {};
    }
    QProcess lpoptions;
    lpoptions.start(QStringLiteral("lpoptions"),
                    {QStringLiteral("-p"), info.printerName(), QStringLiteral("-l")});
    // Waits at most three seconds. A timeout, a failed start or an error exit all give an empty
    // list.
    if (!lpoptions.waitForFinished(3000) || lpoptions.exitCode() != 0) {
        return {};
    }
    // "InputSlot/Media Source: *Default Tray1 Manual"
    const QString output = QString::fromUtf8(lpoptions.readAllStandardOutput());
    // MultilineOption lets ^ and $ match at each line, so the option line is found anywhere in the
    // output; only the first such line is used.
    const QRegularExpression line(QStringLiteral("^InputSlot/[^:]*:(.*)$"),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = line.match(output);
    if (!m.hasMatch()) {
        return {};
    }
    QStringList trays;
    for (QString choice : m.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The asterisk marks the current choice. Removing it keeps the bare name, so "*Default
        // Tray1 Manual" gives the trays Tray1 and Manual.
        choice.remove(QLatin1Char('*'));
        if (choice != kDefaultPrinterName) {
            trays.append(choice);
        }
    }
    return trays;
}

bool PrintReport(const ReportDocument& report, const PrinterSetup& setup, bool onePerCopy,
                 MessageInterface& messages)
{
    const QPrinterInfo info = findPrinter(setup.printer);
    if (info.isNull()) {
        // The no-printer message is shown only when the default was asked for and nothing is
        // installed; otherwise the message names the missing printer.
        messages.showWarning(setup.printer == kDefaultPrinterName && !AnyPrinterInstalled()
                                 ? printmessages::noPrinter
                                 : printmessages::printerGone(setup.printer));
        return false;
    }
    // The pages are counted once, so every job is planned against the same page count.
    const int pageCount = ReportPainter(report).pageCount();
    for (const PrintJob& job : PlanPrintJobs(setup, pageCount, onePerCopy)) {
        // Each job gets a fresh QPrinter, so it goes to the spooler as a separate job with its own
        // copy count.
        QPrinter printer(info, QPrinter::HighResolution);
        // Full-page mode puts the origin at the paper's corner, which the page drawings expect.
        printer.setFullPage(true);
        printer.setDocName(report.documentName);
        printer.setCopyCount(job.copies);
        printer.setCollateCopies(setup.collate);
        // Duplex always means short-side binding here.
        printer.setDuplex(setup.duplex ? QPrinter::DuplexShortSide : QPrinter::DuplexNone);
        // The tray is passed as the CUPS InputSlot option; an empty tray or the default leaves the
        // printer's own choice.
        if (!setup.tray.isEmpty() && setup.tray != kDefaultPrinterName) {
            printer.printEngine()->setProperty(kCupsOptions,
                                               QStringList{QStringLiteral("InputSlot"), setup.tray});
        }
        // The printer is checked after it is configured, so a printer that has just disappeared is
        // reported as gone.
        if (!printer.isValid()) {
            messages.showWarning(printmessages::printerGone(setup.printer));
            return false;
        }
        // A failure stops the remaining jobs, but jobs already sent stay sent, and false is
        // returned.
        if (!RenderReport(report, printer, job.pages)) {
            messages.showWarning(printmessages::printFailed);
            return false;
        }
    }
    return true;
}

} // namespace kasszel
