#include "startupsequence.h"

#include "users/permissions.h"

namespace kasszel {

bool StartupSequence::run()
{
    return identifyUser() && chooseCompany() && enterCompany();
}

bool StartupSequence::identifyUser()
{
    SetCurrentUser(m_ctx, {});
    const QList<UserIdentity> users = ActiveUsers(SystemDatabase(m_ctx));
    if (users.isEmpty()) {
        m_messages.showWarning(startupmessages::noUser);
        return false;
    }
    // The only account logs in unasked only while it has no password: a password set for it
    // has to be typed.
    if (users.size() == 1 && PasswordIsEmpty(SystemDatabase(m_ctx), users.first().id)) {
        SetCurrentUser(m_ctx, users.first());
        return true;
    }
    LoginForm form(m_ctx, m_messages);
    return m_ui.chooseLogin(form) && m_ctx.currentUserId != 0;
}

bool StartupSequence::chooseCompany()
{
    m_companySwitchVisible = false;
    m_ctx.currentCompanyId = 0;
    CompanyChoice choice(m_ctx, m_messages);
    choice.open();
    const QList<CompanyListEntry>& companies = choice.companies();
    if (companies.size() == 1) {
        m_ctx.currentCompanyId = companies.first().id;
        return true;
    }
    if (companies.size() > 1) {
        m_companySwitchVisible = true;
        return m_ui.chooseCompany(choice) && m_ctx.currentCompanyId != 0;
    }
    if (!m_ctx.isAdministrator()) {
        m_messages.showWarning(startupmessages::noCompanyAllowed);
        return false;
    }
    m_ui.status(startupmessages::firstCompanyStatus);
    CompanyEditor editor(m_ctx, m_messages, m_databases);
    if (!editor.load(0)) {
        return false;
    }
    if (!m_ui.createFirstCompany(editor) || editor.savedId() == 0) {
        // Giving up the only company there could be ends the program: say so rather than vanish.
        m_messages.showInfo(startupmessages::firstCompanyCancelled);
        return false;
    }
    m_ctx.currentCompanyId = editor.savedId();
    return true;
}

bool StartupSequence::enterCompany()
{
    m_ui.status(startupmessages::companyCheckStatus);
    m_entry =
        EnterCompany(m_ctx, m_messages, m_databases, [this](const QString& text) { m_ui.status(text); });
    return m_entry.ok;
}

} // namespace kasszel
