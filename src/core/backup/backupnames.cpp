#include "backupnames.h"

#include "common/filehelpers.h"

namespace kasszel {

namespace {
QString namePart(const QString& companyName)
{
    return CleanFileName(companyName.left(50));
}
} // namespace

QString ManualBackupFileName(const QString& companyName)
{
    return QStringLiteral("mentés_kv_kasszel_") + namePart(companyName) + QStringLiteral(".grm");
}

QString SystemCompanyFileName(const QString& companyName, const QDate& day)
{
    return QStringLiteral("mentés_kv_kasszel_") + namePart(companyName) + QLatin1Char('_') + DateDigits(day) +
           QStringLiteral(".grm");
}

QString AutomaticBackupFileName(const QString& companyName, const QDate& day)
{
    return QStringLiteral("automata_mentés_kv_kasszel_") + namePart(companyName) + QLatin1Char('_') +
           DateDigits(day) + QStringLiteral(".grm");
}

} // namespace kasszel
