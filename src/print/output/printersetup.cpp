/*
 * Reads the printer choice and report margins from user settings, and turns a page-range text and
 * a copy count into print jobs. ApplyPrinterSettings writes the stored margins into the report and
 * returns the stored setup. PlanPrintJobs uses PagesOfRange to pick the pages and decides how the
 * copies are split into jobs.
 */
#include "printersetup.h"

#include "print/report/report.h"
#include "settings/settingkeys.h"

namespace kasszel {

namespace {
int storedMillimetres(const SettingsStore& settings, const QString& key, int defaultValue)
{
    bool ok = false;
    const int value =
        settings.ReadSetting(SettingScope::User, settingkeys::kGeneral, key, QString::number(defaultValue))
            .trimmed()
            .toInt(&ok);
    // An empty or unreadable stored value falls back to the default; surrounding spaces are
    // ignored.
    return ok ? value : defaultValue;
}
} // namespace

PrinterSetup StoredPrinterSetup(const SettingsStore& settings)
{
    PrinterSetup setup;
    setup.printer = settings.read(printkeys::printer);
    setup.tray = settings.read(printkeys::tray);
    // Any stored value other than "0", "2" included, turns duplex on.
    setup.duplex = settings.read(printkeys::duplex) != QLatin1String("0");
    return setup;
}

QMarginsF StoredMargins(const SettingsStore& settings, bool voucher, QPageLayout::Orientation orientation)
{
    // The voucher prefix applies only to the top and bottom keys; left and right are shared by
    // voucher and other reports.
    const QString prefix = voucher ? QStringLiteral("BIZONYLAT ") : QString();
    const bool landscape = orientation == QPageLayout::Landscape;
    const QString side = landscape ? QStringLiteral(" (FEKVO)") : QStringLiteral(" (ALLO)");
    // The left and right margins default to 8 mm in landscape and 7 mm in portrait.
    const int sideDefault = landscape ? 8 : 7;
    return QMarginsF(storedMillimetres(settings, QStringLiteral("Margó bal") + side, sideDefault),
                     storedMillimetres(settings, prefix + settingkeys::listTopMargin.key,
                                       settingkeys::listTopMargin.defaultValue.toInt()),
                     storedMillimetres(settings, QStringLiteral("Margó jobb") + side, sideDefault),
                     storedMillimetres(settings, prefix + settingkeys::listBottomMargin.key,
                                       settingkeys::listBottomMargin.defaultValue.toInt()));
}

PrinterSetup ApplyPrinterSettings(const SettingsStore& settings, ReportDocument& report, bool voucher)
{
    report.page.margins = StoredMargins(settings, voucher, report.page.orientation);
    return StoredPrinterSetup(settings);
}

QList<int> PagesOfRange(const QString& range, int pageCount)
{
    const QString text = range.trimmed();
    int from = 1;
    int to = pageCount;
    if (!text.isEmpty()) {
        const qsizetype dash = text.indexOf(QLatin1Char('-'));
        if (dash < 0) {
            // A single number selects only that page; unreadable text reads as 0, which the loop
            // below turns into no pages.
            from = to = text.toInt();
        } else {
            const QString first = text.left(dash).trimmed();
            const QString last = text.mid(dash + 1).trimmed();
            // Examples: "-4" gives 1..4, and "3-" gives 3 to the last page.
            from = first.isEmpty() ? 1 : first.toInt();
            to = last.isEmpty() ? pageCount : last.toInt();
        }
    }
    QList<int> pages;
    // Pages are limited to 1..pageCount. With 10 pages, "0-99" gives 1..10, "12" gives none, and
    // "5-2" gives none.
    for (int n = std::max(from, 1); n <= std::min(to, pageCount); ++n) {
        pages.append(n);
    }
    return pages;
}

QList<PrintJob> PlanPrintJobs(const PrinterSetup& setup, int pageCount, bool onePerCopy)
{
    const QList<int> pages = PagesOfRange(setup.pageRange, pageCount);
    const int copies = std::max(setup.copies, 1);
    // Example: 3 copies with duplex and onePerCopy give three jobs of one copy each, all with the
    // same pages; otherwise one job carries all 3 copies. A copy count below 1 counts as 1.
    if (onePerCopy && setup.duplex && copies > 1) {
        return QList<PrintJob>(copies, PrintJob{1, pages});
    }
    return {PrintJob{copies, pages}};
}

} // namespace kasszel
