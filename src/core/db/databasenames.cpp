#include "databasenames.h"

#include "inspection.h"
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
    return databaseName.size() <= 63 && IsPlainIdentifier(databaseName);
}

QString DatabaseKindWord(const QString& databaseName)
{
    return databaseName.compare(kSystemDatabaseName, Qt::CaseInsensitive) == 0
               ? QStringLiteral("Rendszeradatbázis")
               : QStringLiteral("Céges adatbázis");
}

QString MakeCompanyDatabaseName(Database& systemDb, const QString& companyName)
{
    QString letters;
    for (const QChar c : companyName) {
        if (letters.size() == 15) {
            break;
        }
        const char16_t u = c.unicode();
        if ((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z')) {
            letters += c;
        }
    }
    if (letters.isEmpty()) {
        letters = QStringLiteral("DB%1").arg(QRandomGenerator::global()->bounded(99999));
    }
    const QString base = kDatabasePrefix + letters;
    QString candidate = base;
    for (int n = 2; CountRows(systemDb, QStringLiteral("*"), QStringLiteral("CEGEK"),
                              QStringLiteral("ADATBAZIS = ?"), {candidate}) > 0;
         ++n) {
        candidate = base + QString::number(n);
    }
    return candidate;
}

} // namespace kasszel
