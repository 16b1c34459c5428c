#pragma once

#include "settings/option.h"

#include <QList>
#include <QString>

namespace kasszel {

// One category of the settings window: its button, the right that opens it and its help page.
struct SettingsPageInfo {
    OptionPage page;
    QString caption;    // the category button's caption, also the page's header
    QString permission; // the function code that denies the page
    QString helpTopic;
    bool companyWide; // listed under the company-wide buttons of the main page
};

// The six categories in the order of their buttons: the company-wide ones first.
const QList<SettingsPageInfo>& SettingsPages();
// Those six, then the pages of windows that keep options of their own (the chart window): all
// that `kasszel-cli settings` reaches, each under the right that opens its window.
const QList<SettingsPageInfo>& AllOptionPages();
const SettingsPageInfo& SettingsPageOf(OptionPage page);

// The settings window's main page.
inline const QString kSettingsHelpTopic = QStringLiteral("beallitasok.htm");

} // namespace kasszel
