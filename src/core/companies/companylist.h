#pragma once

#include "common/listconventions.h"
#include "common/messages.h"
#include "companies/companydatabases.h"
#include "context/runtimecontext.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace kasszel {

namespace companylistmessages {
inline const QString caption = QStringLiteral("Cégek karbantartása");
inline const QString inUse = QStringLiteral("Ez a cég nem törölhető, mert jelenleg is használatban van!");
inline const QString confirmDelete = QStringLiteral("FIGYELEM! A CÉG TÖRLÉSÉVEL A CÉG ÖSSZES ADATA EL FOG "
                                                    "VESZNI!\rBiztos benne, hogy véglegesen törölni szeretné "
                                                    "ezt a céget?");
inline const QString deleteCaption = QStringLiteral("Törlés");
inline const QString dropFailed = QStringLiteral("A cég adatbázisának eltávolítása a kiszolgálóról nem "
                                                 "sikerült!\r(Ennek lehetséges oka, hogy az adatbázis épp "
                                                 "használatban van!)");
inline const QString rowsFailed = QStringLiteral("Hiba történt a céges bejegyzések eltávolítása közben! A "
                                                 "cég törlése nem sikerült!");
} // namespace companylistmessages

struct CompanyRow {
    int id = 0;
    QString name;
    QString databaseName;
    QDateTime lastBackup; // null when never backed up
};

// One company's row of the system database; nothing when there is no such company.
std::optional<CompanyRow> FindCompanyRow(Database& systemDb, int companyId);

// The company list's rules: its rows and order, and deleting a company with its
// database and every user's rights in it. Only an administrator maintains
// companies.
class CompanyList {
  public:
    CompanyList(RuntimeContext& ctx, MessageInterface& messages, CompanyDatabases& databases)
        : m_ctx(ctx), m_messages(messages), m_databases(databases)
    {
    }

    // Sortable columns; the list starts on the name, ascending.
    static ListSort defaultSort();
    QList<CompanyRow> rows(const ListSort& sort = defaultSort()) const;
    // The main window offers "Cég kiválasztása" exactly when more than one
    // company exists.
    bool companySwitchOffered() const;

    // Refused for the current company; asks, drops the database, then removes the
    // CEGEK row and the company's JOGOSULTSAGOK rows in one transaction. False
    // when anything stopped it (with its message).
    bool deleteCompany(const CompanyRow& row);

  private:
    RuntimeContext& m_ctx;
    MessageInterface& m_messages;
    CompanyDatabases& m_databases;
};

} // namespace kasszel
