#include "help.h"

#include "context/runtimecontext.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace kasszel {

QString HelpFolder(const RuntimeContext& ctx)
{
    const QString program = ctx.programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : ctx.programFolder;
    return QDir(program).filePath(QStringLiteral("help"));
}

void OpenHelpTopic(const RuntimeContext& ctx, const QString& topic)
{
    const QString page = QDir(HelpFolder(ctx)).filePath(topic);
    if (!QFileInfo(page).isFile()) {
        if (ctx.messages) {
            ctx.messages->showWarning(
                QStringLiteral("A súgó nem található!\r\n(%1)").arg(QDir::toNativeSeparators(page)));
        }
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(page));
}

} // namespace kasszel
