#pragma once

#include "settings/settingsstore.h"

#include <QStringList>
#include <QUrl>
#include <optional>

namespace kasszel {

// The vendor's catalogue number of this program in the update index and on the update page.
inline constexpr int kProgramCatalogueNumber = 7;

// A base address: http or https with a host and perhaps a port, and nothing else (a trailing
// "/" is allowed). The paths and queries of each service are appended to it. Nothing for any
// other text.
std::optional<QUrl> BaseAddress(const QString& text);

// The base address of a service: `source` when given (the command line's --source), else
// the stored option. Nothing when the one chosen is not a base address.
std::optional<QUrl> ServiceBase(const SettingsStore& settings, const SettingKey& option,
                                const QString& source = {});

// The central bank's table of the year's rates of the currencies, oldest day first.
QUrl RatePageUrl(const QUrl& base, int year, const QStringList& currencies);
// The vendor's update index.
QUrl UpdateIndexUrl(const QUrl& base);
// "kasszel_frissites_1_0_0_21" with the platform's installer extension.
QString InstallerFileName(const QString& version);
QUrl InstallerUrl(const QUrl& base, const QString& version);
// The vendor's detached signature beside the installer: its name + ".sig".
QUrl InstallerSignatureUrl(const QUrl& base, const QString& version);
// The vendor's update page for this program.
QUrl UpdatePageUrl(const QUrl& base);

// The folder downloads are written to (see settingkeys::downloadFolder).
QString DownloadFolder(const SettingsStore& settings);

} // namespace kasszel
