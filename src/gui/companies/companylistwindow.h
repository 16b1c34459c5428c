#pragma once

#include "backup/backupanswer.h"
#include "common/actionanswer.h"
#include "companies/companylist.h"
#include "gui/common/listwindow.h"

class QMenu;
class QPushButton;

namespace kasszel {

// "Cégek karbantartása": the administrator's list of companies with new, modify, delete,
// refresh, and the menus of backup and restore.
class CompanyListWindow : public ListWindow {
    Q_OBJECT
  public:
    CompanyListWindow(RuntimeContext& ctx, CompanyDatabases& databases, QWidget* parent = nullptr);

    void newCompany();
    void deleteCurrent();
    // The pop-up menus of "Mentés" and "Visszatöltés" (the caller owns them).
    QMenu* makeBackupMenu();
    QMenu* makeRestoreMenu();

  Q_SIGNALS:
    // After every reading of the list: whether a company switch is offered (more than one
    // company exists), and the current company's name as it now stands.
    void companiesRead(bool switchOffered, const QString& currentCompanyName);
    // A restore replaced the current company or the system database: the program must start
    // again on the restored data.
    void restartNeeded();

  protected:
    QList<ListRow> fetchRows(const ListSort& sort) override;
    void modifyCurrent() override;
    void showEvent(QShowEvent* event) override;

  private:
    void openEditor(int companyId);
    void showBackupMenu();
    void showRestoreMenu();
    // A backup or restore as its plan (backup/backupactions.h) says: the refusal, or the
    // question, the file dialog, the work with the progress shown, and what it answered.
    void backUp(const BackupPlan& plan);
    void restore(const BackupPlan& plan);
    // The plan's refusal or question, then its file dialog: the file (its folder kept for next
    // time), or empty once the user was told why not (`cancelled` for a cancelled dialog).
    QString confirmAndChooseFile(const BackupPlan& plan, const QString& cancelled);

    CompanyDatabases& m_databases;
    CompanyList m_list;
    bool m_placedOnCurrent = false;
    QPushButton* m_backupButton = nullptr;
    QPushButton* m_restoreButton = nullptr;
};

} // namespace kasszel
