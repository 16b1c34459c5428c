#pragma once

#include <QString>
#include <QStringList>

namespace kasszel {

struct RuntimeContext;

// Help pages are HTML files in the program's "help" folder, one per window, opened in the
// browser. A topic is a page's file name, optionally with an anchor ("page.htm#part").
namespace helptopics {
inline const QString contents = QStringLiteral("index.htm");
inline const QString mainWindow = QStringLiteral("fokepernyo.htm");
inline const QString login = QStringLiteral("bejelentkezes.htm");
inline const QString about = QStringLiteral("nevjegy.htm");
inline const QString userList = QStringLiteral("felhasznalok.htm");
inline const QString userEdit = QStringLiteral("felhasznalok_rogzites.htm");
inline const QString companyEdit = QStringLiteral("cegek_rogzites.htm");
inline const QString voucherEditor = QStringLiteral("kasszel_rogzites.htm");
inline const QString journal = QStringLiteral("kasszel.htm");
inline const QString filter = QStringLiteral("altalanos_kezeles.htm#szűrés");
inline const QString closing = QStringLiteral("kasszel_zaras.htm");
inline const QString exchangeRate = QStringLiteral("torzsadat_arfolyam.htm");
inline const QString companyList = QStringLiteral("cegek.htm");
inline const QString permissions = QStringLiteral("felhasznalok_jogosultsag.htm");
inline const QString masterData = QStringLiteral("torzsadatok.htm");
inline const QString registerRecord = QStringLiteral("torzsadat_penztarak.htm");
inline const QString partnerRecord = QStringLiteral("torzsadat_partnerek.htm");
inline const QString titleRecord = QStringLiteral("torzsadat_jogcimek.htm");
inline const QString textRecord = QStringLiteral("torzsadat_szovegtorzs.htm");
inline const QString preview = QStringLiteral("nyomtatasielokep.htm");
inline const QString previewSettings = QStringLiteral("nyomtatasielokep_beallitasok.htm");
inline const QString voucherPrint = QStringLiteral("kasszel_nyomtatas.htm");
inline const QString charts = QStringLiteral("grafikonkimut.htm");
inline const QString chartPrint = QStringLiteral("grafikonkimutnyomt.htm");
inline const QString cashReport = QStringLiteral("penztarjelentes.htm");
inline const QString voucherListPrint = QStringLiteral("bizonylatlista_nyomtatas.htm");
inline const QString balanceOverview = QStringLiteral("egyenleg.htm");
inline const QString balancePrint = QStringLiteral("egyenleg_nyomtatas.htm");
inline const QString turnoverSummary = QStringLiteral("kimutforgalom.htm");
inline const QString turnoverPrint = QStringLiteral("kimutforgalom_nyomtatas.htm");
inline const QString monthlyAverage = QStringLiteral("haviatlag.htm");
inline const QString voucherImport = QStringLiteral("adatimport.htm");
inline const QString masterImport = QStringLiteral("torzsadat_import.htm");
inline const QString history = QStringLiteral("tortenet.htm");

// Every topic the windows open.
QStringList all();
} // namespace helptopics

// The folders searched for help pages, in order: "help" beside the program, then the shared
// data folder of an installed program ("../share/kasszel/help" from the program).
QStringList HelpFolders(const RuntimeContext& ctx);

// The page of `topic` (its anchor left off) in the first of `folders` that holds it; empty
// when none does.
QString FindHelpPage(const QString& topic, const QStringList& folders);

// Opens the page at its anchor; a missing page is reported with a warning.
void OpenHelpTopic(const RuntimeContext& ctx, const QString& topic);

} // namespace kasszel
