#pragma once

#include "settings/settingsstore.h"

#include <QString>

// The options of the online services. The addresses and the signing key are machine-wide, so
// only whoever installs the program may point it elsewhere; the tests serve their pages from
// 127.0.0.1 by setting them.
namespace kasszel::onlinekeys {

inline const QString kInternet = QStringLiteral("Internet");

// Where the central bank's exchange-rate table is read from (scheme, host and port).
inline const SettingKey ratePageSite{SettingScope::Machine, kInternet, QStringLiteral("MNB árfolyamok webcíme"),
                                     QStringLiteral("https://www.mnb.hu")};
// The vendor's site holding the update folder with its index and installers.
inline const SettingKey updateFolderSite{SettingScope::Machine, kInternet, QStringLiteral("Frissítések webcíme"),
                                         QStringLiteral("https://www.kalveriont.hu")};
// The vendor's site with the update page offered when the program cannot update itself.
inline const SettingKey updatePageSite{SettingScope::Machine, kInternet,
                                       QStringLiteral("Frissítési oldal webcíme"),
                                       QStringLiteral("https://www.kalveriont.hu")};
// The vendor's Ed25519 public key (base64) that every installer's signature must match.
inline const SettingKey updateSigningKey{SettingScope::Machine, kInternet,
                                         QStringLiteral("Frissítések aláíró kulcsa"),
                                         QStringLiteral("L+6MywmkOOXkuThxAzTiHOvKa6theWiRc5SIRFBygfs=")};

// The folder the exchange-rate page and installers are downloaded into; empty: the user's
// cache folder (the program's own folder is not writable once installed).
inline const SettingKey downloadFolder{SettingScope::User, QStringLiteral("ArfolyamImport"),
                                       QStringLiteral("Mentés helye"), {}};

// The day (counted from 1899-12-30) the update check last ran at start-up.
inline const SettingKey lastUpdateTry{SettingScope::User, QStringLiteral("Beállítások"),
                                      QStringLiteral("LastTryConnectToKalveriont"), QStringLiteral("0")};

// "1": the user asked not to see the remote notice with this ID again.
SettingKey noticeRead(const QString& noticeId);

} // namespace kasszel::onlinekeys
