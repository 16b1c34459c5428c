/*
 * Shows every register's balance at a chosen cut-off date in a SummaryWindow, which calls the
 * overrides here to compute, filter, print and save the table. The constructor loads the register
 * and currency filter lists from the company database into m_filter and passes them to a
 * RegisterFilterDialog. compute fills m_overview, and printing, the workbook name and saving all
 * read it, so they follow the last computed result. m_enteredCutoff holds the date the field had
 * when it gained focus, so the table is recomputed only when the date really changes.
 */
#include "balancewindow.h"

#include "context/runtimecontext.h"
#include "gui/common/dateedit.h"
#include "gui/common/help.h"
#include "registerfilterdialog.h"
#include "summaries/summaryactions.h"
#include "summaries/summaryworkbook.h"
#include "summaryprintdialog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace kasszel {

// The grid's columns come from the table of an empty overview, because no data has been computed
// yet.
BalanceWindow::BalanceWindow(RuntimeContext& ctx, QWidget* parent)
    : SummaryWindow(ctx, QStringLiteral("EgyenlegForm"), QStringLiteral("Pénztár egyenlegek áttekintése"),
                    QStringLiteral("Penztar egyenlegek"), helptopics::balanceOverview,
                    BalanceOverviewTable({}).fields)
{
    setMinimumWidth(824);
    m_filter = LoadBalanceFilterLists(*ctx.companyDb);
    m_filterDialog = new RegisterFilterDialog(
        ctx, QStringLiteral("EgyenlegSzuresForm"), QStringLiteral("Pénztárkészlet lista szűrése"),
        QStringLiteral("Pénztárak szerinti szűrés"), QStringLiteral("Pénznem szerinti szűrés"),
        m_filter.registers, m_filter.currencies, this);

    auto* row = new QWidget(this);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 4);
    auto* label = new QLabel(QStringLiteral("Fordulónap:"), row);
    cutoffEdit = new DateEdit(row);
    cutoffEdit->setObjectName(QStringLiteral("Fordulonap"));
    // Dates after today cannot be picked.
    cutoffEdit->setDateRange(kEarliestAllowedDate, QDate::currentDate());
    cutoffEdit->setDate(QDate::currentDate());
    label->setBuddy(cutoffEdit->lineEdit());
    line->addWidget(label);
    line->addWidget(cutoffEdit);
    line->addStretch(1);
    addAboveGrid(row);
    m_enteredCutoff = cutoffEdit->date();
    // The filter on the line edit lets eventFilter see focus-ins and record the date at that
    // moment.
    cutoffEdit->lineEdit()->installEventFilter(this);
    connect(cutoffEdit, &DateEdit::editingFinished, this, &BalanceWindow::cutoffEdited);
}

BalanceWindow::~BalanceWindow() = default;

bool BalanceWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cutoffEdit->lineEdit() && event->type() == QEvent::FocusIn) {
        m_enteredCutoff = cutoffEdit->date();
    }
    return SummaryWindow::eventFilter(watched, event);
}

void BalanceWindow::cutoffEdited()
{
    if (cutoffEdit->isEmpty()) {
        cutoffEdit->setDate(QDate::currentDate());
    }
    // Confirming an unchanged date does not reload, and the stored date moves on so the next edit
    // compares against it.
    if (cutoffEdit->date() != m_enteredCutoff) {
        m_enteredCutoff = cutoffEdit->date();
        reload();
    }
}

void BalanceWindow::commitPendingEdits()
{
    if (cutoffEdit->lineEdit()->hasFocus()) {
        // Reading the typed text ends in cutoffEdited when the date changed.
        grid()->setFocus();
    }
}

SummaryTable BalanceWindow::compute(QStringList* filterLines)
{
    RuntimeContext& ctx = context();
    if (const ActionAnswer answer = BalanceOverviewFor(ctx, cutoffEdit->date(), m_filter, &m_overview);
        !answer) {
        ctx.messages->showWarning(answer.message);
        // On failure an empty overview replaces the old one, so the table, print and save show
        // nothing stale.
        m_overview = BalanceOverview();
    }
    if (m_overview.filtered) {
        *filterLines = m_overview.description;
    }
    return BalanceOverviewTable(m_overview);
}

bool BalanceWindow::runFilterDialog()
{
    return m_filterDialog->exec() == QDialog::Accepted;
}

void BalanceWindow::clearFilter()
{
    m_filter.clear();
}

QString BalanceWindow::caption() const
{
    return BalanceOverviewCaption(cutoffEdit->date());
}

void BalanceWindow::printResult()
{
    // The overview and sorted table are copied into the lambda, so the report is built from the
    // data shown when printing began.
    const BalanceOverview overview = m_overview;
    const SummaryTable table = sortedTable();
    SummaryPrintDialog dialog(
        context(), QStringLiteral("EgyenlegnyomtForm"), QStringLiteral("Pénztár egyenlegek nyomtatása"),
        helptopics::balancePrint, summaryprintkeys::balance,
        [overview, table](const ListPrintOptions& o) { return BuildBalanceReport(overview, table, o); },
        this);
    dialog.exec();
}

QString BalanceWindow::workbookName() const
{
    return BalanceWorkbookName(m_overview.cutoff);
}

bool BalanceWindow::saveWorkbook(const SummaryTable& table, const QList<int>& columns, const QString& path,
                                 QString* failure) const
{
    return SaveBalanceWorkbook(m_overview, table, columns, path, failure);
}

} // namespace kasszel
