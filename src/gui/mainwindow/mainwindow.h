#pragma once

#include "companies/companydatabases.h"
#include "mainscreen/mainactions.h"
#include "mainscreen/mainscreen.h"
#include "startup/companyentry.h"
#include "windowcatalog.h"

#include <QMap>
#include <QStringList>
#include <QWidget>
#include <exception>

class QComboBox;
class QLabel;
class QShortcut;

namespace kasszel {

class BackgroundView;
class BigButton;
class LinkLabel;

// The program's home screen: the header with the company and the links, the register chooser
// with its balance, the large buttons and the exit. It holds the run's context and handles
// every error no window caught.
class MainWindow : public QWidget {
    Q_OBJECT
  public:
    enum class Link { Version, About, PasswordChange, UserAccounts, CompanyMaintenance, CompanyChoice };

    MainWindow(RuntimeContext& ctx, WindowCatalog catalog, QStringList commandLine,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // Shows the entered company: caption, registers, links and notice.
    void showCompany(const CompanyEntryResult& entry, bool companyChoiceOffered);

    // The large buttons' actions, with their checks in order.
    void runAction(MainAction action);
    void runSummary(SummaryItem item);
    void switchCompany();
    void refreshRegisters();
    void refreshInfoPanel();
    // The company register read its list again: the company's name may have changed, and
    // switching is offered exactly while more than one company exists.
    void showCompanyRegisterChanges(bool companyChoiceOffered, const QString& companyName);

    // Ends the program without the exit question (a failed step already said why).
    void terminate();
    // The application's error handler.
    void handleError(const std::exception& error);

    // What the window shows, for the display checks' caller and the tests.
    LinkLabel* link(Link which) const { return m_links.value(which); }
    BigButton* button(MainAction action) const { return m_buttons.value(action); }
    QComboBox* registerChooser() const { return m_registers; }
    QString balanceText() const;
    QLabel* companyCaption() const { return m_company; }
    bool firstUseNoticeShown() const;
    BackgroundView* background() const { return m_background; }

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QWidget* buildHeader();
    QWidget* buildInfoPanel();
    QWidget* buildButtonPanel();
    void applyLinks();
    void fitCompanyCaption();
    void dismissFirstUseNotice();
    void showVersionMenu();
    void showSummaryMenu();
    void openAbout();
    void openOwnAccount();
    void openUserAccounts();
    void recoverConnection();
    // The automatic backup of the current company, when leaving it.
    void runAutomaticBackup();
    const RegisterListEntry* selectedRegister() const;

    RuntimeContext& m_ctx;
    WindowCatalog m_catalog;
    QStringList m_commandLine;
    DataSourceCompanyDatabases m_databases;
    QList<RegisterListEntry> m_registerList;
    QString m_companyFullCaption;
    bool m_companyChoiceOffered = false;
    bool m_firstShow = true;
    bool m_terminating = false;

    QLabel* m_title = nullptr;
    QLabel* m_company = nullptr;
    QMap<Link, LinkLabel*> m_links;
    QMap<MainAction, BigButton*> m_buttons;
    QMap<MainAction, QShortcut*> m_shortcuts;
    QComboBox* m_registers = nullptr;
    QLabel* m_balance = nullptr;
    QLabel* m_notice = nullptr;
    BackgroundView* m_background = nullptr;
};

} // namespace kasszel
