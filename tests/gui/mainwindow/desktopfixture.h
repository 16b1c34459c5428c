#pragma once

#include "../modalhelper.h"
#include "backup/backupsettings.h"
#include "db/connectionkeys.h"
#include "gui/companies/companyeditwindow.h"
#include "gui/mainwindow/desktopstartup.h"
#include "gui/mainwindow/mainwindow.h"
#include "gui/users/loginwindow.h"
#include "localhttpserver.h"
#include "settings/settingkeys.h"
#include "settings/settingsstore.h"
#include "users/passwordhash.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace kasszel::test {

// A machine of its own for the desktop program: settings and the embedded engine's data in a
// temporary folder, scripted messages, and a fresh runtime context per start.
class DesktopFixture {
  public:
    DesktopFixture() : m_settings(m_dir.filePath(QStringLiteral("settings")))
    {
        m_settings.write(connectionkeys::dataFolder, m_dir.filePath(QStringLiteral("data")));
        // Leaving the program writes its automatic backup here, not beside the tests.
        m_settings.write(settingkeys::automaticBackupFolder(RuntimeContext()), automaticBackupFolder());
        // The online services ask a server of the test's own, never the internet.
        for (const SettingKey& site :
             {settingkeys::ratePageSite, settingkeys::updateFolderSite, settingkeys::updatePageSite}) {
            m_settings.write(site, m_server.base());
        }
        m_settings.write(settingkeys::downloadFolder, m_dir.filePath(QStringLiteral("downloads")));
        // A saved voucher is offered for printing, printer or not (to the preview without one):
        // tests that save vouchers answer no such question unless they ask for it.
        m_settings.write(settingkeys::printQuestion, QStringLiteral("0"));
        newRun();
    }

    // A new start of the program on the same machine.
    void newRun(WindowCatalog catalog = DefaultWindowCatalog())
    {
        m_main.reset();
        m_ctx = std::make_unique<RuntimeContext>();
        m_ctx->settings = &m_settings;
        m_ctx->messages = &m_messages;
        m_main = std::make_unique<MainWindow>(*m_ctx, std::move(catalog), QStringList());
        m_ui = std::make_unique<DesktopStartupUi>(*m_ctx, nullptr);
    }

    bool start(const QStringList& arguments = {})
    {
        return RunDesktopStartup(*m_ctx, arguments, *m_ui, *m_main);
    }

    // The first start on an empty machine: the administrator creates the first company.
    bool startFresh(const QString& companyName = QStringLiteral("Proba Kft."))
    {
        bool seen = false;
        WhenModal<CompanyEditWindow>(
            [companyName](CompanyEditWindow* w) {
                // insert() types the whole name at once, accents included (key clicks take ASCII only).
                w->nameBox()->insert(companyName);
                QTest::keyClick(w->nameBox(), Qt::Key_F10);
            },
            &seen);
        const bool ok = start();
        return ok && seen;
    }

    // A new start logged in as `login` (no password) from the login window, the main window
    // shown and active, the messages of its first showing cleared.
    bool startAs(const QString& login, WindowCatalog catalog = DefaultWindowCatalog())
    {
        newRun(std::move(catalog));
        WhenModal<LoginWindow>([login](LoginWindow* w) {
            w->nameBox()->setText(login);
            w->okButton()->click();
        });
        if (!start()) {
            return false;
        }
        m_main->show();
        const bool active = QTest::qWaitForWindowActive(m_main.get());
        m_messages.clear();
        return active;
    }

    // An account of the system database with a hashed password; its ID.
    int addUser(const QString& login, const QString& fullName, const QString& password = QString())
    {
        return int(m_ctx->systemDb->insertReturningId(
            QStringLiteral("insert into felhasznalok (loginname, password, fullname) values (?, ?, ?)"),
            {login, HashPassword(password), fullName}));
    }

    RuntimeContext& ctx() { return *m_ctx; }
    MainWindow& main() { return *m_main; }
    DesktopStartupUi& ui() { return *m_ui; }
    ScriptedMessages& messages() { return m_messages; }
    SettingsStore& settings() { return m_settings; }
    // Where leaving the program puts its automatic backups.
    QString automaticBackupFolder() const { return m_dir.filePath(QStringLiteral("mentes")); }
    LocalHttpServer& server() { return m_server; }

  private:
    QTemporaryDir m_dir;
    LocalHttpServer m_server;
    SettingsStore m_settings;
    ScriptedMessages m_messages;
    std::unique_ptr<RuntimeContext> m_ctx;
    std::unique_ptr<MainWindow> m_main;
    std::unique_ptr<DesktopStartupUi> m_ui;
};

} // namespace kasszel::test
