/*
 * The turnover summary window, holding the criteria, its filter dialog and the last computed
 * summary. compute asks TurnoverSummaryFor for the summary of the criteria, turns it into the
 * table and passes on the filter description when the summary is filtered. Printing and the
 * workbook use that stored summary with the grid's sorted table. The filter dialog is created once
 * and edits m_criteria directly, so clearing here and clearing in the dialog act on the same
 * criteria.
 */
#include "turnoverwindow.h"

#include "cashbook/journalcriteria.h"
#include "context/runtimecontext.h"
#include "gui/common/help.h"
#include "summaries/summaryactions.h"
#include "summaries/summaryworkbook.h"
#include "summaryprintdialog.h"
#include "turnoverfilterdialog.h"

namespace kasszel {

TurnoverWindow::TurnoverWindow(RuntimeContext& ctx, QWidget* parent)
    : SummaryWindow(ctx, QStringLiteral("KimutForgalomForm"), QStringLiteral("Pénztár forgalom összesítő"),
                    QStringLiteral("Penztar forgalom osszesito"), helptopics::turnoverSummary,
                    TurnoverSummaryTable({}).fields),
      m_criteria(InitialTurnoverCriteria(*ctx.companyDb, ctx.settings->read(journalcriteria::initialPeriod),
                                         QDate::currentDate()))
{
    setMinimumWidth(700);
    // Parented to the window, so Qt destroys it with the window.
    m_filterDialog = new TurnoverFilterDialog(ctx, m_criteria, this);
}

TurnoverWindow::~TurnoverWindow() = default;

SummaryTable TurnoverWindow::compute(QStringList* filterLines)
{
    RuntimeContext& ctx = context();
    // On failure the warning is shown and an empty summary replaces whatever TurnoverSummaryFor
    // left in m_summary, so the grid then has no rows.
    if (const ActionAnswer answer = TurnoverSummaryFor(ctx, m_criteria, &m_summary); !answer) {
        ctx.messages->showWarning(answer.message);
        m_summary = TurnoverSummary();
    }
    if (m_summary.filtered) {
        *filterLines = m_summary.description;
    }
    return TurnoverSummaryTable(m_summary);
}

bool TurnoverWindow::runFilterDialog()
{
    return m_filterDialog->exec() == QDialog::Accepted;
}

// The whole filter goes, the period too: the summary then covers every date.
void TurnoverWindow::clearFilter()
{
    m_criteria.clear();
}

QString TurnoverWindow::caption() const
{
    return TurnoverSummaryCaption(int(table().rows.size()));
}

void TurnoverWindow::printResult()
{
    // The summary and table are copied into the builder, so the report uses them as they were when
    // printing started.
    const TurnoverSummary summary = m_summary;
    const SummaryTable table = sortedTable();
    SummaryPrintDialog dialog(
        context(), QStringLiteral("KimutForgalomnyomtForm"), QStringLiteral("Pénztár forgalom összesítő"),
        helptopics::turnoverPrint, summaryprintkeys::turnover,
        [summary, table](const ListPrintOptions& o) { return BuildTurnoverReport(summary, table, o); }, this);
    dialog.exec();
}

QString TurnoverWindow::workbookName() const
{
    return TurnoverWorkbookName();
}

bool TurnoverWindow::saveWorkbook(const SummaryTable& table, const QList<int>& columns, const QString& path,
                                  QString* failure) const
{
    return SaveTurnoverWorkbook(m_summary, table, columns, path, failure);
}

} // namespace kasszel
