#pragma once

#include "option.h"

#include <array>

// Every option of the program, with its place, default and limits, spelled once here. The
// features read them through these constants; the settings window and `kasszel-cli settings`
// edit the ones that sit on a page. A key made from a company or window name (window sizes,
// grid layouts, remembered dates) is built by a function beside its user instead.
namespace kasszel::settingkeys {

inline const QString kGeneral = QStringLiteral("Beállítások");
inline const QString kColours = QStringLiteral("Színek");
inline const QString kPrinting = QStringLiteral("Nyomtatás");
inline const QString kWindowSizes = QStringLiteral("AblakMeret");
inline const QString kGridLayouts = QStringLiteral("GridParameter");
inline const QString kRemoteNotices = QStringLiteral("Rendszeruzenet");

// ---- Company address data (company-wide) ----
inline const Option companyCountry =
    CompanyOption(QStringLiteral("CEG_ORSZAG"), QStringLiteral("Magyarország"))
        .text(40)
        .onPage(OptionPage::CompanyAddress, QStringLiteral("Ország:"));
inline const Option companyPostcode =
    CompanyOption(QStringLiteral("CEG_IRSZ"), {})
        .text(10)
        .onPage(OptionPage::CompanyAddress, QStringLiteral("Irányítószám:"));
inline const Option companyCity = CompanyOption(QStringLiteral("CEG_VAROS"), {})
                                      .text(40)
                                      .onPage(OptionPage::CompanyAddress, QStringLiteral("Város:"));
inline const Option companyAddress = CompanyOption(QStringLiteral("CEG_CIM"), {})
                                         .text(100)
                                         .onPage(OptionPage::CompanyAddress, QStringLiteral("Cím:"));
inline const Option companyTaxNumber = CompanyOption(QStringLiteral("CEG_ADOSZAM"), {})
                                           .text(13)
                                           .onPage(OptionPage::CompanyAddress, QStringLiteral("Adószám:"));
// The two lines printed at the top left of lists and reports.
inline const Option listLine1 =
    CompanyOption(QStringLiteral("Lista 1.sor"), {})
        .text(80, QStringLiteral("Az 1. sor maximum 80 karakter lehet!"))
        .onPage(OptionPage::CompanyAddress, QStringLiteral("1. sor (pl. cégnév):"));
inline const Option listLine2 =
    CompanyOption(QStringLiteral("Lista 2.sor"), {})
        .text(35, QStringLiteral("A 2. sor maximum 35 karakter lehet!"))
        .onPage(OptionPage::CompanyAddress, QStringLiteral("2. sor (pl. adószám, telefonszám):"));
inline const Option printRecorder =
    CompanyOption(QStringLiteral("Keszito nyomtatása a bizonylaton"), QStringLiteral("0"))
        .flag()
        .onPage(OptionPage::CompanyAddress,
                QStringLiteral("Felhasználói fiók (teljes név) megjelenítése a pénztárbizonylaton"));

// ---- General options (company-wide) ----
// Which typed texts of a saved voucher go into the master tables.
inline const QString kAutoMasterName = QStringLiteral("NEV;");
inline const QString kAutoMasterTitle = QStringLiteral("JOGCIM;");
inline const QString kAutoMasterText = QStringLiteral("SZOVEG;");
inline const Option autoMasterData =
    CompanyOption(QStringLiteral("Automata törzsfelvitel"),
                  kAutoMasterName + kAutoMasterTitle + kAutoMasterText)
        .parts({{kAutoMasterName,
                 QStringLiteral("Rögzítés során új név automatikus felvétele a törzsadatok közé")},
                {kAutoMasterTitle,
                 QStringLiteral("Rögzítés során új jogcím automatikus felvétele a törzsadatok közé")},
                {kAutoMasterText,
                 QStringLiteral("Rögzítés során új szöveg automatikus felvétele a törzsadatok közé")}})
        .onPage(OptionPage::General, QString());
// Foreign-currency vouchers carry an exchange rate ("1") or none ("0").
inline const Option recordRates =
    CompanyOption(QStringLiteral("Árfolyamok rögzítése"), QStringLiteral("1"))
        .flag()
        .onPage(OptionPage::General,
                QStringLiteral("Árfolyam megadása valutás pénztárba történő rögzítésnél"));
inline const Option printRates =
    CompanyOption(QStringLiteral("Árfolyamok nyomtatása"), QStringLiteral("1"))
        .flag()
        .onPage(OptionPage::General, QStringLiteral("Árfolyam megjelenítése a valutás pénztárbizonylaton"));

// ---- Printer options (this user) ----
inline const QString kDefaultPrinterName = QStringLiteral("Default");
inline const Option printer = UserOption(kGeneral, QStringLiteral("Nyomtató"), kDefaultPrinterName)
                                  .ofType(OptionType::Printer)
                                  .onPage(OptionPage::Printer, QStringLiteral("Alapértelmezett nyomtató:"));
inline const Option tray = UserOption(kGeneral, QStringLiteral("Tálca"), kDefaultPrinterName)
                               .ofType(OptionType::Tray)
                               .onPage(OptionPage::Printer, QStringLiteral("Alapértelmezett tálca:"));
// Kept readable for settings written by earlier versions, but no longer offered: Qt's PDF writer
// always embeds the fonts it draws with (as subsets), and a PDF without them would show the
// voucher in whatever font the reader substitutes.
inline const Option pdfEmbedFonts =
    UserOption(kGeneral, QStringLiteral("PDF AutoEmbedFonts"), QStringLiteral("1"))
        .choice({{QStringLiteral("0"), QStringLiteral("Beágyazott betűk nélkül (kis fájlméret)")},
                 {QStringLiteral("1"), QStringLiteral("Beágyazott betűkkel (nagy fájlméret)")}});
// "0" none, "1" by the printer, "2" simulated: one job per copy.
inline const Option duplex =
    UserOption(kGeneral, QStringLiteral("Duplex"), QStringLiteral("0"))
        .choice({{QStringLiteral("0"), QStringLiteral("Kikapcsolva")},
                 {QStringLiteral("1"), QStringLiteral("Nyomtatóvezérelt leválogatás")},
                 {QStringLiteral("2"), QStringLiteral("Szimulált leválogatás")}})
        .onPage(OptionPage::Printer, QStringLiteral("Duplex (kétoldalas) nyomtatás:"));
// Millimetres; a voucher has its own pair ("BIZONYLAT " before the key).
inline const Option listTopMargin = UserOption(kGeneral, QStringLiteral("Margó felső"), QStringLiteral("8"))
                                        .number(0, 99)
                                        .onPage(OptionPage::Printer, QStringLiteral("Listák felső margó:"));
inline const Option listBottomMargin = UserOption(kGeneral, QStringLiteral("Margó alsó"), QStringLiteral("8"))
                                           .number(0, 99)
                                           .onPage(OptionPage::Printer, QStringLiteral("Listák alsó margó:"));
inline const QString kDesignFont = QStringLiteral("Palatino Linotype");
inline const Option listFont = UserOption(kPrinting, QStringLiteral("Lista font name"), kDesignFont)
                                   .ofType(OptionType::Font)
                                   .onPage(OptionPage::Printer, QStringLiteral("Betűtípus:"));
// Colours are Windows 0x00BBGGRR values as decimal text.
inline const Option colourListBrush =
    UserOption(kColours, QStringLiteral("Lista nyomtatás brush"), QStringLiteral("14474460"))
        .ofType(OptionType::Colour)
        .onPage(OptionPage::Printer, QStringLiteral("Sorvezető satírozás színe:"));

// ---- Colours of the grids (this user) ----
inline const Option gridFontSize =
    UserOption(kGeneral, QStringLiteral("Táblázat betűméret"), QStringLiteral("8"))
        .number(7, 14, QStringLiteral("A táblázat betűméretének 7 és 14 között kell lennie!"))
        .onPage(OptionPage::Colours, QStringLiteral("Táblázat betűmérete:"));
inline const Option colourAttention =
    UserOption(kColours, QStringLiteral("Kasszel figyelmeztetés"), QStringLiteral("8421631"))
        .ofType(OptionType::Colour)
        .onPage(OptionPage::Colours, QStringLiteral("Figyelmeztetés:"));
inline const Option colourClosed =
    UserOption(kColours, QStringLiteral("Kasszel zárás"), QStringLiteral("12632256"))
        .ofType(OptionType::Colour)
        .onPage(OptionPage::Colours, QStringLiteral("Lezárt időszak:"));
inline const Option colourVoided =
    UserOption(kColours, QStringLiteral("Kasszel rontott"), QStringLiteral("8421631"))
        .ofType(OptionType::Colour)
        .onPage(OptionPage::Colours, QStringLiteral("Rontott tétel:"));
inline const Option colourCurrentRow =
    UserOption(kColours, QStringLiteral("Aktuális sor"), QStringLiteral("16777215"))
        .ofType(OptionType::Colour)
        .onPage(OptionPage::Colours, QStringLiteral("Aktuális sor kijelölése:"));

// ---- Handling options (this user; the wheel routing per company) ----
// "Enter": Enter moves to the next control; any other value leaves Enter to the controls.
inline const Option navigation =
    UserOption(kGeneral, QStringLiteral("Navigálás"), QStringLiteral("Enter"))
        .choice({{QStringLiteral("Enter"),
                  QStringLiteral("Az ENTER billentyűt a mezők közötti navigáláshoz használom")},
                 {QStringLiteral("Tab"),
                  QStringLiteral("Az ENTER billentyűt az ablak elfogadásához használom (pl. Mentés gomb)")}},
                QStringLiteral("Tab"))
        .onPage(OptionPage::Handling, QString());
// The period the journal and the summaries open with: a period code, "-" for no dates.
inline const Option initialPeriod =
    UserOption(kGeneral, QStringLiteral("Szűrés dátum intervallum"), QStringLiteral("EV"))
        .choice({{QStringLiteral("-"), QStringLiteral("Nincs dátum szűrés")},
                 {QStringLiteral("EV"), QStringLiteral("Aktuális év")},
                 {QStringLiteral("HO"), QStringLiteral("Aktuális hónap")},
                 {QStringLiteral("HET"), QStringLiteral("Aktuális hét")},
                 {QStringLiteral("NAP"), QStringLiteral("Aktuális nap")}})
        .onPage(OptionPage::Handling, QStringLiteral("Szűréseknél felajánlott időszak:"));
// Days between backup reminders, "0" never.
QList<OptionChoice> BackupReminderChoices();
inline const Option backupReminderDays =
    UserOption(kGeneral, QStringLiteral("Mentés figyelmeztetés nap"), QStringLiteral("7"))
        .choice(BackupReminderChoices(), QStringLiteral("0"))
        .onPage(OptionPage::Handling, QStringLiteral("Biztonsági mentésre történő figyelmeztetés:"));
// "0" off, "1" once a day, "2" on every exit.
inline const Option automaticBackupMode =
    UserOption(kGeneral, QStringLiteral("Automatamentés programból"), QStringLiteral("1"))
        .choice({{QStringLiteral("0"), QStringLiteral("Kikapcsolva")},
                 {QStringLiteral("1"), QStringLiteral("Napi egyszer")},
                 {QStringLiteral("2"), QStringLiteral("Minden kilépéskor")}},
                QStringLiteral("1"))
        .onPage(OptionPage::Handling, QStringLiteral("Automatikus biztonsági mentés funkció:"));
// How many automatic backups are kept, "0" all.
inline const Option automaticBackupFiles =
    UserOption(kGeneral, QStringLiteral("Automatamentés max fájlok"), QStringLiteral("5"))
        .choice({{QStringLiteral("3"), QStringLiteral("Utolsó 3 mentés")},
                 {QStringLiteral("5"), QStringLiteral("Utolsó 5 mentés")},
                 {QStringLiteral("7"), QStringLiteral("Utolsó 7 mentés")},
                 {QStringLiteral("10"), QStringLiteral("Utolsó 10 mentés")},
                 {QStringLiteral("14"), QStringLiteral("Utolsó 14 mentés")},
                 {QStringLiteral("30"), QStringLiteral("Utolsó 30 mentés")},
                 {QStringLiteral("0"), QStringLiteral("Minden megtartása")}},
                QStringLiteral("5"))
        .onPage(OptionPage::Handling, QStringLiteral("Automatikus biztonsági mentések megtartása:"));
// A relative folder lies in the backup base folder (AutomaticBackupFolderPath resolves it).
inline const Option automaticBackupPath =
    UserOption(kGeneral, QStringLiteral("Automatamentés útvonal"), QStringLiteral("Automatikus mentés"))
        .ofType(OptionType::Folder)
        .onPage(OptionPage::Handling, QStringLiteral("Automatikus biztonsági mentések helye:"));
inline const Option askOnExit =
    UserOption(kGeneral, QStringLiteral("Program kilépéskor üzenet"), QStringLiteral("1"))
        .flag()
        .onPage(OptionPage::Handling,
                QStringLiteral("Programból történő kilépéskor mindig legyen figyelmeztető üzenet"));
inline const Option filterBeforeLists =
    UserOption(kGeneral, QStringLiteral("Kimutatások előtt mindig legyen szűrés"), QStringLiteral("0"))
        .flag()
        .onPage(OptionPage::Handling,
                QStringLiteral("Az áttekintő ablak és a kimutatások előtt mindig legyen szűrő ablak"));
inline const QString kOfferToday = QStringLiteral("Aktuális");
inline const QString kOfferLastVoucherDate = QStringLiteral("Utolsó dátum");
inline const QString kOfferLastRecorded = QStringLiteral("Utolsó rögzítés");
inline const Option dateOffer =
    UserOption(kGeneral, QStringLiteral("Dátum felajánlás"), kOfferToday)
        .choice({{kOfferToday, QStringLiteral("Aktuális dátum")},
                 {kOfferLastVoucherDate, QStringLiteral("Időben utolsó bizonylat dátuma")},
                 {kOfferLastRecorded, QStringLiteral("Utoljára rögzített bizonylat dátuma")}})
        .onPage(OptionPage::Handling, QStringLiteral("Rögzítésnél felajánlott dátum:"));
inline const Option warnOtherYear =
    UserOption(kGeneral, QStringLiteral("Figyelmeztetés eltérő tárgyév esetén"), QStringLiteral("1"))
        .flag()
        .onPage(OptionPage::Handling,
                QStringLiteral("Figyelmeztessen, ha bizonylat rögzítésekor a dátum a tárgyévtől eltérő"));
inline const Option threeLineLayout =
    UserOption(kGeneral, QStringLiteral("3 soros rögzítés"), QStringLiteral("0"))
        .choice({{QStringLiteral("0"), QStringLiteral("Egyszerű (1 soros bizonylat)")},
                 {QStringLiteral("1"), QStringLiteral("Klasszikus (3 soros bizonylat)")}})
        .onPage(OptionPage::Handling, QStringLiteral("Alapértelmezett rögzítési mód:"));
// Any value but "OFF" and "AUTO+POPUP" completes as "AUTO" does (LookupModeFromSetting).
inline const Option lookupMode =
    UserOption(kGeneral, QStringLiteral("Törzs keresés módja"), QStringLiteral("AUTO+POPUP"))
        .choice({{QStringLiteral("OFF"), QStringLiteral("Kikapcsolva")},
                 {QStringLiteral("AUTO"), QStringLiteral("Automatikus kiegészítés")},
                 {QStringLiteral("AUTO+POPUP"), QStringLiteral("Lenyíló ablak megnyitásával")}},
                QStringLiteral("AUTO"))
        .onPage(OptionPage::Handling, QStringLiteral("Törzsadatok automatikus keresése:"));
inline const Option printPreview =
    UserOption(kGeneral, QStringLiteral("Nyomtatási előkép"), QStringLiteral("1"))
        .flag()
        .onPage(OptionPage::Handling,
                QStringLiteral("Nyomtatási előkép megjelenítése a pénztárbizonylat nyomtatása előtt"));
inline const Option continuousRecording =
    UserOption(kGeneral, QStringLiteral("Folyamatos rögzítés"), QStringLiteral("0"))
        .flag()
        .onPage(OptionPage::Handling,
                QStringLiteral("Bizonylat mentése után az ablak bezárása helyett új tétel rögzítése"));
inline const Option continuousMessage =
    UserOption(kGeneral, QStringLiteral("Folyamatos rögzítés közben üzenet"), QStringLiteral("0"))
        .flag()
        .onPage(OptionPage::Handling,
                QStringLiteral("Folyamatos rögzítés üzemmódban a mentés után legyen üzenet"));
inline const Option printQuestion =
    UserOption(kGeneral, QStringLiteral("Bizonylatnyomtatás kérdés"), QStringLiteral("1"))
        .flag()
        .onPage(OptionPage::Handling,
                QStringLiteral("Rögzítés után kérdezzen rá, hogy szeretném-e kinyomtatni a bizonylatot"));
// A system wheel-routing switch of another platform: nothing here reads it, so it is not on
// a page any more; a stored value stays readable.
inline const Option mouseWheelRoutingCheck =
    CompanyOption(QStringLiteral("MOUSEWHEELROUTINGCHECK"), QStringLiteral("1")).invertedFlag();

// ---- Voucher options (company-wide; the two colours this user's) ----
// "A4" portrait; "A5" landscape, one voucher per sheet.
inline const Option paperType =
    CompanyOption(QStringLiteral("Kasszel papírtípus"), QStringLiteral("A4"))
        .choice({{QStringLiteral("A4"), QStringLiteral("A4")}, {QStringLiteral("A5"), QStringLiteral("A5")}})
        .onPage(OptionPage::Voucher, QStringLiteral("Lap típusa:"));
inline const Option vouchersPerSheet =
    CompanyOption(QStringLiteral("Bizonylatok száma egy lapon"), QStringLiteral("3"))
        .choice({{QStringLiteral("1"), QStringLiteral("1")}, {QStringLiteral("3"), QStringLiteral("3")}})
        .onPage(OptionPage::Voucher, QStringLiteral("Egy lapon látható bizonylatok száma:"));
inline const Option receiptCopies =
    CompanyOption(QStringLiteral("Kasszel bevételi példány"), QStringLiteral("3"))
        .number(1, 9)
        .onPage(OptionPage::Voucher, QStringLiteral("Bevételi bizonylat példányszáma:"));
inline const Option paymentCopies =
    CompanyOption(QStringLiteral("Kasszel kiadási példány"), QStringLiteral("2"))
        .number(1, 9)
        .onPage(OptionPage::Voucher, QStringLiteral("Kiadási bizonylat példányszáma:"));
// The budgetary institutions' layout ("1").
inline const Option institutionFormat =
    CompanyOption(QStringLiteral("Költségvetési szerv formátum"), QStringLiteral("0"))
        .choice({{QStringLiteral("0"), QStringLiteral("Hagyományos")},
                 {QStringLiteral("1"), QStringLiteral("Költségvetési szervek részére")}})
        .onPage(OptionPage::Voucher, QStringLiteral("Bizonylat formátum:"));
inline const Option voucherFont = CompanyOption(QStringLiteral("Bizonylat font name"), kDesignFont)
                                      .ofType(OptionType::Font)
                                      .onPage(OptionPage::Voucher, QStringLiteral("Betűtípus:"));
inline const Option receiptColour =
    UserOption(kColours, QStringLiteral("Bevétel bizonylat brush"), QStringLiteral("0"))
        .ofType(OptionType::Colour)
        .onPage(OptionPage::Voucher, QStringLiteral("Bevételi pénztárbizonylat színe:"));
inline const Option paymentColour =
    UserOption(kColours, QStringLiteral("Kiadás bizonylat brush"), QStringLiteral("0"))
        .ofType(OptionType::Colour)
        .onPage(OptionPage::Voucher, QStringLiteral("Kiadási pénztárbizonylat színe:"));

// ---- The chart window's own choices (this user), also reached by kasszel-cli settings ----
inline const QString kCharts = QStringLiteral("Grafikon");
// The chart window always runs in mode "NORMAL", written after the keys that carry a mode.
// The kind and breakdown are stored as their lists show them; the lists take their captions
// from here.
inline const Option chartKind =
    UserOption(kCharts, QStringLiteral("Lista NORMAL"), QStringLiteral("Időszaki forgalom"))
        .choice(
            {{QStringLiteral("Bevételek"), QStringLiteral("Bevételek")},
             {QStringLiteral("Kiadások"), QStringLiteral("Kiadások")},
             {QStringLiteral("Időszaki forgalom"), QStringLiteral("Időszaki forgalom")},
             {QStringLiteral("Egyenlegek"), QStringLiteral("Egyenlegek")},
             {QStringLiteral("Bevételi bizonylatok darabszáma"),
              QStringLiteral("Bevételi bizonylatok darabszáma")},
             {QStringLiteral("Kiadási bizonylatok darabszáma"),
              QStringLiteral("Kiadási bizonylatok darabszáma")},
             {QStringLiteral("Összes bizonylat darabszáma"), QStringLiteral("Összes bizonylat darabszáma")}})
        .onPage(OptionPage::Chart, QStringLiteral("Kimutatás:"));
inline const Option chartBreakdown =
    UserOption(kCharts, QStringLiteral("Bontás NORMAL"), QStringLiteral("Havi"))
        .choice({{QStringLiteral("Hét napjai"), QStringLiteral("Hét napjai")},
                 {QStringLiteral("Hónap napjai"), QStringLiteral("Hónap napjai")},
                 {QStringLiteral("Havi"), QStringLiteral("Havi")},
                 {QStringLiteral("Negyedéves"), QStringLiteral("Negyedéves")},
                 {QStringLiteral("Éves"), QStringLiteral("Éves")}},
                QStringLiteral("Havi"))
        .onPage(OptionPage::Chart, QStringLiteral("Időszak:"));
// Any other value reads as the texts.
inline const Option chartQuickFilter =
    UserOption(kCharts, QStringLiteral("Villamszures NORMAL"), QStringLiteral("JOGCIM"))
        .choice({{QStringLiteral("PARTNER NEVE"), QStringLiteral("Partner neve szerint")},
                 {QStringLiteral("JOGCIM"), QStringLiteral("Jogcím szerint")},
                 {QStringLiteral("SZOVEG"), QStringLiteral("Szöveg szerint")}},
                QStringLiteral("SZOVEG"))
        .onPage(OptionPage::Chart, QStringLiteral("Villámszűrés:"));
// How many earlier years are drawn beside the selected one, 0 … 3.
inline const Option chartComparedYears =
    UserOption(kCharts, QStringLiteral("Hason targyevek NORMAL"), QStringLiteral("Targyev"))
        .choice({{QStringLiteral("Targyev"), QStringLiteral("Összehasonlítás kikapcsolása")},
                 {QStringLiteral("Targyev-1"), QStringLiteral("Előző tárgyév megjelenítése")},
                 {QStringLiteral("Targyev-2"), QStringLiteral("Előző 2 tárgyév megjelenítése")},
                 {QStringLiteral("Targyev-3"), QStringLiteral("Előző 3 tárgyév megjelenítése")}})
        .onPage(OptionPage::Chart, QStringLiteral("Összehasonlítás:"));
inline const Option chartThreeD = UserOption(kCharts, QStringLiteral("3D NORMAL"), QStringLiteral("1"))
                                      .flag()
                                      .onPage(OptionPage::Chart, QStringLiteral("3D megjelenítés"));
// Any other value shows the values.
inline const Option chartMarkType =
    UserOption(kCharts, QStringLiteral("Mark NORMAL"), QStringLiteral("smsValue"))
        .choice({{QStringLiteral("smsValue"), QStringLiteral("Érték")},
                 {QStringLiteral("smsPercent"), QStringLiteral("Százalék")}})
        .onPage(OptionPage::Chart, QStringLiteral("Eredmény típusa:"));
// The four series: three years back, two, one, the selected year. Colours default to the
// chart palette's entries 1, 2, 6 and 12; their keys carry no mode.
inline const Option chartColour3YearsBack =
    UserOption(kCharts, QStringLiteral("Targyev-3 Color"), QStringLiteral("11796479"))
        .ofType(OptionType::Colour)
        .onPage(OptionPage::Chart, QStringLiteral("Három évvel korábbi év színe:"));
inline const Option chartColour2YearsBack =
    UserOption(kCharts, QStringLiteral("Targyev-2 Color"), QStringLiteral("11337177"))
        .ofType(OptionType::Colour)
        .onPage(OptionPage::Chart, QStringLiteral("Két évvel korábbi év színe:"));
inline const Option chartColour1YearBack =
    UserOption(kCharts, QStringLiteral("Targyev-1 Color"), QStringLiteral("15576423"))
        .ofType(OptionType::Colour)
        .onPage(OptionPage::Chart, QStringLiteral("Előző év színe:"));
inline const Option chartColourYear =
    UserOption(kCharts, QStringLiteral("Targyev Color"), QStringLiteral("5728247"))
        .ofType(OptionType::Colour)
        .onPage(OptionPage::Chart, QStringLiteral("Tárgyév színe:"));
inline const Option chartMarks3YearsBack =
    UserOption(kCharts, QStringLiteral("Targyev-3 MarkOn NORMAL"), QStringLiteral("1"))
        .flag()
        .onPage(OptionPage::Chart, QStringLiteral("Három évvel korábbi év eredményei"));
inline const Option chartMarks2YearsBack =
    UserOption(kCharts, QStringLiteral("Targyev-2 MarkOn NORMAL"), QStringLiteral("1"))
        .flag()
        .onPage(OptionPage::Chart, QStringLiteral("Két évvel korábbi év eredményei"));
inline const Option chartMarks1YearBack =
    UserOption(kCharts, QStringLiteral("Targyev-1 MarkOn NORMAL"), QStringLiteral("1"))
        .flag()
        .onPage(OptionPage::Chart, QStringLiteral("Előző év eredményei"));
inline const Option chartMarksYear =
    UserOption(kCharts, QStringLiteral("Targyev MarkOn NORMAL"), QStringLiteral("1"))
        .flag()
        .onPage(OptionPage::Chart, QStringLiteral("Tárgyév eredményei"));
inline const std::array<const Option*, 4> chartSeriesColours{&chartColour3YearsBack, &chartColour2YearsBack,
                                                             &chartColour1YearBack, &chartColourYear};
inline const std::array<const Option*, 4> chartSeriesMarks{&chartMarks3YearsBack, &chartMarks2YearsBack,
                                                           &chartMarks1YearBack, &chartMarksYear};
// In the order of the "Stílus" menu; any other value reads as bars.
inline const Option chartStyle =
    UserOption(kCharts, QStringLiteral("Stilus NORMAL"), QStringLiteral("OSZLOP"))
        .choice({{QStringLiteral("OSZLOP"), QStringLiteral("Oszlop")},
                 {QStringLiteral("VONAL"), QStringLiteral("Vonal")},
                 {QStringLiteral("TERULET"), QStringLiteral("Terület")},
                 {QStringLiteral("KOR"), QStringLiteral("Kör")}})
        .onPage(OptionPage::Chart, QStringLiteral("Stílus:"));
// The selected year alone gets one colour per point ("Automatikus (több szín használata)").
inline const Option chartColourEachPoint =
    UserOption(kCharts, QStringLiteral("ColorEachPoint NORMAL"), QStringLiteral("1"))
        .flag()
        .onPage(OptionPage::Chart, QStringLiteral("Automatikus (több szín használata)"));
// The folder of the last saved chart picture; empty: the user's home folder.
inline const Option chartPictureFolder = UserOption(kCharts, QStringLiteral("Grafikon path"), {})
                                             .ofType(OptionType::Folder)
                                             .onPage(OptionPage::Chart, QStringLiteral("Képek mappája:"));
// The chart print dialog's choices. Margins are millimetres; a stored negative one reads as 0.
inline const Option chartPrintWhite =
    UserOption(kPrinting, QStringLiteral("Grafikon hatterszin eltavolitas"), QStringLiteral("0"))
        .flag()
        .onPage(OptionPage::Chart, QStringLiteral("Háttérszín eltávolítása"));
inline const Option chartPrintCopies =
    UserOption(kPrinting, QStringLiteral("Grafikon példányszám"), QStringLiteral("1"))
        .number(1, 999)
        .onPage(OptionPage::Chart, QStringLiteral("Példányszám:"));
inline const Option chartPrintMarginLeft =
    UserOption(kPrinting, QStringLiteral("Grafikon margó bal"), QStringLiteral("15"))
        .number(0, 99)
        .onPage(OptionPage::Chart, QStringLiteral("Bal margó:"));
inline const Option chartPrintMarginRight =
    UserOption(kPrinting, QStringLiteral("Grafikon margó jobb"), QStringLiteral("15"))
        .number(0, 99)
        .onPage(OptionPage::Chart, QStringLiteral("Jobb margó:"));
inline const Option chartPrintMarginTop =
    UserOption(kPrinting, QStringLiteral("Grafikon margó felso"), QStringLiteral("15"))
        .number(0, 99)
        .onPage(OptionPage::Chart, QStringLiteral("Felső margó:"));
inline const Option chartPrintMarginBottom =
    UserOption(kPrinting, QStringLiteral("Grafikon margó alsó"), QStringLiteral("15"))
        .number(0, 99)
        .onPage(OptionPage::Chart, QStringLiteral("Alsó margó:"));
inline const Option chartPrintLandscape =
    UserOption(kPrinting, QStringLiteral("Grafikon fekvo"), QStringLiteral("1"))
        .choice(
            {{QStringLiteral("1"), QStringLiteral("Fekvő")}, {QStringLiteral("0"), QStringLiteral("Álló")}},
            QStringLiteral("0"))
        .onPage(OptionPage::Chart, QStringLiteral("Tájolás:"));
inline const Option chartPrintCentred =
    UserOption(kPrinting, QStringLiteral("Grafikon középre"), QStringLiteral("1"))
        .flag()
        .onPage(OptionPage::Chart, QStringLiteral("Középre igazítás"));

// ---- Kept by the program itself (on no page) ----
// Machine-wide connection values of the root.
inline const Option programFolder = MachineOption(QStringLiteral("Program útvonala"), {});
inline const Option sqlUser = MachineOption(QStringLiteral("SQLUSER"), QStringLiteral("sa"));
// The PostgreSQL password. Its default is one of the two built-in passwords below, chosen by
// "OLDSQLPASS"; an existing empty value means an empty password.
inline const Option sqlPassword = MachineOption(QStringLiteral("SQLPASS"), {}).secretValue();
// "1": the server was found to take the legacy built-in password; "0": the current one
// worked; empty: not probed yet on this computer.
inline const Option oldSqlPassword = MachineOption(QStringLiteral("OLDSQLPASS"), {});
// The built-in passwords tried while none has been established; a site may set its own.
inline const Option builtInPassword =
    MachineOption(QStringLiteral("SQLPASS alapértelmezés"), QStringLiteral("Kv-Kasszel#2024")).secretValue();
inline const Option legacyPassword =
    MachineOption(QStringLiteral("SQLPASS régi alapértelmezés"), QStringLiteral("kasszel")).secretValue();
inline const Option dataSource = MachineOption(QStringLiteral("Adatforrás"), {});
// TLS towards the PostgreSQL server: libpq's sslmode and the certificate authority's file
// (sslrootcert). Empty: libpq's own defaults, as before these settings existed.
inline const Option sslMode = MachineOption(QStringLiteral("SSLMODE"), {});
inline const Option sslRootCert = MachineOption(QStringLiteral("SSLROOTCERT"), {});
// The folder of the embedded engine's database files; empty: the user's application data folder.
inline const Option dataFolder = MachineOption(QStringLiteral("Adatmappa"), {});
// The vendor's web site, named in messages that send the user on for help.
inline const Option vendorWebsite =
    MachineOption(QStringLiteral("Weboldal"), QStringLiteral("www.kalveriont.hu"));

// Per-user start-up checks and remembered choices.
// The server data sources ("host:port", one a line) on which this user has opened a system
// database: one missing there later was lost, and is not made again.
inline const Option systemDatabasesSeen =
    UserOption(kGeneral, QStringLiteral("Megnyitott rendszeradatbázisok"), {});
inline const Option checkResolution =
    UserOption(kGeneral, QStringLiteral("Felbontás ellenőrzés"), QStringLiteral("1")).flag();
inline const Option checkDpi =
    UserOption(kGeneral, QStringLiteral("DPI ellenőrzés"), QStringLiteral("1")).flag();
inline const Option checkDateFormat =
    UserOption(kGeneral, QStringLiteral("Dátumformátum vizsgálat induláskor"), QStringLiteral("1")).flag();
inline const Option checkAccents =
    UserOption(kGeneral, QStringLiteral("Ékezet vizsgálat induláskor"), QStringLiteral("1")).flag();
inline const Option backgroundPicture = UserOption(kGeneral, QStringLiteral("Háttérkép"), {});
inline const Option updateCheck =
    UserOption(kGeneral, QStringLiteral("Frissítések keresése"), QStringLiteral("1")).flag();
inline const Option remoteNotices =
    UserOption(kRemoteNotices, QStringLiteral("Rendszeruzenetek engedelyezese"), QStringLiteral("1")).flag();
// The login name proposed by the login window; written with the name as typed.
inline const Option lastUser =
    UserOption(kGeneral, QStringLiteral("Legutolsó felhasználó"), QStringLiteral("Rendszergazda"));
// The company preselected in the company choice; written after a successful choice.
inline const Option lastCompany = UserOption(kGeneral, QStringLiteral("Legutolsó cég"), QStringLiteral("0"));
// The folder of the last spreadsheet export; empty: the user's home folder.
inline const Option xlsPath = UserOption(kGeneral, QStringLiteral("XLS path"), {});
// The folder PDF files were last saved in.
inline const Option pdfPath = UserOption(kGeneral, QStringLiteral("PDF path"), QStringLiteral("C:\\"));

// The cash report's choices, remembered from its dialog.
inline const Option cashReportAutomatic =
    UserOption(kPrinting, QStringLiteral("Pénztárjelentés automatikus címletezés"), QStringLiteral("0"))
        .flag();
inline const Option cashReportWithoutDenominations =
    UserOption(kPrinting, QStringLiteral("Pénztárjelentés címletezés nélkül"), QStringLiteral("0")).flag();
inline const Option cashReportRowLines =
    UserOption(kPrinting, QStringLiteral("Pénztárjelentés_rácsozás"), QStringLiteral("0")).flag();
inline const Option cashReportShading =
    UserOption(kPrinting, QStringLiteral("Pénztárjelentés_satírozás"), QStringLiteral("1")).flag();
inline const Option cashReportWithDocuments =
    UserOption(kPrinting, QStringLiteral("Pénztárjelentés bizonylatszámmal"), QStringLiteral("1")).flag();
// The voucher list's choices, remembered from its dialog ("E" simple, "R" detailed).
inline const Option voucherListType =
    UserOption(kPrinting, QStringLiteral("Bizonylatnyomtatás_tipus"), QStringLiteral("E"))
        .choice({{QStringLiteral("E"), QStringLiteral("Egyszerű")},
                 {QStringLiteral("R"), QStringLiteral("Részletes")}});
inline const Option voucherListDate =
    UserOption(kPrinting, QStringLiteral("Bizonylatnyomtatás_dátum"), QStringLiteral("1")).flag();
inline const Option voucherListRowLines =
    UserOption(kPrinting, QStringLiteral("Bizonylatnyomtatás_rácsozás"), QStringLiteral("0")).flag();
inline const Option voucherListShading =
    UserOption(kPrinting, QStringLiteral("Bizonylatnyomtatás_satírozás"), QStringLiteral("1")).flag();

// The online services. The addresses and the signing key are machine-wide, so only whoever
// installs the program may point it elsewhere; the tests serve their pages from 127.0.0.1.
inline const QString kInternet = QStringLiteral("Internet");
// Where the central bank's exchange-rate table is read from (scheme, host and port).
inline const Option ratePageSite =
    MachineOption(QStringLiteral("MNB árfolyamok webcíme"), QStringLiteral("https://www.mnb.hu"))
        .inSection(kInternet);
// The vendor's site holding the update folder with its index and installers.
inline const Option updateFolderSite =
    MachineOption(QStringLiteral("Frissítések webcíme"), QStringLiteral("https://www.kalveriont.hu"))
        .inSection(kInternet);
// The vendor's site with the update page offered when the program cannot update itself.
inline const Option updatePageSite =
    MachineOption(QStringLiteral("Frissítési oldal webcíme"), QStringLiteral("https://www.kalveriont.hu"))
        .inSection(kInternet);
// The vendor's Ed25519 public key (base64) that every installer's signature must match.
inline const Option updateSigningKey =
    MachineOption(QStringLiteral("Frissítések aláíró kulcsa"),
                  QStringLiteral("L+6MywmkOOXkuThxAzTiHOvKa6theWiRc5SIRFBygfs="))
        .inSection(kInternet);
// The folder the exchange-rate page and installers are downloaded into; empty: the user's
// cache folder (the program's own folder is not writable once installed).
inline const Option downloadFolder =
    UserOption(QStringLiteral("ArfolyamImport"), QStringLiteral("Mentés helye"), {});
// The day (counted from 1899-12-30) the update check last ran at start-up.
inline const Option lastUpdateTry =
    UserOption(kGeneral, QStringLiteral("LastTryConnectToKalveriont"), QStringLiteral("0"));

// Per-company values kept by the program.
// "1": the first-use notice is shown on the main window.
inline const Option firstUseNotice =
    CompanyOption(QStringLiteral("Elso indulas figyelmeztetes"), QStringLiteral("1")).flag();

// "1": the exchange rates of this company are downloaded whenever the program starts.
inline SettingKey automaticRateDownload(int companyId)
{
    return {SettingScope::User, QStringLiteral("ArfolyamImport"),
            QStringLiteral("Automatikus arfolyam frissites CEG") + QString::number(companyId),
            QStringLiteral("0")};
}

} // namespace kasszel::settingkeys
