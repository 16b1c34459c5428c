#pragma once

#include "common/messages.h"
#include "companies/companychoice.h"
#include "companies/companydatabases.h"
#include "companies/companyeditor.h"
#include "context/runtimecontext.h"
#include "startup/companyentry.h"
#include "users/login.h"

namespace kasszel {

namespace startupmessages {
inline const QString noUser =
    QStringLiteral("A program futtatásához legalább 1 felhasználó rögzítése szükséges!");
inline const QString noCompanyAllowed = QStringLiteral("Nincs jogosultsága belépni a programba!");
inline const QString firstCompanyStatus = QStringLiteral("Első cég létrehozása");
inline const QString firstCompanyCancelled =
    QStringLiteral("A program használatához legalább egy cég szükséges, ezért a program most leáll.\r"
                   "A következő indításkor ismét létrehozhatja az első céget.");
inline const QString companyCheckStatus = QStringLiteral("Céges adatbázis ellenőrzése");
} // namespace startupmessages

// The questions start-up puts to the person at the keyboard. The desktop shows
// the login window and the company edit window; tests and the command-line tool
// answer them directly.
class StartupUi {
  public:
    virtual ~StartupUi() = default;
    // The splash line.
    virtual void status(const QString& text) = 0;
    // The login window in user-login mode; true when it closed with OK, that is
    // after a successful form.submit(). False: the user gave up.
    virtual bool chooseLogin(LoginForm& form) = 0;
    // The login window in company-choice mode (the list is already open); true
    // after a successful choice.choose().
    virtual bool chooseCompany(CompanyChoice& choice) = 0;
    // The company edit window for the first company (already loaded as a new
    // one); true when it closed with OK, that is after a successful
    // editor.save().
    virtual bool createFirstCompany(CompanyEditor& editor) = 0;
};

// Start-up from identifying the user to entering the company. Each step runs
// only when the ones before succeeded; a failed step has shown its message and
// start-up ends.
class StartupSequence {
  public:
    StartupSequence(RuntimeContext& ctx, MessageInterface& messages, StartupUi& ui,
                    CompanyDatabases& databases)
        : m_ctx(ctx), m_messages(messages), m_ui(ui), m_databases(databases)
    {
    }

    // Identify the user, choose the company, enter it.
    bool run();

    // The steps on their own.
    bool identifyUser();
    bool chooseCompany();
    bool enterCompany();

    // What the main window shows afterwards.
    bool companyMaintenanceVisible() const { return m_ctx.isAdministrator(); }
    bool companySwitchVisible() const { return m_companySwitchVisible; }
    const CompanyEntryResult& entry() const { return m_entry; }

  private:
    RuntimeContext& m_ctx;
    MessageInterface& m_messages;
    StartupUi& m_ui;
    CompanyDatabases& m_databases;
    bool m_companySwitchVisible = false;
    CompanyEntryResult m_entry;
};

} // namespace kasszel
