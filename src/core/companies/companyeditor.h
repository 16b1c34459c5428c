#pragma once

#include "common/failedcheck.h"
#include "common/messages.h"
#include "common/statuscallback.h"
#include "companies/companydatabases.h"
#include "companies/leftoverbook.h"
#include "context/runtimecontext.h"

#include <QList>
#include <QSet>
#include <QString>
#include <optional>

namespace kasszel {

namespace companymessages {
inline const QString goneOnOpen = QStringLiteral("Ezt a céget egy másik felhasználó törölte a rendszerből!");
inline const QString nameEmpty = QStringLiteral("Kérem, adja meg a cég nevét!");
inline const QString ratesNeedRegisters =
    QStringLiteral("Az árfolyamok átvétele csak a pénztárak átvételével együtt lehetséges!");
inline const QString nameTaken = QStringLiteral("Ilyen cégnév már szerepel a nyilvántartásban!");
inline const QString goneOnSave = QStringLiteral("Ezt a céget egy másik felhasználó kitörölte, így a mentés "
                                                 "nem lehetséges!");
inline const QString changedOnSave = QStringLiteral("A cég adatait egy másik felhasználó módosította, így a "
                                                    "mentés nem lehetséges!");
inline const QString saveFailed = QStringLiteral("Az adatok mentése során hiba lépett fel, így az adatok nem "
                                                 "lettek elmentve!");
} // namespace companymessages

// The tables a new company can take over from an existing one.
enum class CompanyTable { Settings, Customers, Titles, Texts, Registers, Rates };

struct CompanyTableInfo {
    CompanyTable table;
    QString name;     // BEALLITASOK, UGYFEL, ...
    QString caption;  // the check box caption
    QString checkBox; // the check box's name in the window
};
// The six tables in the window's order.
const QList<CompanyTableInfo>& CompanyCopyTables();
const CompanyTableInfo& CompanyCopyTable(CompanyTable table);

// The company edit window's rules: a new company (with its database, optionally
// taking tables over from another company) or the rename of an existing one.
class CompanyEditor {
  public:
    enum class Field { None, Name, Rates };
    static constexpr int kMaxNameLength = 100;

    struct SourceCompany {
        int id = 0;
        QString name;
        QString databaseName;
    };

    CompanyEditor(RuntimeContext& ctx, MessageInterface& messages, CompanyDatabases& databases)
        : m_ctx(ctx), m_messages(messages), m_databases(databases)
    {
    }

    // Opens a company (0: a new one). False after a warning when the company is
    // gone or the current user is not an administrator.
    bool load(int companyId);

    QString caption() const
    {
        return isNew() ? QStringLiteral("Új cég rögzítése") : QStringLiteral("Cég módosítása");
    }
    bool isNew() const { return m_id == 0; }
    QString name() const { return m_name; }
    QString databaseName() const { return m_databaseName; }
    void setName(const QString& name) { m_name = name.left(kMaxNameLength); }

    // The copy group: shown for a new company when at least one company exists.
    bool copyGroupVisible() const { return isNew() && !m_sources.isEmpty(); }
    const QList<SourceCompany>& sourceCompanies() const { return m_sources; }
    // "Adatok átvétele másik cégből"; the source starts on the first company.
    void setCopyEnabled(bool on) { m_copy = on && copyGroupVisible(); }
    bool copyEnabled() const { return m_copy; }
    bool setSourceCompany(int companyId);
    int sourceCompanyId() const { return m_sourceId; }
    void setTableChecked(CompanyTable table, bool checked);
    bool isTableChecked(CompanyTable table) const { return m_tables.contains(table); }
    // What a new company does with a book left under its database name by an earlier
    // installation: the window asks (the default), the command-line tool passes the user's
    // choice or refuses.
    void setLeftoverBookChoice(LeftoverBookChoice choice) { m_leftoverChoice = choice; }

    // The first failing check of "Mentés" (the name is trimmed first), or
    // nothing.
    std::optional<FailedCheck<Field>> validate();
    // Validates (warning on the first failure) and saves. For a new company it
    // then creates its database and schema and copies the checked tables; their
    // failures are warned about, but the company row stays and the window still
    // closes with OK.
    bool save(const StatusCallback& status = {});
    int savedId() const { return m_id; }
    // After saving a new company: whether its database, schema and every checked table were
    // made. When not, the company still exists and its next entry completes the database.
    bool databaseReady() const { return m_databaseReady; }
    // After saving a new company: whether it took over a book left by an earlier installation.
    bool tookOverLeftoverBook() const { return m_tookOverBook; }
    // Where the book left by an earlier installation that the last save met is; empty when none.
    QString leftoverBook() const { return m_leftoverBook; }

  private:
    bool createDatabase(const StatusCallback& status);
    bool adoptLeftoverBook(const StatusCallback& status);
    bool copyTables(Database& source, Database& target, const StatusCallback& status);

    RuntimeContext& m_ctx;
    MessageInterface& m_messages;
    CompanyDatabases& m_databases;
    bool m_loaded = false;
    int m_id = 0;
    int m_buildNo = 0;
    QString m_name;
    QString m_databaseName;
    QList<SourceCompany> m_sources;
    bool m_copy = false;
    int m_sourceId = 0;
    QSet<CompanyTable> m_tables;
    bool m_databaseReady = false;
    LeftoverBookChoice m_leftoverChoice = LeftoverBookChoice::Ask;
    bool m_tookOverBook = false;
    QString m_leftoverBook;
};

} // namespace kasszel
