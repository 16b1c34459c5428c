#pragma once

#include "companybackup.h"

#include <QDate>
#include <QStringList>

namespace kasszel {

// The automatic backup of a company when the user leaves the program or opens the company
// choice, on whichever workstation that is (the program writes backups itself, so the data may
// be on a server elsewhere): in the mode of "Automatamentés programból" (0 off, 1 once a day,
// 2 at every exit overwriting the day's file), into this workstation's "Automatamentés
// útvonal", keeping the newest "Automatamentés max fájlok" daily files. Once a day means once
// for the company: the first workstation to leave takes the day in the system database and the
// others leave it alone (a failed backup gives it back). Never shows anything; true when a
// backup was written.
bool RunAutomaticBackup(RuntimeContext& ctx, int companyId, const QDate& today = QDate::currentDate(),
                        const BackupProgress& progress = {});

// Keeps the newest `keep` daily automatic files of the company (today's counts as the first):
// older ones found among the past 365 days are deleted with their information files. Returns
// the deleted backup files. `keep` 0 keeps all.
QStringList RotateAutomaticBackups(const QString& folder, const QString& companyName, const QDate& today,
                                   int keep);

// The reminder when leaving the program: when the current company's last backup is
// "Mentés figyelmeztetés nap" days old or more (or it was never backed up), the administrator
// is asked whether to open the company list to make one, anyone else is told to ask the
// administrator; otherwise nothing.
struct BackupReminder {
    std::optional<Question> question; // the administrator's; Yes: he stays to make the backup
    QList<Notice> notices;            // anyone else's
};
BackupReminder RemindOfBackup(RuntimeContext& ctx, const QDate& today = QDate::currentDate());

// Says the reminder; true when the administrator answered Yes and stays.
inline bool AskReminder(const BackupReminder& reminder, MessageInterface& messages)
{
    TellNotices(reminder.notices, messages);
    return reminder.question && AskAll({*reminder.question}, messages);
}

} // namespace kasszel
