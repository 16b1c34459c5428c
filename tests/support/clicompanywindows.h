#pragma once

#include "clicompany.h"
#include "common/messages.h"
#include "context/runtimecontext.h"
#include "settings/settingsstore.h"

#include <QTemporaryDir>
#include <memory>

namespace kasszel::test {

// The session a window runs in on a CliCompany's data: the same system and company databases
// the tool works on, logged in as one of its users, with scripted messages. A window and the
// tool can so be asked the same thing as the same user.
class CliCompanyWindows {
  public:
    CliCompanyWindows(CliCompany& company, const QString& login);

    RuntimeContext& ctx() { return m_ctx; }
    ScriptedMessages& messages() { return m_messages; }
    // The one warning the window showed, as the tool prints it (line breaks "\n"); empty when
    // it showed none or several.
    QString warningShown() const;

  private:
    QTemporaryDir m_settingsDir;
    std::unique_ptr<SettingsStore> m_settings;
    ScriptedMessages m_messages;
    RuntimeContext m_ctx;
};

// Whether the tool refused (exit code 1) with the window's warning as the last thing it said
// on standard error (a question it answered may come before); `why` says how they differ.
bool SameRefusal(const QString& windowWarning, const CliResult& tool, QString* why);

} // namespace kasszel::test
