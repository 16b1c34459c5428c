/*
 * Lists the companies in a ListWindow and drives editing, backup and restore from it. Each reading
 * of the rows also signals whether more than one company exists and the current company's name.
 * New and modify open a CompanyEditWindow on a CompanyEditor and refresh onto the saved id. Backup
 * and restore follow a BackupPlan: refusal or question, file dialog, then the work under a
 * progress window. Restore is split into a check step and a restore step, and the latter may ask
 * the program to restart.
 */
#include "companylistwindow.h"

#include "common/hungarianformat.h"
#include "companies/companyeditor.h"
#include "companyeditwindow.h"
#include "gui/common/disabledwhileworking.h"
#include "gui/common/help.h"
#include "gui/common/menuplacement.h"

#include "backup/backupactions.h"
#include "backup/fileoptimisation.h"
#include "backupfiledialogs.h"
#include "backupprogress.h"
#include "gui/common/progresswindow.h"

#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

namespace kasszel {

namespace {
// Runs a step of backup or restore with the window disabled and the progress window shown
// from the step's first text; the answer is said afterwards, with the window given back.
template <typename Work> auto WithProgress(QWidget& window, Work&& work)
{
    // Destruction runs in reverse order: the disabler ends first, then the progress window. Both
    // are gone by the time the caller shows its messages, so those appear over an enabled window.
    ProgressWindow progress(&window);
    DisabledWhileWorking disabled(window);
    try {
        auto answer = work(ShowBackupProgress(progress));
        progress.finish();
        return answer;
    } catch (...) {
        progress.finish();
        throw;
    }
}

QList<ListField> companyFields()
{
    // fetchRows fills the cells in this column order, and deleteCurrent reads the company name
    // from column 1.
    return {
        {QStringLiteral("ID"), QStringLiteral("Azonosító"), 6, false, false},
        {QStringLiteral("CEGNEV"), QStringLiteral("Cég neve"), 48, true, false},
        {QStringLiteral("UTOLSOMENTES"), QStringLiteral("Utolsó mentés dátuma"), 23, true, false},
    };
}
constexpr int kMinimumWidth = 661;
} // namespace

CompanyListWindow::CompanyListWindow(RuntimeContext& ctx, CompanyDatabases& databases, QWidget* parent)
    : ListWindow(ctx, QStringLiteral("CegekForm"), companylistmessages::caption,
                 QStringLiteral("Cégek karbantartása V2"), helptopics::companyList, companyFields(),
                 CompanyList::defaultSort(), parent),
      m_databases(databases), m_list(ctx, *ctx.messages, databases)
{
    setMinimumWidth(kMinimumWidth);
    resize(700, 520);
    addButton(QStringLiteral("Új cég"), QKeySequence(Qt::Key_Insert), [this] { newCompany(); });
    addButton(QStringLiteral("Módosítás"), QKeySequence(), [this] {
        modifyCurrent();
    })->setToolTip(QStringLiteral("[ Enter ]"));
    addButton(QStringLiteral("Törlés"), QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { deleteCurrent(); });
    m_backupButton =
        addButton(QStringLiteral("Mentés"), QKeySequence(Qt::ALT | Qt::Key_M), [this] { showBackupMenu(); });
    m_restoreButton = addButton(QStringLiteral("Visszatöltés"), QKeySequence(Qt::ALT | Qt::Key_V),
                                [this] { showRestoreMenu(); });
    addButton(QStringLiteral("Frissítés"), QKeySequence(), [this] {
        refresh();
    })->setToolTip(QStringLiteral("[ F5 ]"));
    addButton(QStringLiteral("Bezárás"), QKeySequence(), [this] {
        reject();
    })->setToolTip(QStringLiteral("[ Esc ]"));

    addMenuItem(QStringLiteral("Céghez kapcsolódó műveletek:"), {}, true);
    addMenuItem(QStringLiteral("Módosítás"), [this] { modifyCurrent(); });
    addMenuItem(QStringLiteral("Törlés"), [this] { deleteCurrent(); });
}

void CompanyListWindow::showEvent(QShowEvent* event)
{
    ListWindow::showEvent(event);
    // Only the first showing selects the current company; later showings do not refresh here.
    if (!m_placedOnCurrent) {
        m_placedOnCurrent = true;
        refresh(context().currentCompanyId);
    }
}

QList<ListRow> CompanyListWindow::fetchRows(const ListSort& sort)
{
    QList<ListRow> rows;
    // Starts from the context's stored name and is replaced by the listed name when the current
    // company appears, so a renamed current company is reported by its new name.
    QString currentName = context().currentCompanyName;
    for (const CompanyRow& c : m_list.rows(sort)) {
        // An invalid last-backup time leaves the cell empty. Otherwise the cell holds the
        // formatted date, a space and the time as H:mm, for example 9:05.
        const QString backup = c.lastBackup.isValid()
                                   ? FormatDate(c.lastBackup.date()) + QLatin1Char(' ') +
                                         c.lastBackup.time().toString(QStringLiteral("H:mm"))
                                   : QString();
        rows.append({c.id, {c.id, c.name, backup}});
        if (c.id == context().currentCompanyId) {
            currentName = c.name;
        }
    }
    // switchOffered is true only when at least two rows were read.
    Q_EMIT companiesRead(rows.size() > 1, currentName);
    return rows;
}

void CompanyListWindow::openEditor(int companyId)
{
    CompanyEditor editor(context(), *context().messages, m_databases);
    // Nothing opens when the editor cannot load the company.
    if (!editor.load(companyId)) {
        return;
    }
    CompanyEditWindow window(context(), editor, this);
    const bool saved = window.exec() == QDialog::Accepted;
    // Focus goes back to the grid whether or not the dialog was saved; only a save refreshes onto
    // the editor's saved id.
    grid()->setFocus();
    if (saved) {
        refresh(editor.savedId());
    }
}

void CompanyListWindow::newCompany()
{
    openEditor(0);
}

void CompanyListWindow::modifyCurrent()
{
    // On an empty list, modify behaves as new: id 0 opens the editor for a new company.
    openEditor(model()->rowCount() == 0 ? 0 : currentId());
}

void CompanyListWindow::deleteCurrent()
{
    if (model()->rowCount() == 0) {
        return;
    }
    const int row = grid()->currentIndex().row();
    // Only the id and the name from column 1 are filled in; the other fields stay empty.
    const CompanyRow company{currentId(), model()->valueAt(row, 1).toString(), QString(), {}};
    if (m_list.deleteCompany(company)) {
        refresh();
    }
}

QMenu* CompanyListWindow::makeBackupMenu()
{
    auto* menu = new QMenu(this);
    QAction* company = menu->addAction(QStringLiteral("Kiválasztott cég adatainak elmentése"), this,
                                       [this] { backUp(PlanCompanyBackup(context(), currentId())); });
    // On an empty list the company action is disabled, leaving only the whole-system one.
    company->setEnabled(model()->rowCount() > 0);
    menu->setDefaultAction(company);
    menu->addAction(QStringLiteral("Aktuális rendszerállapot (összes cég) elmentése"), this,
                    [this] { backUp(PlanSystemBackup(context())); });
    return menu;
}

QMenu* CompanyListWindow::makeRestoreMenu()
{
    auto* menu = new QMenu(this);
    QAction* company = menu->addAction(QStringLiteral("Kiválasztott cég adatainak visszatöltése"), this,
                                       [this] { restore(PlanCompanyRestore(context(), currentId())); });
    company->setEnabled(model()->rowCount() > 0);
    menu->setDefaultAction(company);
    menu->addAction(QStringLiteral("Korábbi rendszerállapot (összes cég) helyreállítása"), this,
                    [this] { restore(PlanSystemRestore(context())); });
    return menu;
}

void CompanyListWindow::showBackupMenu()
{
    // With one company the whole system is saved at once.
    if (model()->rowCount() == 1) {
        backUp(PlanSystemBackup(context()));
        return;
    }
    QMenu* menu = makeBackupMenu();
    ExecMenuBelow(*menu, *m_backupButton);
    // A fresh menu is built on each showing, so its enabled state follows the current row count.
    menu->deleteLater();
}

void CompanyListWindow::showRestoreMenu()
{
    QMenu* menu = makeRestoreMenu();
    ExecMenuBelow(*menu, *m_restoreButton);
    menu->deleteLater();
}

QString CompanyListWindow::confirmAndChooseFile(const BackupPlan& plan, const QString& cancelled)
{
    MessageInterface& messages = *context().messages;
    // Returns empty without a file dialog when the plan refuses or its question is not confirmed.
    // The `cancelled` warning is shown only for a cancelled dialog.
    if (!ProceedOrWarn(plan.answer, messages) || !AskAll({plan.question}, messages)) {
        return QString();
    }
    const QString file = AskBackupFile(this, plan.file);
    if (file.isEmpty()) {
        context().messages->showWarning(cancelled);
    } else {
        RememberBackupFolder(context(), file);
    }
    return file;
}

void CompanyListWindow::backUp(const BackupPlan& plan)
{
    MessageInterface& messages = *context().messages;
    const QString file = confirmAndChooseFile(plan, backupmessages::cancelled);
    if (file.isEmpty()) {
        return;
    }
    const BackupAnswer answer = WithProgress(*this, [&](const BackupProgress& progress) {
        // A companyId of 0 marks a plan for the whole system.
        return plan.companyId != 0 ? BackUpCompany(context(), plan, file, progress)
                                   : BackUpSystem(context(), plan, file, progress);
    });
    if (TellBackupAnswer(answer, messages)) {
        // Each optimisable database is offered on its own; only those confirmed are optimised,
        // each under its own progress window.
        for (const QString& databaseName : answer.optimisable) {
            if (AskAll(OptimisationQuestions(), messages)) {
                WithProgress(*this, [&](const BackupProgress&) {
                    return OptimiseCompanyFile(context(), databaseName);
                });
            }
        }
        messages.showInfo(backupmessages::done);
    }
    // Once a file was chosen, the list is re-read whatever the outcome, so the last-backup column
    // shows the latest time.
    refresh(currentId());
}

void CompanyListWindow::restore(const BackupPlan& plan)
{
    MessageInterface& messages = *context().messages;
    const QString file = confirmAndChooseFile(plan, backupmessages::restoreCancelled);
    if (file.isEmpty()) {
        return;
    }
    // The file is checked first under progress. Nothing is replaced unless both TellBackupAnswer
    // and AskAll return true; otherwise the list is just refreshed.
    const RestoreCheck check = WithProgress(*this, [&](const BackupProgress& progress) {
        return plan.companyId != 0 ? CheckCompanyRestore(context(), plan, file, progress)
                                   : CheckSystemRestore(context(), plan, file, progress);
    });
    if (!TellBackupAnswer(check.answer, messages) || !AskAll(check.questions, messages)) {
        refresh(currentId());
        return;
    }
    const BackupAnswer answer = WithProgress(*this, [&](const BackupProgress& progress) {
        return plan.companyId != 0 ? RestoreCompany(context(), check, progress)
                                   : RestoreSystem(context(), check, progress);
    });
    if (TellBackupAnswer(answer, messages)) {
        messages.showInfo(backupmessages::restored);
    }
    // When a restart is needed, the refresh is skipped: the signal is emitted and the window is
    // closed with reject.
    if (answer.restartNeeded) {
        messages.showWarning(backupmessages::restart);
        Q_EMIT restartNeeded();
        reject();
        return;
    }
    refresh(currentId());
}

} // namespace kasszel
