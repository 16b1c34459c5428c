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
// 0 "Kikapcsolva", 1 "Napi egyszer", 2 "Minden kilépéskor".
inline const SettingKey automaticBackupMode{SettingScope::User, kGeneral,
                                            QStringLiteral("Automatamentés programból"), QStringLiteral("1")};
inline SettingKey automaticBackupFolder(const RuntimeContext& ctx)
{
    return {SettingScope::User, kGeneral, QStringLiteral("Automatamentés útvonal"),
            QDir(BackupBaseFolder(ctx)).filePath(QStringLiteral("Automatikus mentés"))};
}
// Automatic files kept per company; 0 keeps all.
inline const SettingKey automaticBackupFiles{
    SettingScope::User, kGeneral, QStringLiteral("Automatamentés max fájlok"), QStringLiteral("5")};
// Days after which leaving the program reminds of a backup; 0 or less switches it off.
inline const SettingKey backupReminderDays{SettingScope::User, kGeneral,
                                           QStringLiteral("Mentés figyelmeztetés nap"), QStringLiteral("7")};

} // namespace kasszel::settingkeys
