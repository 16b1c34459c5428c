#pragma once

#include "settingsstore.h"

// Options read in more than one place, with their defaults. Keys used by one class only may
// stay beside it, but still as a SettingKey.
namespace kasszel::settingkeys {

inline const QString kGeneral = QStringLiteral("Beállítások");
inline const QString kColours = QStringLiteral("Színek");
inline const QString kPrinting = QStringLiteral("Nyomtatás");
inline const QString kWindowSizes = QStringLiteral("AblakMeret");
inline const QString kGridLayouts = QStringLiteral("GridParameter");

// Machine-wide connection values of the root.
inline const SettingKey programFolder{SettingScope::Machine, {}, QStringLiteral("Program útvonala"), {}};
inline const SettingKey sqlUser{SettingScope::Machine, {}, QStringLiteral("SQLUSER"), QStringLiteral("sa")};
inline const SettingKey dataSource{SettingScope::Machine, {}, QStringLiteral("Adatforrás"), {}};
// The vendor's web site, named in messages that send the user on for help.
inline const SettingKey vendorWebsite{SettingScope::Machine, {}, QStringLiteral("Weboldal"), QStringLiteral("www.kalveriont.hu")};

// Per-user general options.
inline const SettingKey navigation{SettingScope::User, kGeneral, QStringLiteral("Navigálás"), QStringLiteral("Enter")};
inline const SettingKey gridFontSize{SettingScope::User, kGeneral, QStringLiteral("Táblázat betűméret"), QStringLiteral("8")};
inline const SettingKey checkResolution{SettingScope::User, kGeneral, QStringLiteral("Felbontás ellenőrzés"), QStringLiteral("1")};
inline const SettingKey checkDpi{SettingScope::User, kGeneral, QStringLiteral("DPI ellenőrzés"), QStringLiteral("1")};
inline const SettingKey checkDateFormat{SettingScope::User, kGeneral, QStringLiteral("Dátumformátum vizsgálat induláskor"), QStringLiteral("1")};
inline const SettingKey checkAccents{SettingScope::User, kGeneral, QStringLiteral("Ékezet vizsgálat induláskor"), QStringLiteral("1")};
inline const SettingKey backgroundPicture{SettingScope::User, kGeneral, QStringLiteral("Háttérkép"), {}};
inline const SettingKey askOnExit{SettingScope::User, kGeneral, QStringLiteral("Program kilépéskor üzenet"), QStringLiteral("1")};
inline const SettingKey filterBeforeLists{SettingScope::User, kGeneral, QStringLiteral("Kimutatások előtt mindig legyen szűrés"), QStringLiteral("0")};
inline const SettingKey pdfEmbedFonts{SettingScope::User, kGeneral, QStringLiteral("PDF AutoEmbedFonts"), QStringLiteral("1")};
inline const SettingKey updateCheck{SettingScope::User, kGeneral, QStringLiteral("Frissítések keresése"), QStringLiteral("1")};
inline const SettingKey remoteNotices{SettingScope::User, QStringLiteral("Rendszeruzenet"),
                                      QStringLiteral("Rendszeruzenetek engedelyezese"), QStringLiteral("1")};

// Colours, Windows 0x00BBGGRR values as decimal text.
inline const SettingKey colourCurrentRow{SettingScope::User, kColours, QStringLiteral("Aktuális sor"), QStringLiteral("16777215")};
inline const SettingKey colourAttention{SettingScope::User, kColours, QStringLiteral("Kasszel figyelmeztetés"), QStringLiteral("8421631")};
inline const SettingKey colourClosed{SettingScope::User, kColours, QStringLiteral("Kasszel zárás"), QStringLiteral("12632256")};
inline const SettingKey colourVoided{SettingScope::User, kColours, QStringLiteral("Kasszel rontott"), QStringLiteral("8421631")};
inline const SettingKey colourListBrush{SettingScope::User, kColours, QStringLiteral("Lista nyomtatás brush"), QStringLiteral("14474460")};

// "1": the exchange rates of this company are downloaded whenever the program starts.
inline SettingKey automaticRateDownload(int companyId)
{
    return {SettingScope::User, QStringLiteral("ArfolyamImport"),
            QStringLiteral("Automatikus arfolyam frissites CEG") + QString::number(companyId), QStringLiteral("0")};
}

} // namespace kasszel::settingkeys
