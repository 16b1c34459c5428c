#pragma once

#include "common/vouchertype.h"

#include <QList>
#include <QString>

// The function codes a JOGOSULTSAGOK row can deny, with where each one sits in the permission
// editor. This table is the only list of codes: the editor builds its boxes from it and the
// checks use its constants, so a new right is added here once.
namespace kasszel {

namespace permcodes {
inline const QString companyEntry = QStringLiteral("CEG_BELEPES");
inline const QString passwordChange = QStringLiteral("JELSZO_MODOSITAS"); // stored with CEGID 0
inline const QString journal = QStringLiteral("KASSZEL_BELEP");
inline const QString periodClosing = QStringLiteral("KASSZEL_ZARASKEZELES");
inline const QString voucherHistory = QStringLiteral("KASSZEL_TORTENET");
inline const QString voucherListPrint = QStringLiteral("KASSZELLISTA_NYOMTATAS");
inline const QString cashReport = QStringLiteral("KASSZEL_JELENTESNYOMTATAS");
inline const QString monthlyAverage = QStringLiteral("KASSZELATLAG_NYOMTATAS");
inline const QString balanceOverview = QStringLiteral("EGYENLEG_KIMUTATAS");
inline const QString turnoverSummary = QStringLiteral("FORGALOM_OSSZESITO");
inline const QString charts = QStringLiteral("GRAFIKON_BELEP");
inline const QString settingsHandling = QStringLiteral("BEALLIT_KEZELES");
inline const QString settingsCompanyAddress = QStringLiteral("BEALLIT_CEGESCIMADATOK");
inline const QString settingsGeneral = QStringLiteral("BEALLIT_ALTALANOS");
inline const QString settingsColours = QStringLiteral("BEALLIT_SZINEK");
inline const QString settingsPrinter = QStringLiteral("BEALLIT_NYOMTATO");
inline const QString settingsVoucher = QStringLiteral("BEALLIT_BIZONYLAT");
inline const QString ownView = QStringLiteral("USER_OWNVIEW");
inline const QString ownEdit = QStringLiteral("USER_OWNEDIT");
inline const QString ownDelete = QStringLiteral("USER_OWNDELETE");

// Stems completed by a voucher type letter ('B' receipt, 'K' payment): see TypedPermissionCode.
inline const QString newVoucher = QStringLiteral("KASSZEL_UJ");
inline const QString modifyVoucher = QStringLiteral("KASSZEL_MODOSITAS");
inline const QString deleteVoucher = QStringLiteral("KASSZEL_TOROL");
inline const QString printVoucher = QStringLiteral("KASSZELBIZONYLAT_NYOMTATAS");
inline const QString importVouchers = QStringLiteral("KASSZEL_FOGADAS");

// Suffixes after an upper-case master table name: see MasterDataPermissionCode.
inline const QString suffixNew = QStringLiteral("_UJ");
inline const QString suffixModify = QStringLiteral("_MODOSIT");
inline const QString suffixDelete = QStringLiteral("_TOROL");
inline const QString suffixExcelExport = QStringLiteral("_EXCELEXPORT");
inline const QString suffixExcelImport = QStringLiteral("_EXCELIMPORT");

// "ARFOLYAM_UJ": the rate master table's new-row right, also asked when a voucher or a download
// adds a rate.
inline const QString newRate = QStringLiteral("ARFOLYAM_UJ");

// The kind of the cash-register denial; the full code is the kind, "|" and the register ID.
inline const QString deniedRegisterKind = QStringLiteral("TILTOTT_PENZTARID");
} // namespace permcodes

// "KASSZEL_UJ" + receipt -> "KASSZEL_UJB".
QString TypedPermissionCode(const QString& stem, VoucherType voucherType);
// "UGYFEL" + "_TOROL" -> "UGYFEL_TOROL".
QString MasterDataPermissionCode(const QString& table, const QString& suffix);
// 3 -> "TILTOTT_PENZTARID|3".
QString RegisterPermissionCode(int registerId);
// The part of a code before its first "|", in upper case; empty when there is no "|".
QString PermissionCodeKind(const QString& code);

// One check box of the permission editor.
struct PermissionCodeInfo {
    QString code;
    QString page;    // editor page caption without the "&" marker; empty above the pages
    QString group;   // group box caption
    QString caption; // check box caption, or the grid row of the voucher functions
    QString column;  // "Bevétel" / "Kiadás" in the voucher functions grid, else empty
};

// Every code the permission editor shows, in the editor's order (which is also the order the
// rows are written in). JELSZO_MODOSITAS is not among them: the account window edits it.
const QList<PermissionCodeInfo>& EditorPermissionCodes();
// The entry of a code (exact match), or nullptr for a code the editor does not show.
const PermissionCodeInfo* FindEditorPermissionCode(const QString& code);

} // namespace kasszel
