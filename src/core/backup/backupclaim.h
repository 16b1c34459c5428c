#pragma once

#include "db/database.h"

#include <QDate>
#include <QDateTime>

namespace kasszel {

// The system database's record of each company's automatic backup of the day (AUTOMENTESEK):
// every workstation that leaves a company may write it, so the first one to leave after the
// day's work takes the day, and the others see it taken. All of them throw DbError.

// A claim not finished in this time is taken over: its workstation stopped while writing.
inline constexpr int kAutomaticBackupClaimHours = 3;

// Takes the company's day for `computer`: true when no workstation has written the day's
// backup or is writing it now.
bool ClaimAutomaticBackup(Database& systemDb, int companyId, const QDate& day, const QString& computer,
                          const QDateTime& now = QDateTime::currentDateTime());
// The day's backup was written by `computer` (taken before or not: a backup at every exit
// records itself too).
void FinishAutomaticBackup(Database& systemDb, int companyId, const QDate& day, const QString& computer,
                           const QDateTime& now = QDateTime::currentDateTime());
// A failed backup gives the day back, so that the next workstation to leave tries again.
void ReleaseAutomaticBackup(Database& systemDb, int companyId, const QDate& day, const QString& computer);

} // namespace kasszel
