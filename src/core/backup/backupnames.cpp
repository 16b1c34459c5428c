/*
 * Builds the file names the backups are proposed under. Each name is a fixed prefix, the company's
 * name cut to 50 characters and passed through CleanFileName, an optional day part from
 * DateDigits, and ".grm". FreeSystemCompanyFileName builds on SystemCompanyFileName and picks the
 * first numbered variant that the caller's list does not hold.
 */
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
    // "Kis Üzlet Bt." must not give "…Bt..grm": the name's own closing points and blanks go.
    QString name = namePart(companyName);
    // Chops one character per turn, so "Bt. ." loses all three trailing characters; a name made
    // only of points and blanks ends empty and gives "mentés_kv_kasszel_.grm".
    while (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' '))) {
        name.chop(1);
    }
    return QStringLiteral("mentés_kv_kasszel_") + name + QStringLiteral(".grm");
}

QString SystemCompanyFileName(const QString& companyName, const QDate& day)
{
    return QStringLiteral("mentés_kv_kasszel_") + namePart(companyName) + QLatin1Char('_') + DateDigits(day) +
           QStringLiteral(".grm");
}

QString FreeSystemCompanyFileName(const QString& companyName, const QDate& day, const QStringList& taken)
{
    const QString name = SystemCompanyFileName(companyName, day);
    // The stem is the name without its four-character ".grm", so the counter goes before the
    // extension: "…_DATE.grm" taken gives "…_DATE_2.grm", then "…_DATE_3.grm" while those are
    // taken too.
    const QString stem = name.chopped(4);
    QString candidate = name;
    // The comparison ignores case, so "X.GRM" in `taken` also blocks "x.grm"; n starts at 2
    // because the unnumbered name counts as the first.
    for (int n = 2; taken.contains(candidate, Qt::CaseInsensitive); ++n) {
        candidate = stem + QLatin1Char('_') + QString::number(n) + QStringLiteral(".grm");
    }
    return candidate;
}

QString AutomaticBackupFileName(const QString& companyName, const QDate& day)
{
    return QStringLiteral("automata_mentés_kv_kasszel_") + namePart(companyName) + QLatin1Char('_') +
           DateDigits(day) + QStringLiteral(".grm");
}

} // namespace kasszel
