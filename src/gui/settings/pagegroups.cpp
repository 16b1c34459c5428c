/*
 * Lists, for each settings page, the groups of options it shows, with each group's title, its
 * second number and the options in display order. The options are the settingkeys objects taken by
 * address, so the groups refer to those objects rather than to copies. None and Chart have no
 * groups here and get an empty list.
 */
#include "pagegroups.h"

#include "settings/settingkeys.h"

namespace kasszel {

QList<PageGroup> PageGroups(OptionPage page)
{
    using namespace settingkeys;
    switch (page) {
    case OptionPage::CompanyAddress:
        return {{QStringLiteral("Cég címe és adószáma"),
                 0,
                 {&companyCountry, &companyPostcode, &companyCity, &companyAddress, &companyTaxNumber}},
                {QStringLiteral("Egyéb céges adatokra vonatkozó beállítások"),
                 0,
                 {&listLine1, &listLine2, &printRecorder}}};
    case OptionPage::General:
        return {{QStringLiteral("Egyéb beállítások"), 0, {&autoMasterData, &recordRates, &printRates}}};
    // The printer page has a single group with an empty title.
    case OptionPage::Printer:
        return {{QString(),
                 0,
                 {&printer, &tray, &duplex, &listTopMargin, &listBottomMargin, &listFont, &colourListBrush}}};
    case OptionPage::Colours:
        return {{QStringLiteral("Táblázatban használt színek és betűméret"),
                 0,
                 {&gridFontSize, &colourAttention, &colourClosed, &colourVoided, &colourCurrentRow}}};
    // Only the recording-screen group of this page has 1 as its second value; every other group in
    // this function has 0.
    case OptionPage::Handling:
        return {{QStringLiteral("ENTER billentyű használata"), 0, {&navigation}},
                {QStringLiteral("Egyéb"),
                 0,
                 {&initialPeriod, &backupReminderDays, &automaticBackupMode, &automaticBackupFiles,
                  &automaticBackupPath, &askOnExit, &filterBeforeLists}},
                {QStringLiteral("Bevétel-kiadás rögzítő képernyő"),
                 1,
                 {&dateOffer, &warnOtherYear, &threeLineLayout, &lookupMode, &printPreview,
                  &continuousRecording, &continuousMessage, &printQuestion}}};
    case OptionPage::Voucher:
        return {{QStringLiteral("Pénztárbizonylat nyomtatása"),
                 0,
                 {&paperType, &vouchersPerSheet, &receiptCopies, &paymentCopies, &institutionFormat,
                  &voucherFont}},
                {QStringLiteral("Pénztárbizonylat nyomtatási színei (gépre vonatkozó egyéni beállítás)"),
                 0,
                 {&receiptColour, &paymentColour}}};
    // These cases leave the switch and return the empty list below, as does any page value the
    // switch does not name.
    case OptionPage::None:
    case OptionPage::Chart: // the chart window's own
        break;
    }
    return {};
}

} // namespace kasszel
