/*
 * Builds and checks the names of the program's databases: the SQLite file of a name, the name
 * rule, the word messages use for a database, and a new company's database name.
 * ProposeCompanyDatabaseNames derives a base from the company name and raises a numeric suffix
 * past every name the CEGEK table of the system database lists, then past names the `held` check
 * reports. MakeCompanyDatabaseName supplies that check from the data source and keeps only the
 * fresh name.
 */
#include "databasenames.h"

#include "inspection.h"
#include "servermaintenance.h"
#include "systemschema.h"

#include <QDir>
#include <QRandomGenerator>

namespace kasszel {

QString DatabaseFilePath(const QString& folder, const QString& databaseName)
{
    return QDir(folder).filePath(databaseName + QStringLiteral(".sqlite"));
}

bool IsValidDatabaseName(const QString& databaseName)
{
    // An empty name fails the pattern, which needs at least one character.
    return databaseName.size() <= 63 && IsPlainIdentifier(databaseName);
}

QString DatabaseKindWord(const QString& databaseName)
{
    return databaseName.compare(kSystemDatabaseName, Qt::CaseInsensitive) == 0
               ? QStringLiteral("Rendszeradatbázis")
               : QStringLiteral("Céges adatbázis");
}

CompanyDatabaseNames ProposeCompanyDatabaseNames(Database& systemDb, const QString& companyName,
                                                 const DatabaseNameHeldCheck& held)
{
    QString letters;
    for (const QChar c : companyName) {
        // Kept characters are counted, not scanned ones: "Kovács és Társa Kft" keeps
        // "KovcssTrsaKft", 13 characters.
        if (letters.size() == 15) {
            break;
        }
        const char16_t u = c.unicode();
        if ((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z')) {
            letters += c;
        }
    }
    const bool random = letters.isEmpty();
    if (random) {
        // The number is 0 to 99998, so the base is for example "kv_kasszel_DB4711".
        letters = QStringLiteral("DB%1").arg(QRandomGenerator::global()->bounded(99999));
    }
    const QString base = kDatabasePrefix + letters;
    auto listed = [&](const QString& candidate) {
        return CountRows(systemDb, QStringLiteral("*"), QStringLiteral("CEGEK"),
                         QStringLiteral("ADATBAZIS = ?"), {candidate}) > 0;
    };
    CompanyDatabaseNames names;
    int n = 1;
    auto candidate = [&]() { return n == 1 ? base : base + QString::number(n); };
    // The candidate is compared with CEGEK.ADATBAZIS as stored, through a bound value.
    while (listed(candidate())) {
        ++n;
    }
    // Only the first unlisted name is asked of the data source. Example: base listed, base2
    // unlisted but held, so leftover is base2 and n rises until base3 or later is neither listed
    // nor held.
    if (held && held(candidate())) {
        if (!random) {
            names.leftover = candidate();
        }
        do {
            ++n;
        } while (listed(candidate()) || held(candidate()));
    }
    names.fresh = candidate();
    return names;
}

QString MakeCompanyDatabaseName(Database& systemDb, const DataSource& source, const QString& companyName)
{
    return ProposeCompanyDatabaseNames(
               systemDb, companyName,
               [&source](const QString& name) { return DatabaseNameHeld(source, name); })
        .fresh;
}

} // namespace kasszel
