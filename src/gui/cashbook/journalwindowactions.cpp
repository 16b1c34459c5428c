// What the journal window's buttons, menus and keys do: the voucher actions, the filter, the
// printouts, the export, the import and the histories, each through its core operation.
#include "journalwindow.h"

#include "historywindow.h"

#include "cashbook/cashreportactions.h"
#include "cashbook/journallistactions.h"
#include "cashbook/journalworkbook.h"
#include "cashbook/periodactions.h"
#include "cashbook/periodseal.h"
#include "cashbook/voucheractions.h"
#include "cashbook/voucherimportactions.h"
#include "context/runtimecontext.h"
#include "gui/charts/openchartwindow.h"
#include "gui/common/busycursor.h"
#include "gui/common/gridpersistence.h"
#include "gui/common/linklabel.h"
#include "gui/common/workbookexport.h"
#include "gui/import/voucherimportwindow.h"
#include "gui/print/journalprinting.h"
#include "journalfilterdialog.h"
#include "journalgridmodel.h"
#include "sealcheckdialog.h"
#include "summaries/summaryactions.h"
#include "voucherwindow.h"

#include <QMenu>
#include <QTableView>
#include <QToolButton>

namespace kasszel {

// The grid is disabled while the editor runs. The callback emits vouchersChanged on every save,
// and the list is rebuilt on the last saved voucher only when something was saved.
void JournalWindow::runEditor(qint64 voucherId, qint64 copySourceId, VoucherType type)
{
    m_grid->setEnabled(false);
    const VoucherEditorRun run = RunVoucherEditor(context(), m_registerId, type, voucherId, copySourceId,
                                                  this, [this] { Q_EMIT vouchersChanged(); });
    m_grid->setEnabled(true);
    if (run.anySaved()) {
        rebuild(run.lastSavedId);
    }
    m_grid->setFocus();
}

void JournalWindow::showNewMenu()
{
    // Ins opens the menu where a click on its button would.
    m_newButton->showMenu();
}

void JournalWindow::newVoucher(VoucherType type)
{
    // A voucher id of 0 and a copy source of 0 open an empty voucher of the given type.
    runEditor(0, 0, type);
}

void JournalWindow::modifyVoucher()
{
    // The list is completed first, because selectedRow returns nothing for a row past those read
    // so far.
    finishLoading();
    if (const std::optional<JournalRow> row = selectedRow()) {
        runEditor(row->id, 0, row->type);
    }
}

void JournalWindow::copyVoucher()
{
    finishLoading();
    if (const std::optional<JournalRow> row = selectedRow()) {
        // A voucher id of 0 with a copy source opens a new voucher filled from the selected one.
        runEditor(0, row->id, row->type);
    }
}

// There are three stops. A refused check is warned about, the question defaults to No, and a
// refused action is warned about. The result comes from isDone(), not from the absence of a
// refusal.
bool JournalWindow::confirmedVoucherAction(const JournalRow& row, const ActionAnswer& check,
                                           const QString& question, const QString& action,
                                           const std::function<ActionAnswer()>& act)
{
    if (check.isRefused()) {
        context().messages->showWarning(check.message);
        return false;
    }
    const QString caption = action + QStringLiteral(" (") + m_journal.voucherNumber(row) + QLatin1Char(')');
    if (!context().messages->askYes(question, caption, MessageInterface::Answer::No)) {
        return false;
    }
    const ActionAnswer done = act();
    if (done.isRefused()) {
        context().messages->showWarning(done.message);
    }
    return done.isDone();
}

void JournalWindow::deleteOrVoid()
{
    const std::optional<JournalRow> row = selectedRow();
    if (!row) {
        return;
    }
    const qint64 id = row->id;
    // The row's build number goes with the id into the void or delete call.
    const int listed = row->buildNo;
    // In strict mode the voucher is voided rather than removed, so the list is rebuilt standing on
    // the same id.
    if (m_strict) {
        if (confirmedVoucherAction(*row, CheckVoidVoucher(context(), id), voucheractionmessages::voidQuestion,
                                   QStringLiteral("Rontás"),
                                   [&] { return VoidVoucher(context(), id, listed); })) {
            Q_EMIT vouchersChanged();
            rebuild(id);
        }
        return;
    }
    // The deleted voucher's neighbour takes its place in the grid.
    const int position = m_grid->currentIndex().row();
    // The next row's id is used, or the previous row's when idAt gives 0 for the next row.
    const qint64 neighbour =
        m_model->idAt(position + 1) ? m_model->idAt(position + 1) : m_model->idAt(position - 1);
    if (confirmedVoucherAction(*row, CheckDeleteVoucher(context(), id), voucheractionmessages::deleteQuestion,
                               QStringLiteral("Törlés"),
                               [&] { return DeleteVoucher(context(), id, listed); })) {
        Q_EMIT vouchersChanged();
        rebuild(neighbour);
    }
}

void JournalWindow::reorder(bool earlier)
{
    const std::optional<JournalRow> row = selectedRow();
    // m_reordering ignores a new move while one is running; it is cleared after the rebuild.
    if (!row || m_reordering) {
        return;
    }
    m_reordering = true;
    const qint64 id = row->id;
    ActionAnswer moved;
    {
        BusyCursor busy;
        // The last argument is true when the list is filtered by anything besides its dates.
        moved = MoveVoucher(context(), id, row->buildNo, earlier, !m_journal.unfilteredExceptByDate());
    }
    if (moved.isRefused()) {
        context().messages->showWarning(moved.message);
    } else {
        rebuild(id);
    }
    m_reordering = false;
}

void JournalWindow::openFilter()
{
    PrepareJournalFilter(context(), m_registerId, *m_filter);
    // The list is rebuilt from its first row only when the filter is accepted; focus returns to
    // the grid either way.
    if (m_filter->exec() == QDialog::Accepted) {
        rebuild(0);
    }
    m_grid->setFocus();
}

void JournalWindow::filterOff()
{
    // clear() keeps ownerOnly (see the constructor), so hidden vouchers stay hidden.
    m_criteria.clear();
    rebuild(0);
    m_grid->setFocus();
}

void JournalWindow::refresh()
{
    // The list is rebuilt standing on the voucher that is current now.
    rebuild(currentId());
}

void JournalWindow::showSealState()
{
    // Only the sealed days the list covers are checked, so a month's list stays quick.
    const SealFinding finding =
        VerifySealedDays(*context().companyDb, m_registerId, m_criteria.from, m_criteria.to);
    // The warning label is blank and hidden when the finding is ok.
    sealWarning->setText(finding.ok() ? QString() : sealmessages::warningLine.arg(finding.message()));
    sealWarning->setVisible(!finding.ok());
}

void JournalWindow::verifySeals()
{
    // Without period-closing rights, only the warning is shown.
    if (const ActionAnswer rights = CheckPeriodClosingRights(context(), m_registerId); !rights) {
        context().messages->showWarning(rights.message);
        return;
    }
    SealCheckDialog dialog(context(), m_registerId, this);
    dialog.exec();
}

void JournalWindow::showVoucherHistory()
{
    const std::optional<JournalRow> row = selectedRow();
    if (!row) {
        return;
    }
    if (const ActionAnswer rights = CheckVoucherHistory(context(), m_registerId); !rights) {
        context().messages->showWarning(rights.message);
        return;
    }
    const RegisterSettings& s = m_journal.registerSettings();
    // The voucher number is formatted from the row's own type, number and date with the register's
    // prefix.
    HistoryWindow window(
        context(), m_registerId, row->id,
        FormatVoucherNumber(row->type, row->number, s.prefix, s.separateNumbering, row->date()), this);
    window.exec();
}

void JournalWindow::showRegisterHistory()
{
    if (const ActionAnswer rights = CheckVoucherHistory(context(), m_registerId); !rights) {
        context().messages->showWarning(rights.message);
        return;
    }
    // A voucher id of 0 and an empty number open the history of the whole register.
    HistoryWindow window(context(), m_registerId, 0, QString(), this);
    window.exec();
}

void JournalWindow::showOtherMenu()
{
    m_otherButton->showMenu();
}

void JournalWindow::showReportMenu()
{
    m_reportButton->showMenu();
}

void JournalWindow::openCharts()
{
    OpenChartWindow(this, context(), m_registerId);
}

void JournalWindow::showPrintMenu()
{
    // The print menu pops up 20 pixels in from the grid's top-left corner.
    m_printMenu->exec(m_grid->mapToGlobal(QPoint(20, 20)));
}

void JournalWindow::printSelected()
{
    if (const std::optional<JournalRow> row = selectedRow()) {
        PrintSelectedFromJournal(context(), row->id, this);
    }
}

void JournalWindow::printListed()
{
    PrintListedFromJournal(context(), m_journal, m_criteria, this);
}

void JournalWindow::cashReport(bool daily)
{
    ActionAnswer answer = CheckCashReport(context(), m_registerId, m_criteria, daily);
    // Only a refusal on the day field opens the filter in single-day mode. After it is accepted,
    // the list is rebuilt and the check runs again. A cancel ends the report.
    if (answer.isRefused() && answer.field == cashreportmessages::dayField) {
        // The daily report asks for one day first: the filter opens in its single-day mode.
        context().messages->showWarning(answer.message);
        PrepareJournalFilter(context(), m_registerId, *m_filter);
        m_filter->setSingleDay(true);
        if (m_filter->exec() != QDialog::Accepted) {
            return;
        }
        rebuild(0);
        answer = CheckCashReport(context(), m_registerId, m_criteria, daily);
    }
    if (answer.isRefused()) {
        // A refusal with an empty message ends silently.
        if (!answer.message.isEmpty()) {
            context().messages->showWarning(answer.message);
        }
        return;
    }
    PrintCashReportFromJournal(context(), m_journal, daily, this);
}

void JournalWindow::printVoucherList()
{
    PrintVoucherListFromJournal(context(), m_journal, this);
}

void JournalWindow::exportToExcel()
{
    // The check is told whether the list is empty.
    const ActionAnswer allowed = CheckJournalExport(context(), m_registerId, m_journal.rowCount() == 0);
    if (allowed.isRefused()) {
        if (!allowed.message.isEmpty()) {
            context().messages->showWarning(allowed.message);
        }
        return;
    }
    // The columns as the grid shows them, in their order.
    QList<JournalField> fields;
    // ShownColumns gives logical indexes in display order, so the workbook has the same columns as
    // the grid.
    for (const int logical : ShownColumns(*m_grid)) {
        fields << m_model->fieldOf(logical);
    }
    ExportWorkbook(this, context(), JournalWorkbookName(m_journal.registerSettings().name),
                   [&](const QString& path, QString* failure) {
                       // The export reads again with the same criteria and sort, not from the
                       // grid's rows. The failure text is passed back through the pointer.
                       const ActionAnswer saved =
                           ExportJournal(context(), m_registerId, m_criteria, m_journal.sortField(),
                                         m_journal.sortDescending(), fields, path);
                       *failure = saved.message;
                       return saved.isDone();
                   });
    m_grid->setFocus();
}

void JournalWindow::importVouchers(VoucherImportKind kind)
{
    if (const ActionAnswer check = CheckImportVouchers(context(), m_registerId, kind); !check) {
        context().messages->showWarning(check.message);
        return;
    }
    VoucherImportWindow wizard(context(), m_registerId, kind, this);
    // When the wizard cannot prepare, nothing more happens and focus is not moved.
    if (!wizard.prepare()) {
        return;
    }
    if (wizard.exec() == QDialog::Accepted) {
        // The list is rebuilt on the current voucher before vouchersChanged is emitted.
        rebuild(currentId());
        Q_EMIT vouchersChanged();
    }
    m_grid->setFocus();
}

} // namespace kasszel
