#pragma once

#include "common/messages.h"
#include "db/database.h"
#include "db/datasource.h"
#include "db/systemschema.h"
#include "settings/settingsstore.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace kasszel {

// What the running program knows for the whole run: where the data are, who is logged in,
// which company is open. One is made at start-up and passed down; there is no global.
struct RuntimeContext {
    SettingsStore* settings = nullptr;
    MessageInterface* messages = nullptr;

    QString programFolder;
    QString computerName;
    DataSource dataSource;
    // The -RESET switch: offer to drop a company database that cannot be opened.
    bool resetRequested = false;
    // The server password was given for this run by the caller (the command-line tool): it is
    // used as it is, without trying the built-in ones.
    bool sqlPasswordGiven = false;
    // Asks the user for the server password after the server refused the login (the desktop
    // program's password window); nothing: the user gave up. Unset: never asked.
    std::function<std::optional<QString>(const QString& question)> askServerPassword;
    // The start-up probe found the server of this computer not running: the connection error
    // says so and how to start it.
    bool localServerDown = false;

    // The system database (companies, users, rights) and the current company's database.
    std::unique_ptr<Database> systemDb;
    std::unique_ptr<Database> companyDb;
    // On a server, the start-up's connections kept for the run, so that one start logs in to
    // the server once per database (context/ensuredatabase.h): the maintenance database for the
    // probes, and the system database from its check until EnsureDatabase takes it over.
    std::unique_ptr<Database> serverDb;
    std::unique_ptr<Database> checkedSystemDb;
    // The interrupted restore and lost system database were looked for in this run.
    bool systemDatabasePrepared = false;

    int currentUserId = 0;
    QString currentLoginName;
    QString currentFullName;

    int currentCompanyId = 0;
    QString currentCompanyName;
    QString currentCompanyDatabase;

    int selectedRegisterId = 0;
    // The automatic exchange-rate download: 0 no retry pending, 1 or 2 the day's rate was
    // missing after one or two attempts. Company entry resets it.
    int rateRetryCount = 0;

    // Copied from the settings at start-up; the settings window updates them.
    bool enterNavigation = true;
    int gridFontSize = 8;
    QString windowPositions; // "Name=Left,Top|" entries, newest first; lives for the run

    // The seeded administrator (ID 1) is exempt from every permission check.
    bool isBuiltInAdministrator() const { return currentUserId == 1; }
    // An administrator is any account whose full name is the administrator's in any letter case.
    bool isAdministrator() const { return IsAdministratorName(currentFullName); }
};

} // namespace kasszel
