#include "backupclaim.h"

namespace kasszel {

namespace {
// Records older than this are of no use to anyone.
constexpr int kKeptDays = 400;
} // namespace

bool ClaimAutomaticBackup(Database& systemDb, int companyId, const QDate& day, const QString& computer,
                          const QDateTime& now)
{
    systemDb.exec(QStringLiteral("delete from automentesek where cegid = ? and nap < ?"),
                  {companyId, day.addDays(-kKeptDays)});
    try {
        // The unique key on (CEGID, NAP) lets exactly one workstation insert the day.
        systemDb.exec(QStringLiteral("insert into automentesek (cegid, nap, gep, idopont, kesz) "
                                     "values (?, ?, ?, ?, 'F')"),
                      {companyId, day, computer, now});
        return true;
    } catch (const DbError&) {
        // Taken already; or another failure, which the statement below meets as well.
    }
    return systemDb.execAffected(
               QStringLiteral("update automentesek set gep = ?, idopont = ? where cegid = ? "
                              "and nap = ? and kesz = 'F' and idopont < ?"),
               {computer, now, companyId, day, now.addSecs(-3600 * kAutomaticBackupClaimHours)}) == 1;
}

void FinishAutomaticBackup(Database& systemDb, int companyId, const QDate& day, const QString& computer,
                           const QDateTime& now)
{
    if (systemDb.execAffected(
            QStringLiteral(
                "update automentesek set gep = ?, idopont = ?, kesz = 'T' where cegid = ? and nap = ?"),
            {computer, now, companyId, day}) == 0) {
        systemDb.exec(QStringLiteral("insert into automentesek (cegid, nap, gep, idopont, kesz) "
                                     "values (?, ?, ?, ?, 'T')"),
                      {companyId, day, computer, now});
    }
}

void ReleaseAutomaticBackup(Database& systemDb, int companyId, const QDate& day, const QString& computer)
{
    systemDb.exec(
        QStringLiteral("delete from automentesek where cegid = ? and nap = ? and gep = ? and kesz = 'F'"),
        {companyId, day, computer});
}

} // namespace kasszel
