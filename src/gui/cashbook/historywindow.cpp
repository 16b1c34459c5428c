/*
 * Builds the history window on the summary window frame. The constructor fixes the register and
 * the voucher in the criteria and, for a register's history, creates the filter dialog, which
 * edits those same criteria in place. compute runs the history query with the criteria as they
 * stand and keeps the filter's description, so the printout shows the same lines as the screen
 * hint. The caption is built once at construction and is reused by printing, by the workbook name
 * and by the window title.
 */
#include "historywindow.h"

#include "common/filehelpers.h"
#include "common/hungarianformat.h"
#include "common/messages.h"
#include "context/runtimecontext.h"
#include "gui/common/help.h"
#include "gui/summaries/summaryprintdialog.h"
#include "historyfilterdialog.h"
#include "print/summaries/historyreport.h"
#include "registers/registersettings.h"
#include "summaries/historytable.h"
#include "summaries/summaryactions.h"
#include "summaries/summaryworkbook.h"

#include <QPushButton>

namespace kasszel {

HistoryWindow::HistoryWindow(RuntimeContext& ctx, int registerId, qint64 voucherId,
                             const QString& voucherNumber, QWidget* parent)
    : SummaryWindow(ctx, QStringLiteral("TortenetForm"),
                    voucherId ? QStringLiteral("Tétel története") : QStringLiteral("Pénztár története"),
                    QStringLiteral("Tortenet"), helptopics::history, HistoryTable({}).fields)
{
    Q_UNUSED(parent); // modal on its own, as the summaries
    setMinimumWidth(760);
    m_criteria.registerId = registerId;
    m_criteria.voucherId = voucherId;
    m_caption = HistoryCaption(OpenRegisterSettings(*ctx.companyDb, registerId).name, voucherNumber);
    if (voucherId) {
        // A voucher's history is shown whole.
        filterButton->hide();
    } else {
        // The register's history opens on this month's changes.
        const QDate today = QDate::currentDate();
        m_criteria.from = QDate(today.year(), today.month(), 1);
        m_criteria.to = today;
        // The dialog is created only here, so m_filterDialog stays null for a voucher's history
        // and runFilterDialog then returns false.
        m_filterDialog = new HistoryFilterDialog(ctx, m_criteria, this);
    }
}

HistoryWindow::~HistoryWindow() = default;

SummaryTable HistoryWindow::compute(QStringList* filterLines)
{
    m_filterLines.clear();
    // A voucher's history has no filter, so its filter lines stay empty and the caller's list is
    // left as it was.
    if (!m_criteria.voucherId) {
        m_filterLines = HistoryFilterDialog::describe(m_criteria);
        *filterLines = m_filterLines;
    }
    QList<HistoryEntry> entries;
    // On failure the warning is shown, but the table is still built from the entries as they
    // stand, which may be none.
    if (const ActionAnswer answer = VoucherHistoryFor(context(), m_criteria, &entries); !answer) {
        context().messages->showWarning(answer.message);
    }
    return HistoryTable(entries);
}

bool HistoryWindow::runFilterDialog()
{
    return m_filterDialog && m_filterDialog->exec() == QDialog::Accepted;
}

void HistoryWindow::clearFilter()
{
    // Only the filter part is reset; the register and the voucher stay in the criteria.
    m_criteria.from = QDate();
    m_criteria.to = QDate();
    m_criteria.user.clear();
    m_criteria.action.reset();
}

QString HistoryWindow::caption() const
{
    return m_caption;
}

void HistoryWindow::printResult()
{
    // Copies are captured by value, so the report builder keeps its own title, lines and sorted
    // rows for each set of print options the dialog passes it.
    const QString title = m_caption;
    const QStringList filterLines = m_filterLines;
    const SummaryTable table = sortedTable();
    SummaryPrintDialog dialog(
        context(), QStringLiteral("TortenetnyomtForm"), title, helptopics::history, summaryprintkeys::history,
        [title, filterLines, table](const ListPrintOptions& o) {
            return BuildHistoryReport(title, filterLines, table, o);
        },
        this);
    dialog.exec();
}

QString HistoryWindow::workbookName() const
{
    // The dots are removed after cleaning, so the only dot in the name is the one before the
    // extension.
    return CleanFileName(m_caption).remove(QLatin1Char('.')) + QStringLiteral(".xlsx");
}

bool HistoryWindow::saveWorkbook(const SummaryTable& table, const QList<int>& columns, const QString& path,
                                 QString* failure) const
{
    return SaveHistoryWorkbook(table, columns, path, failure);
}

} // namespace kasszel
