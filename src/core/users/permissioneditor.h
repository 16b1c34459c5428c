#pragma once

#include "common/messages.h"
#include "context/runtimecontext.h"

#include <QList>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>

namespace kasszel {

namespace permissioneditormessages {
inline const QString registersUnreachable =
    QStringLiteral("Kapcsolathiba miatt a pénztárra vonatkozó beállítás "
                   "betöltése nem sikerült!");
inline const QString askSave = QStringLiteral("Szeretné elmenteni az eddig megadott beállításokat?");
inline const QString askSaveCaption = QStringLiteral("Figyelem, az adatok megváltoztak!");
inline const QString noSourceUser = QStringLiteral("Kérem, adja meg annak a felhasználónak a nevét, akinek a "
                                                   "jogosultságait át szeretné venni!");
inline const QString noSourceCompany =
    QStringLiteral("Kérem, válassza ki azt a céget, melyből a jogosultságokat "
                   "át szeretné venni!");
inline const QString saveFailed = QStringLiteral("Hiba történt a jogosultságok elmentése közben! A "
                                                 "beállítások nem lettek elmentve!");
} // namespace permissioneditormessages

// Opens an existing company database by its name (never creates one); throws
// DbError.
using CompanyDatabaseOpener = std::function<std::unique_ptr<Database>(const QString& databaseName)>;

// The permission editor's rules for one user: every right of the edited company
// as a check state (checked = granted), the company's cash registers, copying
// another user's or company's rights, and saving the pair's denials in one
// transaction.
class PermissionEditorModel {
  public:
    struct Company {
        int id = 0;
        QString name;
        QString databaseName;
    };
    struct SourceUser {
        int id = 0;
        QString fullName;
    };
    struct Register {
        int id = 0;
        QString name;
        bool granted = true;
    };
    // A source combo: its entries, the preset entry (0: none) and whether it can
    // be changed.
    template <class T> struct SourceChoice {
        QList<T> entries;
        int presetId = 0;
        bool enabled = true;
    };

    // `openCompanyDatabase` reaches the registers of a company other than the
    // current one.
    PermissionEditorModel(RuntimeContext& ctx, MessageInterface& messages, int userId, QString fullName,
                          CompanyDatabaseOpener openCompanyDatabase);

    QString header() const { return QStringLiteral("Jogosultságok (") + m_fullName + QLatin1Char(')'); }
    int userId() const { return m_userId; }

    // Fills the company and source lists and loads the company `companyId`, by default the
    // current one (the first one when that is not in the list). False when the current user
    // may not edit rights or the account is the protected one (warned).
    bool open(int companyId = 0);

    const QList<Company>& companies() const { return m_companies; }
    const SourceChoice<SourceUser>& sourceUsers() const { return m_sourceUsers; }
    const SourceChoice<Company>& sourceCompanies() const { return m_sourceCompanies; }
    // The copy group is shown while at least one of its combos can be changed.
    bool copyGroupVisible() const { return m_sourceUsers.enabled || m_sourceCompanies.enabled; }

    int editedCompanyId() const { return m_companyId; }
    bool isModified() const { return m_modified; }

    // The company combo changed. With unsaved changes it asks whether to save
    // them first; False when the edited company stays (a save asked for failed,
    // or an unknown ID).
    bool selectCompany(int companyId);

    bool isGranted(const QString& code) const { return !m_denied.contains(code); }
    void setGranted(const QString& code, bool granted);

    const QList<Register>& registers() const { return m_registers; }
    // False when the edited company's database could not be read: its register list is
    // empty, and a save keeps the pair's stored register denials untouched.
    bool registersLoaded() const { return m_registersLoaded; }
    void setRegisterGranted(int index, bool granted);
    void grantAllRegisters(); // "Mind kijelöl"
    void invertRegisters();   // "Inverz"
    void grantEverything();   // "&Teljes jog"

    // "&Átvét": shows the rights of the source pair on the edited company
    // (register rights only when the source company is the edited one; otherwise
    // every register is granted). 0 stands for an empty combo, which is refused
    // with its warning.
    bool copyFrom(int sourceUserId, int sourceCompanyId);

    // Replaces the pair's rows by one row per denied code and denied register,
    // all in one transaction (without the company's registers, its stored register
    // denials stay). False after the warning when it failed; nothing is changed then.
    bool save();

  private:
    void load(int companyId, int userId, bool copying);
    void loadRegisters(int companyId);
    void deleteAllButRegisterDenials(Database& db);
    const Company* findCompany(int id) const;

    RuntimeContext& m_ctx;
    MessageInterface& m_messages;
    int m_userId;
    QString m_fullName;
    CompanyDatabaseOpener m_openCompanyDatabase;

    QList<Company> m_companies;
    SourceChoice<SourceUser> m_sourceUsers;
    SourceChoice<Company> m_sourceCompanies;
    int m_companyId = 0;
    bool m_modified = false;
    QSet<QString> m_denied; // codes of the editor whose box is unchecked
    QList<Register> m_registers;
    bool m_registersLoaded = false;
};

} // namespace kasszel
