/*
 * Builds a desktop-side RuntimeContext over a CliCompany's databases, logged in as a given user,
 * so a window can be compared with the tool. warningShown() reads what the scripted messages
 * collected, and SameRefusal() matches that text against the tool's standard error, both with "\n"
 * line breaks.
 */
#include "clicompanywindows.h"

namespace kasszel::test {

CliCompanyWindows::CliCompanyWindows(CliCompany& company, const QString& login)
{
    m_settings = std::make_unique<SettingsStore>(m_settingsDir.path());
    m_ctx.settings = m_settings.get();
    m_ctx.messages = &m_messages;
    m_ctx.computerName = QStringLiteral("KASSZELTESZT");
    m_ctx.enterNavigation = false;
    m_ctx.systemDb = company.systemDb();
    m_ctx.companyDb = company.companyDb();
    // Unlike CliCompany::session(), the login must match exactly, case included; a missing user or
    // company ends the program through qFatal.
    QSqlQuery user = m_ctx.systemDb->exec(
        QStringLiteral("select id, loginname, fullname from felhasznalok where loginname = ?"), {login});
    if (!user.next()) {
        qFatal("no user %s", qPrintable(login));
    }
    m_ctx.currentUserId = user.value(0).toInt();
    m_ctx.currentLoginName = user.value(1).toString();
    m_ctx.currentFullName = user.value(2).toString();
    QSqlQuery companyRow = m_ctx.systemDb->exec(
        QStringLiteral("select id, cegnev, adatbazis from cegek where id = (select min(id) from cegek)"));
    if (!companyRow.next()) {
        qFatal("no company");
    }
    m_ctx.currentCompanyId = companyRow.value(0).toInt();
    m_ctx.currentCompanyName = companyRow.value(1).toString();
    m_ctx.currentCompanyDatabase = companyRow.value(2).toString();
}

QString CliCompanyWindows::warningShown() const
{
    QStringList warnings;
    for (const SilentMessages::Message& m : m_messages.messages()) {
        if (m.kind == MessageInterface::Kind::Warning) {
            warnings << m.text;
        }
    }
    // Zero or several warnings both give an empty string, which SameRefusal() reports as no single
    // warning.
    if (warnings.size() != 1) {
        return {};
    }
    QString text = warnings.first().trimmed();
    // "\r\n" is replaced before a lone "\r", so "a\r\nb\rc" becomes "a\nb\nc" without gaining a
    // blank line.
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

bool SameRefusal(const QString& windowWarning, const CliResult& tool, QString* why)
{
    const QString err = ToolMessages(tool);
    // Checked in this order, so `why` names the first difference found; only exit code 1 with the
    // window's text as the tail of the tool's messages counts.
    if (windowWarning.isEmpty()) {
        *why = QStringLiteral("the window showed no single warning");
    } else if (tool.exitCode != 1) {
        *why = QStringLiteral("the tool ended with %1: %2").arg(tool.exitCode).arg(err);
    } else if (!err.endsWith(AsToolLines(windowWarning))) { // a question answered may come first
        *why = QStringLiteral("window: \"%1\"\ntool: \"%2\"").arg(windowWarning, err);
    } else {
        return true;
    }
    return false;
}

} // namespace kasszel::test
