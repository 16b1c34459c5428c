/*
 * Finds and opens the HTML help pages. A topic names a page file, optionally followed by '#' and
 * an anchor. FindHelpPage drops the anchor and returns the first folder from HelpFolders that
 * holds the file. OpenHelpTopic then opens that file as a local URL, with the anchor put back as
 * its fragment. When no folder holds the page, a warning shows the path the page would have in the
 * first folder; helptopics::all gathers the fixed topics together with each settings page's topic.
 */
#include "help.h"

#include "context/runtimecontext.h"
#include "settingspages/settingspages.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace kasszel {

QStringList helptopics::all()
{
    QStringList topics{contents,        mainWindow,       login,           about,        userList,
                       userEdit,        companyEdit,      voucherEditor,   journal,      filter,
                       closing,         exchangeRate,     companyList,     permissions,  masterData,
                       registerRecord,  partnerRecord,    titleRecord,     textRecord,   preview,
                       previewSettings, voucherPrint,     charts,          chartPrint,   kSettingsHelpTopic,
                       cashReport,      voucherListPrint, balanceOverview, balancePrint, turnoverSummary,
                       turnoverPrint,   monthlyAverage,   voucherImport,   masterImport, history};
    // The settings window's categories each have a page of their own.
    for (const SettingsPageInfo& page : SettingsPages()) {
        topics.append(page.helpTopic);
    }
    return topics;
}

QStringList HelpFolders(const RuntimeContext& ctx)
{
    // An empty program folder in the context falls back to the executable's own directory.
    const QDir program(ctx.programFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                                   : ctx.programFolder);
    // cleanPath resolves the "..", so a program in /opt/k/bin gives /opt/k/bin/help and then
    // /opt/k/share/kasszel/help.
    return {program.filePath(QStringLiteral("help")),
            QDir::cleanPath(program.filePath(QStringLiteral("../share/kasszel/help")))};
}

QString FindHelpPage(const QString& topic, const QStringList& folders)
{
    // section(…, 0, 0) keeps the text before the first '#': "page.htm#part" gives "page.htm", a
    // topic without '#' stays whole, and "#part" alone gives an empty name.
    const QString file = topic.section(QLatin1Char('#'), 0, 0);
    if (file.isEmpty()) {
        return {};
    }
    // The folders are tried in the order given, so a page beside the program wins over the
    // installed one.
    for (const QString& folder : folders) {
        const QString page = QDir(folder).filePath(file);
        if (QFileInfo(page).isFile()) {
            return page;
        }
    }
    return {};
}

void OpenHelpTopic(const RuntimeContext& ctx, const QString& topic)
{
    const QStringList folders = HelpFolders(ctx);
    const QString page = FindHelpPage(topic, folders);
    if (page.isEmpty()) {
        // Without a message sink, a missing page is passed over with no notice.
        if (ctx.messages) {
            ctx.messages->showWarning(
                QStringLiteral("A súgó nem található!\r\n(%1)")
                    .arg(QDir::toNativeSeparators(
                        QDir(folders.first()).filePath(topic.section(QLatin1Char('#'), 0, 0)))));
        }
        return;
    }
    QUrl url = QUrl::fromLocalFile(page);
    // section(…, 1) keeps everything after the first '#', including any later '#' characters;
    // without a '#' it is empty and no fragment is set.
    const QString anchor = topic.section(QLatin1Char('#'), 1);
    if (!anchor.isEmpty()) {
        url.setFragment(anchor);
    }
    QDesktopServices::openUrl(url);
}

} // namespace kasszel
