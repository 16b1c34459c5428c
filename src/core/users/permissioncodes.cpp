/*
 * Builds permission codes from their parts and holds the permission editor's table of boxes. The
 * code helpers only concatenate text: a stem and a voucher type letter, an upper-cased table name
 * and a suffix, or the register kind, '|' and an ID. buildTable fills the table once, on the first
 * call to EditorPermissionCodes, and FindEditorPermissionCode searches that same table.
 */
#include "permissioncodes.h"

#include "common/texthelpers.h"

namespace kasszel {

QString TypedPermissionCode(const QString& stem, VoucherType voucherType)
{
    return stem + VoucherTypeLetter(voucherType);
}

QString MasterDataPermissionCode(const QString& table, const QString& suffix)
{
    // Only the table name is upper-cased and the suffix is used as given, so callers pass the
    // upper-case permcodes suffixes: "ugyfel" + "_TOROL" gives "UGYFEL_TOROL".
    return table.toUpper() + suffix;
}

QString RegisterPermissionCode(int registerId)
{
    // The ID is written as plain decimal with no padding. The editor's load relies on this when it
    // compares QString::number of each register ID with the text after '|'.
    return permcodes::deniedRegisterKind + QLatin1Char('|') + QString::number(registerId);
}

QString PermissionCodeKind(const QString& code)
{
    // Upper-casing lets a kind stored in any letter case be compared with the constant:
    // "tiltott_penztarid|3" gives "TILTOTT_PENZTARID".
    return TextBefore(code, QLatin1Char('|')).toUpper();
}

namespace {

// The order of the entries is the editor's order and also the order save writes the rows in,
// because save walks this list. Each entry is {code, page, group, caption, column}, and the first
// one has no page because it sits above the pages.
QList<PermissionCodeInfo> buildTable()
{
    using namespace permcodes;
    const QString mainPage = QStringLiteral("Főbb funkciók [ Alt+F ]");
    const QString masterPage = QStringLiteral("Törzsadatok, beállítások [ Alt+B ]");
    const QString receipt = QStringLiteral("Bevétel");
    const QString payment = QStringLiteral("Kiadás");
    const QString cashbook = QStringLiteral("Kasszel funkciók");
    const QString lists = QStringLiteral("Listák, kimutatások");

    QList<PermissionCodeInfo> t;
    t.append(
        {companyEntry, {}, QStringLiteral("Cég kiválasztása"), QStringLiteral("Belépés engedélyezve"), {}});

    // Each voucher stem gives two entries that share one grid row caption: the receipt code under
    // "Bevétel" and the payment code under "Kiadás". The five stems therefore make ten codes.
    const struct {
        const QString& stem;
        const char* row;
    } voucherRows[] = {
        {newVoucher, "Új pénztárbizonylat"},
        {modifyVoucher, "Módosítás"},
        {deleteVoucher, "Törlés / Rontás (szigorú üzemmódban)"},
        {printVoucher, "Pénztárbizonylat nyomtatása"},
        {importVouchers, "Adatok importálása Excel fájlból"},
    };
    for (const auto& r : voucherRows) {
        // The row captions contain accented letters, so they are decoded as UTF-8 and not as
        // Latin-1.
        const QString row = QString::fromUtf8(r.row);
        t.append({TypedPermissionCode(r.stem, VoucherType::Receipt), mainPage, cashbook, row, receipt});
        t.append({TypedPermissionCode(r.stem, VoucherType::Payment), mainPage, cashbook, row, payment});
    }
    t.append({journal, mainPage, cashbook, QStringLiteral("Kasszel áttekintése"), {}});
    t.append({periodClosing, mainPage, cashbook, QStringLiteral("Időszak zárása / feloldása"), {}});
    t.append({voucherHistory, mainPage, cashbook, QStringLiteral("Tételek története"), {}});

    t.append({charts, mainPage, lists, QStringLiteral("Grafikonos kimutatások"), {}});
    t.append(
        {voucherListPrint, mainPage, lists, QStringLiteral("Bizonylat lista nyomtatása, exportálása"), {}});
    t.append({cashReport, mainPage, lists, QStringLiteral("Időszaki/napi pénztárjelentés"), {}});
    t.append({turnoverSummary, mainPage, lists, QStringLiteral("Pénztár forgalom összesítő"), {}});
    t.append({balanceOverview, mainPage, lists, QStringLiteral("Pénztár egyenlegek áttekintése"), {}});
    t.append({monthlyAverage, mainPage, lists, QStringLiteral("Napi záró egyenlegek havi átlaga"), {}});

    const QString registers = QStringLiteral("Pénztárak");
    // The register table has only new, modify and delete rights, with no Excel rights:
    // PENZTARAK_UJ, PENZTARAK_MODOSIT and PENZTARAK_TOROL.
    t.append({MasterDataPermissionCode(QStringLiteral("PENZTARAK"), suffixNew),
              masterPage,
              registers,
              QStringLiteral("Új pénztár rögzítése"),
              {}});
    t.append({MasterDataPermissionCode(QStringLiteral("PENZTARAK"), suffixModify),
              masterPage,
              registers,
              QStringLiteral("Pénztár módosítása"),
              {}});
    t.append({MasterDataPermissionCode(QStringLiteral("PENZTARAK"), suffixDelete),
              masterPage,
              registers,
              QStringLiteral("Pénztár törlése"),
              {}});

    const QString newItem = QStringLiteral("Új tétel rögzítése");
    const QString modifyItem = QStringLiteral("Tétel módosítása");
    const QString deleteItem = QStringLiteral("Tétel törlése");
    const QString rates = QStringLiteral("Árfolyamok");
    // newRate is the same text that MasterDataPermissionCode("ARFOLYAM", suffixNew) would build,
    // "ARFOLYAM_UJ". The rate table's other two codes are built.
    t.append({newRate, masterPage, rates, newItem, {}});
    t.append({MasterDataPermissionCode(QStringLiteral("ARFOLYAM"), suffixModify),
              masterPage,
              rates,
              modifyItem,
              {}});
    t.append({MasterDataPermissionCode(QStringLiteral("ARFOLYAM"), suffixDelete),
              masterPage,
              rates,
              deleteItem,
              {}});

    // Each of the three tables gives five codes in a fixed order: new, modify, delete, Excel
    // export and Excel import. UGYFEL, for example, runs from UGYFEL_UJ to UGYFEL_EXCELIMPORT.
    const struct {
        const char* table;
        const char* group;
    } masterTables[] = {
        {"UGYFEL", "Törzsadat (név)"},
        {"JOGCIM", "Törzsadat (jogcím)"},
        {"SZOVEGTORZS", "Törzsadat (szöveg)"},
    };
    for (const auto& m : masterTables) {
        // Table names are plain ASCII, so Latin-1 is enough for them; the group captions are
        // decoded as UTF-8 for their accents.
        const QString table = QString::fromLatin1(m.table);
        const QString group = QString::fromUtf8(m.group);
        t.append({MasterDataPermissionCode(table, suffixNew), masterPage, group, newItem, {}});
        t.append({MasterDataPermissionCode(table, suffixModify), masterPage, group, modifyItem, {}});
        t.append({MasterDataPermissionCode(table, suffixDelete), masterPage, group, deleteItem, {}});
        t.append({MasterDataPermissionCode(table, suffixExcelExport),
                  masterPage,
                  group,
                  QStringLiteral("Excel-be mentés"),
                  {}});
        t.append({MasterDataPermissionCode(table, suffixExcelImport),
                  masterPage,
                  group,
                  QStringLiteral("Excel import"),
                  {}});
    }

    const QString settings = QStringLiteral("Beállítások");
    t.append(
        {settingsCompanyAddress, masterPage, settings, QStringLiteral("Céges címadatok beállítása"), {}});
    t.append({settingsGeneral, masterPage, settings, QStringLiteral("Általános beállítások"), {}});
    t.append({settingsVoucher, masterPage, settings, QStringLiteral("Bizonylat beállításai"), {}});
    t.append({settingsHandling, masterPage, settings, QStringLiteral("Kezelési beállítások"), {}});
    t.append({settingsPrinter, masterPage, settings, QStringLiteral("Nyomtató beállítások"), {}});
    t.append({settingsColours, masterPage, settings, QStringLiteral("Színek testre szabása"), {}});

    const QString other = QStringLiteral("Egyéb");
    t.append({ownView,
              masterPage,
              other,
              QStringLiteral("Felhasználó más felhasználó bizonylatát is megtekintheti"),
              {}});
    t.append({ownEdit,
              masterPage,
              other,
              QStringLiteral("Felhasználó más felhasználó bizonylatát is módosíthatja"),
              {}});
    t.append({ownDelete,
              masterPage,
              other,
              QStringLiteral("Felhasználó más felhasználó bizonylatát is törölheti"),
              {}});
    // The table ends with 50 entries: 1 + 10 + 3 + 6 + 3 + 3 + 15 + 6 + 3.
    return t;
}

} // namespace

const QList<PermissionCodeInfo>& EditorPermissionCodes()
{
    // A function-local static is built once on the first call and initialised thread-safely. The
    // pointers that FindEditorPermissionCode returns into it stay valid for the rest of the run.
    static const QList<PermissionCodeInfo> table = buildTable();
    return table;
}

const PermissionCodeInfo* FindEditorPermissionCode(const QString& code)
{
    // The scan is linear, exact and case-sensitive, and the first matching entry is returned.
    for (const PermissionCodeInfo& info : EditorPermissionCodes()) {
        if (info.code == code) {
            return &info;
        }
    }
    return nullptr;
}

} // namespace kasszel
