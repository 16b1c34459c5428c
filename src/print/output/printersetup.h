#pragma once

#include "common/texthelpers.h" // PrinterDisplayName
#include "settings/settingkeys.h"

#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QString>

namespace kasszel {

struct ReportDocument;

// The stored printer name of the system's default printer, and how it is shown.
using settingkeys::kDefaultPrinterName;
inline const QString kDefaultPrinterShown = QStringLiteral("Alapértelmezett");

namespace printkeys {
using settingkeys::duplex; // "0" none, otherwise horizontal; "2" one job per copy
using settingkeys::pdfPath;
using settingkeys::printer; // "Default": the system's default
using settingkeys::tray;
} // namespace printkeys

// How one printout goes to the printer: chosen in the preview's settings dialog, starting
// from the stored defaults.
struct PrinterSetup {
    QString printer = kDefaultPrinterName; // stored form: "Default" is the system's default
    QString tray = kDefaultPrinterName;
    bool duplex = false;
    int copies = 1;
    bool collate = true;
    QString pageRange; // empty: every page; "3": that page; "2-4": from, to
};

// The stored printer, tray and duplex with one copy, collated, every page.
PrinterSetup StoredPrinterSetup(const SettingsStore& settings);
// The stored margins of a report (left, top, right, bottom in mm): top and bottom have a
// voucher variant ("BIZONYLAT Margó felső"), left and right depend on the orientation.
QMarginsF StoredMargins(const SettingsStore& settings, bool voucher, QPageLayout::Orientation orientation);
// The stored setup and margins applied to a report just before it is shown or printed.
PrinterSetup ApplyPrinterSettings(const SettingsStore& settings, ReportDocument& report, bool voucher);

// The pages of a range text among `pageCount` pages: empty text every page, "3" page 3,
// "2-4" pages 2 to 4 (an open end runs to the last page). Pages that do not exist are left out.
QList<int> PagesOfRange(const QString& range, int pageCount);

// One print job: its copies and pages.
struct PrintJob {
    int copies = 1;
    QList<int> pages;
};
// The jobs of a printout: one job with every copy, or with duplex on several copies and
// `onePerCopy` ("Duplex" "2", collation simulated) one job of one copy each.
QList<PrintJob> PlanPrintJobs(const PrinterSetup& setup, int pageCount, bool onePerCopy);

} // namespace kasszel
