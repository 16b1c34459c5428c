/*
 * Turns a summary grid into a list printout: each field becomes a left-aligned column weighted by
 * its character width, rows keep their texts and order, and only the page footer gets a rule.
 */
#include "historyreport.h"

namespace kasszel {

ReportDocument BuildHistoryReport(const QString& caption, const QStringList& filterLines,
                                  const SummaryTable& table, const ListPrintOptions& options)
{
    ListReportContent content;
    content.documentName = caption;
    content.title = caption;
    content.filterLines = filterLines;
    for (const ListField& f : table.fields) {
        content.columns << ListReportColumn{f.label, f.label, double(f.widthChars), Qt::AlignLeft};
    }
    for (const SummaryRow& r : table.rows) {
        content.rows << r.texts;
    }
    content.summaryLine = false;
    content.footerLine = true;
    return BuildListReport(content, options);
}

} // namespace kasszel
