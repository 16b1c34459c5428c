#pragma once

#include "context/runtimecontext.h"
#include "settings/settingkeys.h"

#include <QDir>
#include <QFileInfo>

// The backup options of the settings window, with their defaults; the folders default to
// places under the program folder, so they are made from the run's context.
namespace kasszel::settingkeys {

// The program folder, where the backups go by default; an installed program's folder is not
// writable, so the user's home folder takes its place.
inline QString BackupBaseFolder(const RuntimeContext& ctx)
{
    const QFileInfo program(ctx.programFolder);
    return !ctx.programFolder.isEmpty() && program.isDir() && program.isWritable() ? ctx.programFolder
                                                                                   : QDir::homePath();
}

// The folder the backup and restore dialogs offer; each dialog writes the chosen one back.
inline SettingKey backupFolder(const RuntimeContext& ctx)
{
    return {SettingScope::User, kGeneral, QStringLiteral("Mentés path"), BackupBaseFolder(ctx)};
}
// The folder of the automatic backups: the stored one, or a relative one (the default) inside
// the base folder.
inline QString AutomaticBackupFolderPath(const QString& stored, const RuntimeContext& ctx)
{
    return QDir::cleanPath(QDir(BackupBaseFolder(ctx)).filePath(stored.trimmed()));
}
inline QString AutomaticBackupFolderPath(const RuntimeContext& ctx)
{
    return AutomaticBackupFolderPath(ctx.settings->read(automaticBackupPath), ctx);
}
// The option with the folder it stands for when nothing is stored.
inline SettingKey automaticBackupFolder(const RuntimeContext& ctx)
{
    SettingKey key = automaticBackupPath;
    key.defaultValue = AutomaticBackupFolderPath(automaticBackupPath.defaultValue, ctx);
    return key;
}
// automaticBackupMode, automaticBackupFiles and backupReminderDays are in the table
// (settings/settingkeys.h).

} // namespace kasszel::settingkeys
