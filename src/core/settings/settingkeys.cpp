/*
 * Collects every option into one ordered registry and answers lookups on it: OptionsOfPage filters
 * the registry by page, and FindOption resolves a name to a single option. The registry is a
 * function-local static built on the first call, so each lookup walks the same list in the order
 * written below, and a page lists its options in that order. BackupReminderChoices supplies the
 * day list of the backup reminder option.
 */
#include "settingkeys.h"

namespace kasszel {

namespace settingkeys {
// Returns 32 choices: "0" labelled as off, then "1" through "31", each labelled with its own
// number of days, e.g. "7" gives "7 naponta".
QList<OptionChoice> BackupReminderChoices()
{
    QList<OptionChoice> choices{{QStringLiteral("0"), QStringLiteral("Kikapcsolva")}};
    for (int days = 1; days <= 31; ++days) {
        choices.append({QString::number(days), QString::number(days) + QStringLiteral(" naponta")});
    }
    return choices;
}
} // namespace settingkeys

// A new option is declared in settingkeys.h and listed here, where its page puts it.
const QList<const Option*>& AllOptions()
{
    using namespace settingkeys;
    // Built once, on the first call; it holds pointers to the inline constants of settingkeys.h,
    // which have static storage and outlive every caller of this list.
    static const QList<const Option*> all{
        &companyCountry,
        &companyPostcode,
        &companyCity,
        &companyAddress,
        &companyTaxNumber,
        &listLine1,
        &listLine2,
        &printRecorder,
        &autoMasterData,
        &recordRates,
        &printRates,
        &printer,
        &tray,
        &pdfEmbedFonts,
        &duplex,
        &listTopMargin,
        &listBottomMargin,
        &listFont,
        &colourListBrush,
        &gridFontSize,
        &colourAttention,
        &colourClosed,
        &colourVoided,
        &colourCurrentRow,
        &navigation,
        &initialPeriod,
        &backupReminderDays,
        &automaticBackupMode,
        &automaticBackupFiles,
        &automaticBackupPath,
        &askOnExit,
        &filterBeforeLists,
        &dateOffer,
        &warnOtherYear,
        &threeLineLayout,
        &lookupMode,
        &printPreview,
        &continuousRecording,
        &continuousMessage,
        &printQuestion,
        &mouseWheelRoutingCheck,
        &paperType,
        &vouchersPerSheet,
        &receiptCopies,
        &paymentCopies,
        &institutionFormat,
        &voucherFont,
        &receiptColour,
        &paymentColour,
        &chartKind,
        &chartBreakdown,
        &chartQuickFilter,
        &chartComparedYears,
        &chartThreeD,
        &chartMarkType,
        &chartColour3YearsBack,
        &chartColour2YearsBack,
        &chartColour1YearBack,
        &chartColourYear,
        &chartMarks3YearsBack,
        &chartMarks2YearsBack,
        &chartMarks1YearBack,
        &chartMarksYear,
        &chartStyle,
        &chartColourEachPoint,
        &chartPictureFolder,
        &chartPrintWhite,
        &chartPrintCopies,
        &chartPrintMarginLeft,
        &chartPrintMarginRight,
        &chartPrintMarginTop,
        &chartPrintMarginBottom,
        &chartPrintLandscape,
        &chartPrintCentred,
        &programFolder,
        &sqlUser,
        &sqlPassword,
        &oldSqlPassword,
        &builtInPassword,
        &legacyPassword,
        &dataSource,
        &sslMode,
        &sslRootCert,
        &dataFolder,
        &systemDatabasesSeen,
        &vendorWebsite,
        &checkResolution,
        &checkDpi,
        &checkDateFormat,
        &checkAccents,
        &backgroundPicture,
        &updateCheck,
        &remoteNotices,
        &cashReportAutomatic,
        &cashReportWithoutDenominations,
        &cashReportRowLines,
        &cashReportShading,
        &cashReportWithDocuments,
        &voucherListType,
        &voucherListDate,
        &voucherListRowLines,
        &voucherListShading,
        &ratePageSite,
        &updateFolderSite,
        &updatePageSite,
        &updateSigningKey,
        &downloadFolder,
        &lastUpdateTry,
        &lastUser,
        &lastCompany,
        &pdfPath,
        &xlsPath,
        &firstUseNotice,
    };
    return all;
}

// Keeps the registry's order, so the settings page sees its options as listed above; a page no
// option names gives an empty list.
QList<const Option*> OptionsOfPage(OptionPage page)
{
    QList<const Option*> options;
    for (const Option* o : AllOptions()) {
        if (o->page == page) {
            options.append(o);
        }
    }
    return options;
}

// A match on the qualified name returns at once. A match on the bare key is only remembered,
// because several options may share a key.
const Option* FindOption(const QString& name)
{
    // The one key match seen so far; stays nullptr when nothing matches, which is then the result.
    const Option* found = nullptr;
    for (const Option* o : AllOptions()) {
        if (o->qualifiedName() == name) {
            return o;
        }
        if (o->key == name) {
            // Two options sharing the looked-up key make the bare name ambiguous, so nullptr is
            // returned rather than either option.
            if (found) {
                return nullptr;
            }
            found = o;
        }
    }
    return found;
}

} // namespace kasszel
