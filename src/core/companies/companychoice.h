#pragma once

#include "common/messages.h"
#include "context/runtimecontext.h"
#include "settings/settingkeys.h"

#include <QList>
#include <QString>

namespace kasszel {

namespace companychoicekeys {
// The company preselected in the company choice; written after a successful
// choice.
using settingkeys::lastCompany;
} // namespace companychoicekeys

namespace companychoicemessages {
inline const QString noneSelected = QStringLiteral("Kérem, válasszon ki egy céget!");
} // namespace companychoicemessages

struct CompanyListEntry {
    int id = 0;
    QString name;
};

// The companies the user may enter: every company without a CEG_BELEPES denial
// for him, by name. This list has no exemption for the administrator's ID.
QList<CompanyListEntry> EnterableCompanies(Database& systemDb, int userId);

// The company-choice mode of the login window.
class CompanyChoice {
  public:
    CompanyChoice(RuntimeContext& ctx, MessageInterface& messages) : m_ctx(ctx), m_messages(messages) {}

    static QString caption() { return QStringLiteral("Cég kiválasztása"); }
    // Fills the list for the current user.
    void open();
    const QList<CompanyListEntry>& companies() const { return m_companies; }
    // The remembered company when it is in the list, else 0 (nothing selected).
    int preselectedId() const;
    // OK with the selected company (0: none). On success the company becomes the
    // current one and is remembered; otherwise the warning has been shown and the
    // window stays open.
    bool choose(int companyId);

  private:
    RuntimeContext& m_ctx;
    MessageInterface& m_messages;
    QList<CompanyListEntry> m_companies;
};

} // namespace kasszel
